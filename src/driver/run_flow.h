#pragma once
// The spine of a report run: the fixed order of work from the command line to
// the exit code, the choice of what is reported, and the release of the tables
// that the run built.

namespace quallo {

// Runs one report run for the command line `argv` and returns its exit code
// (see util/exit_codes.h). Writes its messages to standard output. Lets
// every exception through: the program's entry turns it into exit code 30.
int runQuallo(int argc, const char* const* argv);

// Writes the reports that the run settings select and returns the code of the
// report that decides the run: the test case named by "-tcase" (22 when the
// catalogue does not hold it), or else the test context report, written after
// the reports of each of its test cases; 12 when neither is set. Releases the
// run's tables last.
int runReports();

// Gives up the tables built from the result file, the source scan and the
// test description files, in that order. The settings and the catalogue stay.
void releaseRunTables();

}  // namespace quallo
