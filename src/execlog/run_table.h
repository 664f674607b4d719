#pragma once
// The executed assertions of a report run, grouped into one TestCaseRun per
// test case number. The two log readers group the lines they accept through a
// RunGrouping and return the table; the driver owns it, lends each run to the
// reports that read it and hands it over to the last one.
//
// The generated test code frames the assertions of each test case with two
// pseudo-assertions: a start, whose message holds "Starting test case" and
// whose logged value is the test case number, and a finish, whose message
// holds "Finished test case".

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "execlog/assertion_macro.h"

namespace quallo {

// What the log says of one assertion: its value was not 0, or it was.
enum class AssertionStatus : std::uint8_t { Passed, Failed };

// One executed assertion, its texts as the log (or the source) gave them.
struct AssertionRecord {
  std::string statement;   // the assertion statement, "KVT_ASSERT..."
  AssertionStatus status = AssertionStatus::Passed;
  std::string fileNumber;  // the source file's number as text; empty when unknown
  std::string lineNumber;  // as logged; read like atoi where a number is needed
  std::string message;     // the full form's free message; empty in the short form
};

// The records of one test case in the order of their log lines.
using TestCaseRun = std::vector<AssertionRecord>;

// Test case number (the value its start logged) to its run.
using RunTable = std::map<int, TestCaseRun>;

// The text an assertion reports: the logged message, or where the log gave
// none, the message of the call as parsed from its statement (`call`, whose
// fields may stand from an earlier statement).
inline const std::string& reportText(const AssertionRecord& record, const AssertionCall& call) {
  return record.message.empty() ? call.callMessage : record.message;
}

// True when `statement` is an assertion call whose message text holds
// "Starting test case" (a test case's start), or "Finished test case" (its
// finish). Case-sensitive.
bool isTestCaseStart(std::string_view statement);
bool isTestCaseEnd(std::string_view statement);

// True when `statement` may start or finish a run: it holds "test case",
// which both texts hold. A statement without it needs no closer look.
bool mayFrameARun(std::string_view statement);

// The test cases whose runs a reading keeps: every one, or those of a set. A
// report run reads only the runs it reports, so a log of many test contexts
// costs no memory for the others.
class RunSelection {
 public:
  // Keeps every run.
  RunSelection() = default;
  // Keeps the runs of the test cases in `numbers` only.
  explicit RunSelection(std::set<int> numbers) : only_(std::move(numbers)) {}

  bool keeps(int number) const { return !only_ || only_->count(number) != 0; }

 private:
  std::optional<std::set<int>> only_;
};

// The grouping of one reading of a log into `runs`, line by line in file
// order. It starts with no run current.
class RunGrouping {
 public:
  // Both must outlive the grouping.
  RunGrouping(RunTable& runs, const RunSelection& selection) : runs_(runs), selection_(selection) {}
  RunGrouping(RunTable& runs, RunSelection&& selection) = delete;

  // The grouping step, applied to every assertion line a reader accepts: a
  // start opens a new run stored under `value` (replacing a run stored there
  // before) and makes it current; the record then joins the current run, if
  // any; a finish, after joining, leaves no run current. Lines before the
  // first start and between a finish and the next start make no record. The
  // start of a test case that the selection does not keep still ends the run
  // before it, but its run is neither stored nor filled.
  void add(std::string_view statement, int value, AssertionStatus status,
           std::string_view fileNumber, std::string_view lineNumber, std::string_view message);

  // Whether a record would join a run now.
  bool hasCurrentRun() const { return current_ != nullptr; }

  // False when add() would make nothing of a line with this statement: no
  // run is current and the statement cannot start one. A reader passes over
  // such a line without working out its other fields; most lines of a log
  // that holds many test cases belong to runs that are not kept.
  bool mayJoin(std::string_view statement) const {
    return current_ != nullptr || mayFrameARun(statement);
  }

 private:
  RunTable& runs_;
  const RunSelection& selection_;
  TestCaseRun* current_ = nullptr;
};

// A test case's run as one report reads it: lent by the run table while a
// later report reads it again, or handed over (moved out of the table) to
// the last report that reads it, which may give up each record once it has
// reported it. Or none, when the log holds no run of the test case.
class ReportedRun {
 public:
  ReportedRun() = default;
  explicit ReportedRun(const TestCaseRun& lent) : run_(&lent) {}
  explicit ReportedRun(TestCaseRun&& handedOver) : run_(std::move(handedOver)) {}

  bool exists() const { return !std::holds_alternative<std::monostate>(run_); }
  // The records. REQUIRES: exists().
  const TestCaseRun& records() const {
    if (const TestCaseRun* const* lent = std::get_if<const TestCaseRun*>(&run_)) return **lent;
    return std::get<TestCaseRun>(run_);
  }
  // Gives up the texts of the record at `index` when the run was handed
  // over; a lent run stays as it is. The texts are moved out and destroyed
  // (assigning an empty record would keep their memory as capacity).
  void release(std::size_t index) {
    if (TestCaseRun* own = std::get_if<TestCaseRun>(&run_))
      (void)std::exchange((*own)[index], AssertionRecord());
  }

 private:
  std::variant<std::monostate, const TestCaseRun*, TestCaseRun> run_;
};

}  // namespace quallo
