#pragma once
// The executed assertions of the run, grouped into one TestCaseRun per test
// case number. The two log readers fill the table through the grouping step
// below, the report builders read it with findTestRun(), and
// releaseTestRuns() gives it up once every report is written.
//
// The generated test code frames the assertions of each test case with two
// pseudo-assertions: a start, whose message holds "Starting test case" and
// whose logged value is the test case number, and a finish, whose message
// holds "Finished test case".

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quallo {

// One executed assertion, its texts as the log (or the source) gave them.
struct AssertionRecord {
  std::string statement;   // the assertion statement, "KVT_ASSERT..."
  std::string status;      // "PASSED" or "FAILED"
  std::string fileNumber;  // the source file's number as text; empty when unknown
  std::string lineNumber;  // as logged; read like atoi where a number is needed
  std::string message;     // the full form's free message; empty in the short form
};

// The records of one test case in the order of their log lines.
using TestCaseRun = std::vector<AssertionRecord>;

// True when `statement` is an assertion call whose message text holds
// "Starting test case" (a test case's start), or "Finished test case" (its
// finish). Case-sensitive.
bool isTestCaseStart(std::string_view statement);
bool isTestCaseEnd(std::string_view statement);

// The state of one reading of a log: the run that the next record joins, or
// none. A reader starts with a fresh one.
struct RunGrouping {
  TestCaseRun* currentRun = nullptr;
};

// The grouping step, applied to every assertion line a reader accepts, in file
// order: a start opens a new run stored under `value` (replacing a run stored
// there before) and makes it current; the record then joins the current run,
// if any; a finish, after joining, leaves no run current. Lines before the
// first start and between a finish and the next start make no record.
void groupAssertion(RunGrouping& grouping, std::string_view statement, int value,
                    std::string_view status, std::string_view fileNumber,
                    std::string_view lineNumber, std::string_view message);

// True when `statement` may start or finish a run: it holds "test case",
// which both texts hold. A statement without it needs no closer look.
bool mayFrameARun(std::string_view statement);

// False when the grouping step would make nothing of a line with this
// statement: no run is current and the statement cannot start one. A reader
// passes over such a line without working out its other fields; most lines
// of a log that holds many test cases belong to runs that are not kept.
bool mayJoinARun(const RunGrouping& grouping, std::string_view statement);

// From now on keeps only the runs of the test cases in `numbers`: the start of
// any other test case still ends the run before it, but its run is neither
// stored nor filled. A report run reads only the runs it reports, so a log of
// many test contexts costs no memory for the others. Until this is called,
// and again after releaseTestRuns(), every run is kept.
void keepOnlyRunsOf(std::set<int> numbers);

// The run of `testCaseNumber`, or nullptr when the log holds none. Valid until
// the table is released or filled again.
const TestCaseRun* findTestRun(int testCaseNumber);

// The numbers of the test cases that have a run, ascending.
std::vector<int> testRunNumbers();

// Takes the run of `testCaseNumber` out of the table, for the last report
// that needs it: that report may give up each record once it has reported
// it. Gives an empty run, and `found` false, when the log holds none.
TestCaseRun takeTestRun(int testCaseNumber, bool& found);

// Destroys every run and record, empties the table and keeps every run again.
void releaseTestRuns();

}  // namespace quallo
