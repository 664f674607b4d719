#pragma once
// The reader of a short-form result file. Each executed assertion is one line
//
//   ASSERTION=<file number>,<line number>,<value>[ <anything>]
//
// naming the source file by its number in the catalogue and the line that
// holds the statement's ";". The statement itself is looked up among the
// assertion sites of the source scan. Every other line of the file is passed
// over.

#include <istream>
#include <optional>
#include <string>

#include "execlog/assertion_sites.h"
#include "execlog/run_table.h"

namespace quallo {

// Reads short-form lines from `in` and returns the runs that `selection`
// keeps, grouped from a fresh state (no run current). A value that reads as 0
// (no digits count as 0) gives a failed record, any other a passed one; the
// file and line number texts are kept as written. A line whose statement is
// not among `sites` makes no record and neither starts nor finishes a run. A
// missing "," leaves the whole rest as the field and as the rest, so later
// fields read the same text again.
RunTable readShortFormLog(std::istream& in, const AssertionSites& sites,
                          const RunSelection& selection);

// The same for the result file at `path` (normalised here before it is
// opened); none when the file cannot be opened.
std::optional<RunTable> readShortFormLogFile(const std::string& path, const AssertionSites& sites,
                                             const RunSelection& selection);

}  // namespace quallo
