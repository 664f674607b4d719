#pragma once
// The reports of a run, each in the same sequence: its XML file made first
// (so that a report that cannot be written is known before anything is
// built), its test cases loaded and verified and the document built, the
// document saved, the run added to the report's history, and the page
// rendered from both. The run hands down what
// they read.

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"
#include "util/run_settings.h"
#include "verify/verdict.h"

namespace quallo {

// What the reports of a run read, handed down from the run.
struct ReportRun {
  const RunSettings& settings;
  const TestCatalogue& catalogue;
  RunTable& runs;  // the reports take the runs they read last out of it
  // The XSLT processor that renders the pages, found once for the run
  // (pageProcessor).
  std::string processor;
  bool pageStyleTried = false;  // the style file goes out with the run's first page, once
  // The verdicts of a test context's test cases, from their own reports,
  // for the test context report, which takes each one out as it reports
  // it. Reading a model and verifying a run against it is most of a test
  // case's cost beside its tree; a verdict is a byte per record.
  std::unordered_map<const CatalogueEntry*, Verdict> verdicts{};
};

// The test cases whose runs the selected reports read: the one "-tcase" names
// or, for a test context, each of its test cases (also when "-tcase" names a
// test case numbered below 1, which is reported through a test context
// document).
std::set<int> reportedTestCases(const RunSettings& settings, const TestCatalogue& catalogue);

// One report, named `name`: of `testCase`, or of the run's test context when
// it is nullptr. Returns the code of the report's verdict, or 25 when the XML
// file cannot be created or written (nothing printed) or the stylesheet is
// missing (its message printed); after a 25 no XML file and no page of that
// name are left, the previous ones included. A page that the processor
// could not make, or that would read a history this run neither wrote nor
// took on (see historyReadByPage), is not there; the code is still the
// verdict's. Before the first page of the run is rendered, the pages' style
// file goes into the output directory (placePageStyle); whether it could
// does not matter here.
// A test context report's history takes `testCasePages`: the address of the
// page of each of its test cases, in catalogue order, that this run wrote
// (empty for one whose page it did not write).
int writeReport(ReportRun& run, const std::string& name, const CatalogueEntry* testCase,
                std::vector<std::string> testCasePages = {});

// Writes the reports that the settings select and returns the code of the
// report that decides the run: the test case named by "-tcase" (22, with its
// message, when the catalogue does not hold it), or else the test context
// report, written after the reports of each of its test cases. A test case
// numbered below 1 is reported through a test context document.
int writeReports(ReportRun& run);

}  // namespace quallo
