/*
 * Builds a report's XML tree and its summary side by side, so that both tell the same results. A
 * test case document comes from one call. A test context document grows over several: the
 * constructor writes the header and an empty TestContextResult, add() hangs a result below it and
 * folds its status in, and finish() writes the final status and moves tree and summary out, so it
 * has to be the last call.
 */
#include "report/documents.h"

#include <utility>

#include "report/result_header.h"
#include "report/test_case_result.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

// Adds the report's header and begins its summary with what the header
// says of the report.
void addHeader(xmlNode* root, const char* kind, const std::string& name, const std::string& fullName,
               const ReportFacts& facts, ReportSummary& summary) {
  setAttribute(root, "kind", kind);
  xmlNode* header = appendElement(root, "ResultHeader");
  setAttribute(header, "name", name);
  setAttribute(header, "fullname", fullName);
  summary.kind = kind;
  summary.fullName = reportValue(fullName);
  summary.time = addRunHeader(header, facts.catalogue.runInfo, facts.timeLocale);
}

}  // namespace

ReportDocument buildTestCaseDocument(TestCaseInputs& inputs, const Verdict& verdict,
                                     const ReportFacts& facts) {
  const std::string& fullName = inputs.entry.fullName;
  ReportDocument document{newReportElement("TestResult"), {}};
  addHeader(document.tree.get(), "rk_testcase", namePart(fullName), fullName, facts, document.summary);
  document.summary.testCases.push_back(
      appendTestCaseResult(document.tree.get(), inputs, verdict, facts.catalogue.sourceFileTable));
  return document;
}

// Keeps a reference to the facts, which must therefore outlive this object.
TestContextDocument::TestContextDocument(const std::string& testContext, const ReportFacts& facts)
    : facts_(facts), root_(newReportElement("TestResult")) {
  // Cuts behind the last colon: in "Pkg::Ctx" that is index 4, which leaves "Ctx". A name without
  // a colon stays whole.
  std::string::size_type colon = testContext.rfind(':');
  addHeader(root_.get(), "rk_testcontext",
            colon == std::string::npos ? testContext : testContext.substr(colon + 1), testContext,
            facts, summary_);
  contextResult_ = appendElement(root_.get(), "TestContextResult");
}

void TestContextDocument::add(TestCaseInputs& inputs, const Verdict& verdict) {
  summary_.testCases.push_back(
      appendTestCaseResult(contextResult_, inputs, verdict, facts_.catalogue.sourceFileTable));
  status_ = addToContextStatus(status_, verdict.status);
}

ReportDocument TestContextDocument::finish() {
  // Has to come before the move, while root_ still owns the element.
  setAttribute(contextResult_, "status", statusText(status_));
  return {std::move(root_), std::move(summary_)};
}

}  // namespace quallo
