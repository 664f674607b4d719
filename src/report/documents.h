#pragma once
// The two kinds of report document, each with the verdict code that becomes
// the program's exit code:
//
//   TestResult kind
//     ResultHeader name fullname time, with EnvironmentInfo and ConfigurationInfo
//     TestContextResult status        (test context document: one TestCaseResult
//       TestCaseResult ...             per test case of the context)
//     TestCaseResult ...              (test case document)

#include <utility>

#include "report/assertion_results.h"
#include "report/xml_writer.h"

namespace quallo {

// The document of the test context named by the run settings, and its code:
// 0 when it has test cases and all passed, 10 when any did not, 12 when no
// test case belongs to it. It is the last report of a run: the run of each of
// its test cases is given up once its result is in the document.
std::pair<ReportTree, int> buildTestContextDocument();

// The document of the test case `number`, and its code: 0 passed, 10
// failed, 11 error, 13 not terminated, 12 otherwise. `use` says whether it is
// the last report of the run to read the test case's run.
std::pair<ReportTree, int> buildTestCaseDocument(int number, RunUse use);

}  // namespace quallo
