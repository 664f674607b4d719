#pragma once
// The report files of a run: an XML file and the HTML file rendered from it,
// in the output directory, named after the reported test case or test context.

#include <string>

namespace quallo {

// Writes the report of the test case `number` (1 or more) or, for any smaller
// number, of the test context of the run settings, as `name`'s XML and HTML
// files. Returns the report's verdict code, or 25 when the files were not made.
int writeReport(const std::string& name, int number);

}  // namespace quallo
