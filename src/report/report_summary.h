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

// Where a test case's run left its model (verify/departure.h), as the
// history records it: each value as the report would hold it.
struct LoggedAssertion {  // the assertion the model refused
  std::string token;      // SD tests: its progress token
  std::string statement;  // the statement as logged
  std::string file;
  std::string line;
  std::string message;  // what the page shows of it, as FailureSite::message
};
struct AcceptedAssertion {  // the last assertion the model accepted
  std::string assertion;    // its number among the reported assertions, from 1
  std::string token;        // SD tests
  std::string statement;    // chart tests
};
struct ModelFragment {  // an SD fragment around the place the run stood
  std::string kind;     // alt, opt, loop, break, strict or consider
  std::string label;    // without its brackets; may be empty
  std::string round;    // loops the run is inside of: which round, from 1; else empty
};
struct ChartPlace {        // a chart element
  std::string element;     // its guid
  std::string name;        // its state or transition name
  std::string kind;        // state or transition
  std::string action;      // Allowed only: the action that holds the assertion
};
struct AllowedNext {
  // SD tests: a progress token, and the message ID and message this run
  // last logged with it (empty where it did not).
  std::string token;
  std::string msgId;
  std::string message;
  ChartPlace place;  // chart tests
};
struct LeftModelSummary {
  std::string reason;      // rejected, unfinished, short, unreachable, no-termination
  std::string assertion;   // the refused assertion's number; empty where none
  std::size_t unreported = 0;
  std::optional<LoggedAssertion> logged;
  std::optional<AcceptedAssertion> accepted;
  std::vector<ModelFragment> within;  // outermost first, the innermost kFragmentsKept
  std::size_t outerFragments = 0;     // fragments around those, not kept
  std::optional<ChartPlace> at;       // chart tests
  std::vector<AllowedNext> allowed;   // at most kAllowedKept (verify/departure.h)
  std::size_t more = 0;               // allowed beyond those kept
};

struct TestCaseSummary {
  std::string fullName;   // "fullname" of the TestCaseResult
  std::string status;     // its "status": PASSED, FAILED, ERROR or UNDEFINED
  std::size_t assertions = 0;  // its AssertionInfo elements
  std::size_t failed = 0;      // those of status FAILED
  std::optional<FailureSite> firstFailure;
  // What the model file is: sd, flowchart, statechart, code, none (no model
  // file), unsupported or parallel.
  std::string model;
  std::optional<LeftModelSummary> leftModel;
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
