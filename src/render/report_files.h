#pragma once
// The report files of a run: for each report an XML file and the HTML file
// rendered from it by the XSLT processor, in the output directory, named after
// the last component of the reported test case's or test context's name.

#include <functional>
#include <string>

namespace quallo {

// Writes the report of the test case `number` (1 or more) or, for any smaller
// number, of the test context of the run settings, to `name`'s XML and HTML
// files. The output directory is created when it is missing (one level only).
// Returns the report's verdict code; 25 when the XML file cannot be created
// or written (nothing printed, no file left), or when the HTML step failed
// (its message printed, neither file left).
int writeReport(const std::string& name, int number);

// Renders the XML report at `xmlPath` to `htmlPath` with the stylesheet of
// the report language, by running the XSLT processor and waiting for it.
// False when the stylesheet or the XML file is missing; true once the
// processor was run or could not be started (no HTML file is then left).
// `meanwhile`, when given, is called while the processor runs.
bool renderHtml(const std::string& xmlPath, const std::string& htmlPath,
                const std::function<void()>& meanwhile = {});

}  // namespace quallo
