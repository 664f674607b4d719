#include "driver/run_flow.h"

#include <cstdio>
#include <optional>
#include <set>

#include "catalogue/catalogue.h"
#include "chartverify/description_file.h"
#include "driver/command_line.h"
#include "execlog/assertion_sites.h"
#include "execlog/result_file.h"
#include "execlog/run_table.h"
#include "platform/system_info.h"
#include "render/report_files.h"
#include "report/xml_writer.h"
#include "sdverify/sd_description.h"
#include "util/exit_codes.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

// The test cases whose runs the selected reports read: the one "-tcase" names
// or, for a test context, each of its test cases. A test case numbered below 1
// is reported through a test context document, which reads the runs of the
// test context's test cases instead.
std::set<int> reportedTestCases() {
  const RunSettings& settings = runSettings();
  if (!settings.testCase.empty()) {
    std::optional<int> number = findTestCase(settings.testCase);
    if (!number) return {};
    if (*number >= 1) return {*number};
  }
  std::set<int> numbers;
  for (const auto& [number, fullName] : testCatalogue().testCaseTable) {
    if (contextPart(fullName) == settings.testContext) numbers.insert(number);
  }
  return numbers;
}

}  // namespace

int runQuallo(int argc, const char* const* argv) {
  // libxml2 reports a failed write (a full disk) on standard error; quallo
  // says what went wrong by its exit code alone.
  silenceXmlErrors();
  if (!parseCommandLine(argc, argv)) {
    printUsage();
    return kExitUsage;
  }
  const RunSettings& settings = runSettings();
  if (!readInfoFile()) {
    std::printf("infofile <%s> could not be read correctly.\n", settings.infoFile->c_str());
    return kExitInfoFile;
  }
  // An unreadable result file does not stop the run: the reports are still
  // written, without recorded runs, and the run ends with its own code.
  keepOnlyRunsOf(reportedTestCases());
  bool resultFileRead = readResultFile();
  if (!resultFileRead) {
    std::printf("resultfile <%s> could not be read correctly.\n", settings.resultFile->c_str());
  }
  int code = runReports();
  return resultFileRead ? code : kExitResultFile;
}

int runReports() {
  const RunSettings& settings = runSettings();
  const TestCaseTable& testCases = testCatalogue().testCaseTable;
  int code = kExitUndefined;
  if (!settings.testCase.empty()) {
    if (std::optional<int> number = findTestCase(settings.testCase)) {
      code = writeReport(settings.testCase, *number);
    } else {
      std::printf("TestCase <%s> could not be found in inofile.", settings.testCase.c_str());
      code = kExitTestCaseMissing;
    }
  } else if (!settings.testContext.empty()) {
    // Each test case's own report first; only the test context report's code counts.
    for (const auto& [number, fullName] : testCases) {
      if (contextPart(fullName) == settings.testContext) writeReport(fullName, number);
    }
    code = writeReport(settings.testContext, -1);
  }
  releaseRunTables();
  return code;
}

void releaseRunTables() {
  releaseAssertionSites();
  releaseTestRuns();
  releaseSDDescriptions();
  releaseChartElements();
}

}  // namespace quallo
