#pragma once
// The two kinds of report document:
//
//   TestResult kind
//     ResultHeader name fullname time, with EnvironmentInfo and ConfigurationInfo
//     TestContextResult status        (test context document: one TestCaseResult
//       TestCaseResult ...             per test case of the context)
//     TestCaseResult ...              (test case document)
//
// The driver gathers each test case's inputs, has verify/ decide the
// verdict, and hands both here.

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "platform/system_info.h"
#include "report/test_case_result.h"
#include "report/xml_writer.h"
#include "verify/verdict.h"

namespace quallo {

// What every report document of a run shares: the facts of its header and
// the source paths its assertions name.
struct ReportFacts {
  const TestCatalogue& catalogue;
  TimeLocale timeLocale;
};

// The document of one test case with its verdict; `tally`, when given,
// receives the count of its result.
ReportTree buildTestCaseDocument(TestCaseInputs& inputs, const Verdict& verdict,
                                 const ReportFacts& facts, TestCaseTally* tally = nullptr);

// The document of a test context, built one test case at a time: the
// header is written (with the present time) when it begins.
class TestContextDocument {
 public:
  // `testContext` is the full name of the context ("Pkg::Ctx").
  TestContextDocument(const std::string& testContext, const ReportFacts& facts);

  // Appends the result of one test case of the context, in catalogue order.
  void add(TestCaseInputs& inputs, const Verdict& verdict);

  // The context's status so far: Undefined before the first test case.
  TestStatus status() const { return status_; }

  // The count of each test case's result, in the order they were added;
  // they point into the tree.
  const std::vector<TestCaseTally>& tallies() const { return tallies_; }

  // Sets the context's status and gives the finished tree away.
  ReportTree finish();

 private:
  const ReportFacts& facts_;
  ReportTree root_;
  xmlNode* contextResult_;
  TestStatus status_ = TestStatus::Undefined;
  std::vector<TestCaseTally> tallies_;
};

}  // namespace quallo
