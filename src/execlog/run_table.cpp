#include "execlog/run_table.h"

#include <utility>

#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kStartText = "Starting test case";
constexpr std::string_view kFinishText = "Finished test case";
// What both texts hold: a statement without it is neither a start nor a
// finish, and the parse of the call can be spared.
constexpr std::string_view kCommonText = "test case";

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

bool mayFrameARun(std::string_view statement) { return contains(statement, kCommonText); }

void RunGrouping::add(std::string_view statement, int value, AssertionStatus status,
                      std::string_view fileNumber, std::string_view lineNumber,
                      std::string_view message) {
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
    if (!selection_.keeps(value)) {
      current_ = nullptr;  // ends the run before it all the same
    } else {
      TestCaseRun& run = runs_[value];
      run = TestCaseRun();  // a second start of the same test case replaces its run
      current_ = &run;
    }
  }
  if (current_ != nullptr) {
    current_->push_back({std::string(statement), status, std::string(fileNumber),
                         std::string(lineNumber), std::string(message)});
  }
  if (finishes) current_ = nullptr;
}

}  // namespace quallo
