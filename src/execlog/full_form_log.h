#pragma once
// The reader of a full-form result file. Each executed assertion is one line
//
//   FULLASSERTION=<source path>,<line number>,<value>,<message>-----KVT_ASSERT<rest of the statement>
//
// carrying everything the report needs; no source file is read. The message
// may hold commas; only the first three commas separate fields. Every other
// line of the file is passed over.

#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"

namespace quallo {

// Reads full-form lines from `in` and returns the runs that `selection`
// keeps, grouped from a fresh state (no run current). Only the value text
// "0" gives a failed record; any other ("00", "", " 0") a passed one. The
// statement is the text from the "KVT_ASSERT" of the first "-----KVT_ASSERT"
// to the end of the line, and the message what stands before that marker; a
// line without the marker has all of its rest as the message and an empty
// statement. A missing "," leaves the whole rest as the field and as the
// rest. The logged path is matched against `sources` (matchSourceFile()).
RunTable readFullFormLog(std::istream& in, const SourceFileTable& sources,
                         const RunSelection& selection);

// The same for the result file at `path` (normalised here before it is
// opened); none when the file cannot be opened.
std::optional<RunTable> readFullFormLogFile(const std::string& path, const SourceFileTable& sources,
                                            const RunSelection& selection);

// The number, as decimal text, of the first source file of `sources` (in
// ascending number) that the logged path `loggedPath` names, or an empty text
// when none does. The logged path is compared in "/" form, without "../"
// steps, without the letter of a drive and without a leading "/"; a stored
// path matches when it holds "/" followed by that text, or holds it first at
// its second character. Stored paths are compared as written, case-sensitively.
std::string matchSourceFile(std::string_view loggedPath, const SourceFileTable& sources);

}  // namespace quallo
