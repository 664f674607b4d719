#pragma once
// The reports of a run, each in the same sequence: its XML file made first
// (so that a report that cannot be written is known before anything is
// built), its test cases loaded and verified and the document built, the
// document saved, the run added to the report's history, and the page
// rendered from both. The run hands down what
// they read.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "driver/test_case_loader.h"
#include "execlog/run_table.h"
#include "render/report_files.h"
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
  // The pages of the run, rendered side by side; none: each report renders
  // its own page and waits for it.
  PageRenderer* pages = nullptr;
  // How many processors writeReports runs at once; 0: as many as the
  // machine has processors.
  unsigned sideBySide = 0;
};

// One report of a run, as the run asks for it, with what the reports before
// it hand on.
struct ReportRequest {
  std::string name;  // the report's full name, which names its files
  const CatalogueEntry* testCase = nullptr;  // nullptr: the test context report
  // Shared when a later report of the run reads the test case's run again
  // (the test context report after its test cases' own reports); that
  // report is handed the verdict as well.
  RunUse use = RunUse::Last;
  // The pages' style file goes out with this report's page: the run's first
  // page that is rendered.
  bool placesPageStyle = true;
  // For the test context report, in catalogue order: the verdict of each of
  // its test cases from the test case's own report (none where that report
  // was not made, and the test case is verified here), and the address of
  // the test case's page that this run wrote (empty for one it did not).
  std::vector<std::optional<Verdict>> verdicts;
  std::vector<std::string> testCasePages;
};

// What became of one report.
struct ReportOutcome {
  // The code of the report's verdict, or 25 when the XML file could not be
  // created or written (nothing printed) or the stylesheet is missing (its
  // message printed); after a 25 no XML file and no page of that name are
  // left, the previous ones included.
  int code = 0;
  bool pageWritten = false;     // this run's page of the report is in place
  bool placedPageStyle = false;  // the style file went out (or was tried) with it
  // The verdict of the test case of a test case report whose use is Shared;
  // empty otherwise.
  std::optional<Verdict> verdict;
  // The number the run's PageRenderer gave the report's page, whose
  // processor may still run (pageWritten is then told once it ended); -1
  // for none.
  int page = -1;
};

// The test cases whose runs the selected reports read: the one "-tcase" names
// or, for a test context, each of its test cases (also when "-tcase" names a
// test case numbered below 1, which is reported through a test context
// document).
std::set<int> reportedTestCases(const RunSettings& settings, const TestCatalogue& catalogue);

// One report, as `request` asks: of its test case, or of the run's test
// context. A page that the processor could not make, or that would read a
// history this run neither wrote nor took on (see historyReadByPage), is
// not there; the code is still the verdict's. When the request says so,
// the pages' style file goes into the output directory (placePageStyle)
// before the page is rendered; whether it could does not matter here.
// With the run's PageRenderer the page is only started, and what became of
// it is told by the renderer under the outcome's page number.
ReportOutcome writeReport(const ReportRun& run, ReportRequest request);

// Writes the reports that the settings select and returns the code of the
// report that decides the run: the test case named by "-tcase" (22, with its
// message, when the catalogue does not hold it), or else the test context
// report, written after the reports of each of its test cases. A test case
// numbered below 1 is reported through a test context document.
// The test case pages are rendered side by side (up to as many processors
// at once as the machine has processors, within half its memory; see
// PageRenderer), while the next reports are built; the test context page is
// started once every test case page has ended, since it links only those
// that are in place. What is printed comes in report order all the same:
// a report prints only before its processor starts.
int writeReports(const ReportRun& run);

}  // namespace quallo
