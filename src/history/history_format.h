#pragma once
// The values of a report's history, as its file holds them. The file's
// format, element by element and attribute by attribute, with its limits
// and what makes a history be set aside, is described in
// docs/history-format.md; history_reader.h reads it, history_writer.h
// writes it, report_history.h keeps it beside the reports.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_summary.h"

namespace quallo {

// The format this program writes. A later format that adds facts takes the
// next number; the reader takes on every format from kOldestHistoryFormat
// up to this one and brings what it read up to this one. Format 2 added
// each test case's model kind and where its run left the model.
inline constexpr int kHistoryFormat = 2;
inline constexpr int kOldestHistoryFormat = 1;

// A history keeps the last runs of its report, at most this many.
inline constexpr std::size_t kHistoryRuns = 20;
// No history written is larger, and none larger is read.
inline constexpr std::uint64_t kHistoryMaxBytes = std::uint64_t{64} << 20;

// What the history found before this run came to.
enum class HistoryState {
  Kept,          // a history of this report, taken on
  Missing,       // none: the report's first run here
  Unreadable,    // no well-formed XML: empty, cut short, binary
  Foreign,       // another document, or the history of another report
  Newer,         // a format this program does not know yet
  Inconsistent,  // too many runs, runs out of order, values that make no sense
};

// The word a restart records for `state` ("unreadable", ...); empty for Kept
// and Missing.
const char* restartReason(HistoryState state);

// One test case of a run, its values as the history holds them (UTF-8),
// each kept as it was read, so that a run goes on unchanged.
struct HistoryTestCase {
  std::string fullName;
  std::string status;      // PASSED, FAILED, ERROR or UNDEFINED
  std::string assertions;  // digits
  std::string failed;      // digits, no more than assertions
  std::optional<FailureSite> firstFailure;
  // What its model file is (sd, flowchart, ..., see TestCaseSummary::model);
  // empty for a run recorded before the history kept it.
  std::string model;
  // Where its run left the model, where it did; never for a run recorded
  // before the history kept it.
  std::optional<LeftModelSummary> leftModel;
  std::string page;  // the address of its page; empty when it has none
};

struct HistoryRun {
  std::string time;        // utcTimeText()
  std::string reportTime;  // the report header's time text
  std::string restart;     // restartReason(), on the first run of a history begun anew
  std::string keptAs;
  std::string contextPage;  // the address of the test context's page, or empty
  std::vector<HistoryTestCase> testCases;
};

// A history as read: its runs, oldest first and brought up to
// kHistoryFormat, when it was taken on; the format it was written in.
struct HistoryReading {
  HistoryState state = HistoryState::Missing;
  int format = kHistoryFormat;
  std::vector<HistoryRun> runs;  // only when Kept
};

// Digits only, at most 18 of them (a count that fits any integer).
bool isCount(std::string_view value);

// True for the words TestCaseSummary::model takes: sd, flowchart,
// statechart, code, none, unsupported, parallel.
bool isModelKind(std::string_view value);

// True when the values of `left` are ones the history takes on: a reason of
// its own (rejected, unfinished, short, unreachable, no-termination), the
// numbers of assertions and rounds as digits, counts of at most 18 digits,
// fragments of the SD kinds, chart places that are a state or a transition,
// and no more allowed entries than the verdict keeps (kAllowedKept). The
// writer records no other, so that what it writes is read again.
bool isLeftModelSound(const LeftModelSummary& left);

// True when `address` is one that pageAddress() makes: relative, of
// unreserved characters, "%XX", "/" and "../" only, ending in ".html".
bool isPageAddress(std::string_view address);

}  // namespace quallo
