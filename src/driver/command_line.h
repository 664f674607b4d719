#pragma once
// The command line of a report run: the entry reads it once, first thing,
// into the run settings it hands down.

#include <optional>

#include "util/run_settings.h"

namespace quallo {

// Reads the arguments (`argv[0]` is the program's own path) into settings
// that start from the defaults. None when the command line is incomplete:
// an option without its value, one of the three paths missing, or neither a
// test context nor a test case named. Prints nothing.
std::optional<RunSettings> parseCommandLine(int argc, const char* const* argv);

// Writes the usage line and a line feed to standard output.
void printUsage();

}  // namespace quallo
