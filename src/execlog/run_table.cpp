#include "execlog/run_table.h"

#include <map>
#include <optional>
#include <utility>

#include "execlog/assertion_macro.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kStartText = "Starting test case";
constexpr std::string_view kFinishText = "Finished test case";
// What both texts hold: a statement without it is neither a start nor a
// finish, and the parse of the call can be spared.
constexpr std::string_view kCommonText = "test case";

std::map<int, TestCaseRun> testRunTable;
std::optional<std::set<int>> keptRuns;  // none: every run is kept

bool messageHolds(const AssertionCallView& call, std::string_view text) {
  return call.accepted && call.callMessage &&
         call.callMessage->find(text) != std::string_view::npos;
}

}  // namespace

bool isTestCaseStart(std::string_view statement) {
  return messageHolds(viewAssertionCall(statement), kStartText);
}

bool isTestCaseEnd(std::string_view statement) {
  return messageHolds(viewAssertionCall(statement), kFinishText);
}

void groupAssertion(RunGrouping& grouping, std::string_view statement, int value,
                    std::string_view status, std::string_view fileNumber,
                    std::string_view lineNumber, std::string_view message) {
  // One parse serves both tests: this runs on every line of the log. The
  // message is part of the statement, so a statement that does not hold the
  // texts' common part needs no parse.
  bool starts = false;
  bool finishes = false;
  if (mayFrameARun(statement)) {
    const AssertionCallView call = viewAssertionCall(statement);
    starts = messageHolds(call, kStartText);
    finishes = messageHolds(call, kFinishText);
  }
  if (starts) {
    if (keptRuns && keptRuns->count(value) == 0) {
      grouping.currentRun = nullptr;  // ends the run before it all the same
    } else {
      TestCaseRun& run = testRunTable[value];
      run = TestCaseRun();  // a second start of the same test case replaces its run
      grouping.currentRun = &run;
    }
  }
  if (grouping.currentRun != nullptr) {
    grouping.currentRun->push_back({std::string(statement), std::string(status),
                                    std::string(fileNumber), std::string(lineNumber),
                                    std::string(message)});
  }
  if (finishes) grouping.currentRun = nullptr;
}

bool mayFrameARun(std::string_view statement) { return contains(statement, kCommonText); }

bool mayJoinARun(const RunGrouping& grouping, std::string_view statement) {
  return grouping.currentRun != nullptr || mayFrameARun(statement);
}

const TestCaseRun* findTestRun(int testCaseNumber) {
  auto entry = testRunTable.find(testCaseNumber);
  return entry == testRunTable.end() ? nullptr : &entry->second;
}

std::vector<int> testRunNumbers() {
  std::vector<int> numbers;
  numbers.reserve(testRunTable.size());
  for (const auto& entry : testRunTable) numbers.push_back(entry.first);
  return numbers;
}

TestCaseRun takeTestRun(int testCaseNumber, bool& found) {
  auto entry = testRunTable.find(testCaseNumber);
  found = entry != testRunTable.end();
  if (!found) return {};
  TestCaseRun run = std::move(entry->second);
  testRunTable.erase(entry);
  return run;
}

void keepOnlyRunsOf(std::set<int> numbers) { keptRuns = std::move(numbers); }

void releaseTestRuns() {
  testRunTable.clear();
  keptRuns.reset();
}

}  // namespace quallo
