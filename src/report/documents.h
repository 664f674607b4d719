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
#include "report/report_summary.h"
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

// A report document, and the same report in brief.
struct ReportDocument {
  ReportTree tree;
  ReportSummary summary;
};

// The document of one test case with its verdict.
ReportDocument buildTestCaseDocument(TestCaseInputs& inputs, const Verdict& verdict,
                                     const ReportFacts& facts);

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

  // Sets the context's status and gives the finished document away.
  ReportDocument finish();

 private:
  const ReportFacts& facts_;
  ReportTree root_;
  xmlNode* contextResult_;
  TestStatus status_ = TestStatus::Undefined;
  ReportSummary summary_;
};

}  // namespace quallo
