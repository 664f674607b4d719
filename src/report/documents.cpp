#include "report/documents.h"

#include <string>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"
#include "report/assertion_results.h"
#include "report/result_header.h"
#include "util/exit_codes.h"
#include "util/run_settings.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

void addHeader(xmlNode* root, const std::string& name, const std::string& fullName) {
  xmlNode* header = appendElement(root, "ResultHeader");
  setAttribute(header, "name", name);
  setAttribute(header, "fullname", fullName);
  addRunHeader(header);
}

}  // namespace

std::pair<ReportTree, int> buildTestContextDocument() {
  const std::string& testContext = runSettings().testContext;
  ReportTree root = newReportElement("TestResult");
  setAttribute(root.get(), "kind", "rk_testcontext");
  std::string::size_type colon = testContext.rfind(':');
  addHeader(root.get(), colon == std::string::npos ? testContext : testContext.substr(colon + 1), testContext);
  xmlNode* contextResult = appendElement(root.get(), "TestContextResult");

  // The test context report is the last report of a run: the run of each of
  // its test cases is needed no more, and goes as the report grows. Only a
  // test case numbered below 1 is itself reported through this document, once
  // before the test context report; then the runs must stay.
  const TestCaseTable& testCases = testCatalogue().testCaseTable;
  bool lastUse = true;
  for (const auto& [number, fullName] : testCases) {
    if (number < 1 && contextPart(fullName) == testContext) lastUse = false;
  }

  std::string status = "UNDEFINED";
  for (const auto& [number, fullName] : testCases) {
    if (contextPart(fullName) != testContext) continue;
    const std::string verdict =
        buildTestCaseResult(contextResult, number, lastUse ? RunUse::kLast : RunUse::kShared);
    if (verdict != "PASSED") {
      status = "FAILED";
    } else if (status != "FAILED") {
      status = "PASSED";
    }
  }
  setAttribute(contextResult, "status", status);
  int code = status == "PASSED" ? kExitPassed : status == "FAILED" ? kExitFailed : kExitUndefined;
  return {std::move(root), code};
}

std::pair<ReportTree, int> buildTestCaseDocument(int number, RunUse use) {
  const std::string fullName = testCaseName(number);
  ReportTree root = newReportElement("TestResult");
  setAttribute(root.get(), "kind", "rk_testcase");
  addHeader(root.get(), namePart(fullName), fullName);
  const std::string verdict = buildTestCaseResult(root.get(), number, use);
  int code = kExitUndefined;
  if (verdict == "PASSED") code = kExitPassed;
  if (verdict == "FAILED") code = kExitFailed;
  if (verdict == "ERROR") code = kExitError;
  if (verdict == "NOT_TERMINATED") code = kExitNotTerminated;
  return {std::move(root), code};
}

}  // namespace quallo
