#pragma once
// The spine of a report run: the fixed order of work from the command line to
// the exit code. The run reads its settings, the catalogue and the execution
// log into values it owns and hands them down; it alone prints the run's
// messages and picks its exit code.

namespace quallo {

// Runs one report run for the command line `argv` and returns its exit code
// (see util/exit_codes.h). Writes its messages to standard output. Any
// exception, a RunError or another, ends the run here with exit code 30 and
// its message; the reports written before it stay.
int runQuallo(int argc, const char* const* argv);

}  // namespace quallo
