/*
 * Puts together the report trees: a root element with its header, then one test case result
 * directly below it or a series of them below a context element. A single test case is built in
 * one call. A context is built by constructing the document, adding each test case and finishing,
 * while the context's status is folded together from the verdicts.
 */
#include "report/documents.h"

#include <utility>

#include "report/result_header.h"
#include "report/test_case_result.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

void addHeader(xmlNode* root, const std::string& name, const std::string& fullName,
               const ReportFacts& facts) {
  xmlNode* header = appendElement(root, "ResultHeader");
  setAttribute(header, "name", name);
  setAttribute(header, "fullname", fullName);
  addRunHeader(header, facts.catalogue.runInfo, facts.timeLocale);
}

}  // namespace

ReportTree buildTestCaseDocument(TestCaseInputs& inputs, const Verdict& verdict,
                                 const ReportFacts& facts, TestCaseTally* tally) {
  const std::string& fullName = inputs.entry.fullName;
  ReportTree root = newReportElement("TestResult");
  setAttribute(root.get(), "kind", "rk_testcase");
  addHeader(root.get(), namePart(fullName), fullName, facts);
  const TestCaseTally counted =
      appendTestCaseResult(root.get(), inputs, verdict, facts.catalogue.sourceFileTable);
  if (tally != nullptr) *tally = counted;
  return root;
}

// Only a reference to `facts` is kept, so it must outlive the document.
TestContextDocument::TestContextDocument(const std::string& testContext, const ReportFacts& facts)
    : facts_(facts), root_(newReportElement("TestResult")) {
  setAttribute(root_.get(), "kind", "rk_testcontext");
  std::string::size_type colon = testContext.rfind(':');
  // In "Pkg::Ctx" the last colon is at index 4, so the name is "Ctx"; a context without a colon is
  // its own name.
  addHeader(root_.get(), colon == std::string::npos ? testContext : testContext.substr(colon + 1),
            testContext, facts);
  contextResult_ = appendElement(root_.get(), "TestContextResult");
}

void TestContextDocument::add(TestCaseInputs& inputs, const Verdict& verdict) {
  tallies_.push_back(
      appendTestCaseResult(contextResult_, inputs, verdict, facts_.catalogue.sourceFileTable));
  status_ = addToContextStatus(status_, verdict.status);
}

// Call this once, after the last add: the root is moved out, and the tallies then point into the
// tree that the caller owns.
ReportTree TestContextDocument::finish() {
  setAttribute(contextResult_, "status", statusText(status_));
  return std::move(root_);
}

}  // namespace quallo
