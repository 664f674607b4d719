// Feeds the reading of a report's history, then adds a run to what it read
// the way a report run does, and reads the result back: whatever the bytes,
// the new history is one this program takes on, with at most its twenty runs,
// those it kept unchanged (where each run left its model too), and the new
// run last, holding every test case of the report.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_reader.h"
#include "history/history_writer.h"
#include "report/report_summary.h"
#include "report/xml_writer.h"

namespace {

// Builds the fixed report whose run is added to every history. It holds two failed test cases, the
// first with a left model and the second without one, so that both shapes make the trip through
// writer and reader. The checks below rely on these exact values.
quallo::ReportSummary makeReport() {
  quallo::ReportSummary report;
  report.kind = "rk_testcontext";
  report.fullName = "Drive::MotorTests";
  report.time = "Friday 10:00";
  for (const char* name : {"Drive::MotorTests.startStop", "Drive::MotorTests.ramp"}) {
    // The reference serves only its own round of the loop, as the next emplace_back may move the
    // elements.
    quallo::TestCaseSummary& testCase = report.testCases.emplace_back();
    testCase.fullName = name;
    testCase.status = "FAILED";
    testCase.assertions = 1;
    testCase.failed = 1;
    testCase.firstFailure = quallo::FailureSite{"", "", "a == b"};
  }
  report.testCases[0].page = "a.html";
  // The page must come back exactly as it stands here: "%23" turned into "#", or its percent sign
  // encoded once more, would fail the check below.
  report.testCases[1].page = "b%231.html";
  report.testCases[0].model = "sd";
  quallo::LeftModelSummary& left = report.testCases[0].leftModel.emplace();
  left.reason = "rejected";
  left.assertion = "1";
  // The quotes and the ampersand here, and the angle brackets of "ev<1>" below, are characters
  // that XML escapes, so a lost or doubled escape shows as a changed value.
  left.logged = quallo::LoggedAssertion{"5", "KVT_ASSERT_SD(\"a\" & b)", "a.cpp", "3", "a == b"};
  left.within = {quallo::ModelFragment{"loop", "", "2"}};
  left.allowed = {quallo::AllowedNext{"4", "ev<1>", "", {}}};
  left.more = 1;
  report.testCases[1].model = "none";
  return report;
}

bool samePlace(const quallo::ChartPlace& a, const quallo::ChartPlace& b) {
  return a.element == b.element && a.name == b.name && a.kind == b.kind && a.action == b.action;
}

// Two absent models count as the same, while one absent and one present differ.
bool sameLeftModel(const std::optional<quallo::LeftModelSummary>& a,
                   const std::optional<quallo::LeftModelSummary>& b) {
  if (!a || !b) return !a && !b;
  // Presence and list sizes are compared before any content, because the steps below test only a's
  // optionals and index both lists by a's sizes.
  if (a->reason != b->reason || a->assertion != b->assertion || a->unreported != b->unreported ||
      a->more != b->more || a->logged.has_value() != b->logged.has_value() ||
      a->accepted.has_value() != b->accepted.has_value() || a->at.has_value() != b->at.has_value() ||
      a->within.size() != b->within.size() || a->allowed.size() != b->allowed.size()) {
    return false;
  }
  if (a->logged && (a->logged->token != b->logged->token || a->logged->statement != b->logged->statement ||
                    a->logged->file != b->logged->file || a->logged->line != b->logged->line ||
                    a->logged->message != b->logged->message)) {
    return false;
  }
  if (a->accepted && (a->accepted->assertion != b->accepted->assertion ||
                      a->accepted->token != b->accepted->token ||
                      a->accepted->statement != b->accepted->statement)) {
    return false;
  }
  if (a->at && !samePlace(*a->at, *b->at)) return false;
  for (std::size_t i = 0; i < a->within.size(); ++i) {
    const quallo::ModelFragment& x = a->within[i];
    const quallo::ModelFragment& y = b->within[i];
    if (x.kind != y.kind || x.label != y.label || x.round != y.round) return false;
  }
  for (std::size_t i = 0; i < a->allowed.size(); ++i) {
    const quallo::AllowedNext& x = a->allowed[i];
    const quallo::AllowedNext& y = b->allowed[i];
    if (x.token != y.token || x.msgId != y.msgId || x.message != y.message || !samePlace(x.place, y.place)) {
      return false;
    }
  }
  return true;
}

// Reads a whole history in one feed, as that of the given report. It serves both the raw input and
// the text written from it, so both pass through the same reader.
quallo::HistoryReading readAs(std::string_view bytes, const quallo::ReportSummary& report) {
  quallo::HistoryReader reader(report.kind, report.fullName);
  reader.feed(bytes);
  return reader.finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quallo::silenceXmlErrors();
  const quallo::ReportSummary report = makeReport();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  quallo::HistoryReading earlier = readAs(bytes, report);
  const bool kept = earlier.state == quallo::HistoryState::Kept;
  // Runs may come only from a history that was taken on; in any other state the list has to be
  // empty.
  if (!kept && !earlier.runs.empty()) __builtin_trap();
  if (earlier.runs.size() > quallo::kHistoryRuns) __builtin_trap();
  // The copy is taken before the move below gives the reading away, and is what the kept runs are
  // compared with.
  const std::vector<quallo::HistoryRun> read = earlier.runs;

  const std::string text =
      quallo::historyWithRun(std::move(earlier), report, "Ctx.html", "2000-01-01T00:00:00Z", "kept");
  const quallo::HistoryReading again = readAs(text, report);
  if (again.state != quallo::HistoryState::Kept) __builtin_trap();
  // An empty list has to stop here, since back() and the subtraction below need at least one run.
  if (again.runs.empty() || again.runs.size() > quallo::kHistoryRuns) __builtin_trap();
  const quallo::HistoryRun& last = again.runs.back();
  // The count comes first in the condition, so that the indexing of both test cases below stays in
  // range.
  if (last.testCases.size() != 2 || last.reportTime != "Friday 10:00") __builtin_trap();
  if (last.testCases[1].page != "b%231.html" || last.contextPage != "Ctx.html") __builtin_trap();
  if (last.testCases[0].model != "sd" || !sameLeftModel(last.testCases[0].leftModel, report.testCases[0].leftModel) ||
      last.testCases[1].leftModel) {
    __builtin_trap();
  }
  // A history begun anew says why, and only then; the runs kept are those
  // read, the oldest gone first, values unchanged.
  if (kept == !last.restart.empty()) __builtin_trap();
  const std::size_t keptRuns = again.runs.size() - 1;
  // The new run takes one of the places: with a limit of twenty, 20 runs read leave 19 kept, while
  // 3 read leave all 3.
  if (kept && keptRuns != std::min(read.size(), quallo::kHistoryRuns - 1)) __builtin_trap();
  for (std::size_t i = 0; i < keptRuns; ++i) {
    // The runs are matched from the newest end: with 20 read and 19 kept, index 0 is compared with
    // read[1] and index 18 with read[19].
    const quallo::HistoryRun& before = read[read.size() - keptRuns + i];
    const quallo::HistoryRun& after = again.runs[i];
    if (before.time != after.time || before.reportTime != after.reportTime ||
        before.restart != after.restart || before.keptAs != after.keptAs ||
        before.contextPage != after.contextPage ||
        before.testCases.size() != after.testCases.size()) {
      __builtin_trap();
    }
    for (std::size_t t = 0; t < before.testCases.size(); ++t) {
      const quallo::HistoryTestCase& a = before.testCases[t];
      const quallo::HistoryTestCase& b = after.testCases[t];
      // The presence of firstFailure is compared before its fields, so b's is read only where both
      // have one.
      if (a.fullName != b.fullName || a.status != b.status || a.assertions != b.assertions ||
          a.failed != b.failed || a.firstFailure.has_value() != b.firstFailure.has_value() ||
          (a.firstFailure && (a.firstFailure->file != b.firstFailure->file ||
                              a.firstFailure->line != b.firstFailure->line ||
                              a.firstFailure->message != b.firstFailure->message)) ||
          a.model != b.model || !sameLeftModel(a.leftModel, b.leftModel) || a.page != b.page) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
