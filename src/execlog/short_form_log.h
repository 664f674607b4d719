#pragma once
// The reader of a short-form result file. Each executed assertion is one line
//
//   ASSERTION=<file number>,<line number>,<value>[ <anything>]
//
// naming the source file by its number in the catalogue and the line that
// holds the statement's ";". The statement itself is looked up among the
// assertion sites of the source scan, which must have run before. Every other
// line of the file is passed over.

#include <istream>
#include <string>

namespace quallo {

// Reads the result file at `path` (normalised here before it is opened) into
// the test runs. False when the file cannot be opened; true once it has been
// read to its end.
bool readShortFormLog(const std::string& path);

// Reads short-form lines from `in` into the test runs, grouped from a fresh
// state (no run current). A value that reads as 0 (no digits count as 0) gives
// "FAILED", any other "PASSED"; the file and line number texts are kept as
// written. A line whose statement is not among the sites makes no record and
// neither starts nor finishes a run. A missing "," leaves the whole rest as
// the field and as the rest, so later fields read the same text again.
void readShortFormLog(std::istream& in);

}  // namespace quallo
