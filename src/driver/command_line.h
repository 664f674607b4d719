#pragma once
// The command line of a report run: it fills the run settings. The entry reads
// it once, first thing.

#include "util/run_settings.h"

namespace quallo {

// Reads the arguments (`argv[0]` is the program's own path) into the
// settings, starting from the defaults, with the time locale of the report
// language. Returns true when the command line is complete: the three
// paths given and a non-empty test context or test case. Prints nothing.
bool parseCommandLine(int argc, const char* const* argv);

// Writes the usage line and a line feed to standard output.
void printUsage();

}  // namespace quallo
