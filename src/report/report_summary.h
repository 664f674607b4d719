#pragma once
// A report in brief, as the history of its page keeps it: which report it
// is and, for each of its test case results, the status, the counts and
// where the first failure is. Every text is the report's own value, in the
// UTF-8 the report holds it in (see reportValue()), so that the history
// and the page read the same bytes. Plain values: whoever keeps a summary
// needs no report tree.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quallo {

// The first failed assertion of a test case result: its "filename" and
// "lnr", and the message the page shows ("usermsg" of an SD assertion,
// "name" of a code assertion).
struct FailureSite {
  std::string file;
  std::string line;
  std::string message;
};

struct TestCaseSummary {
  std::string fullName;   // "fullname" of the TestCaseResult
  std::string status;     // its "status": PASSED, FAILED, ERROR or UNDEFINED
  std::size_t assertions = 0;  // its AssertionInfo elements
  std::size_t failed = 0;      // those of status FAILED
  std::optional<FailureSite> firstFailure;
  // The address of the test case's page from the page of the report that
  // holds this result; empty where this run wrote no such page. The report
  // writer leaves it empty: only the run knows its pages.
  std::string page;
};

struct ReportSummary {
  std::string kind;      // the root's "kind": "rk_testcase" or "rk_testcontext"
  std::string fullName;  // the header's "fullname"
  std::string time;      // the header's "time", the report's own time text
  std::vector<TestCaseSummary> testCases;  // in the report's order
};

}  // namespace quallo
