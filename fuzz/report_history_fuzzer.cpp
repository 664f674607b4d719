// Feeds the reading of a report's history, then adds a run to what it read
// the way a report run does, and reads the result back: whatever the bytes,
// the new history is one this program takes on, with at most its twenty runs,
// those it kept unchanged, and the new run last, holding every test case of
// the report.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_reader.h"
#include "history/history_writer.h"
#include "report/report_summary.h"
#include "report/xml_writer.h"

namespace {

quallo::ReportSummary makeReport() {
  quallo::ReportSummary report;
  report.kind = "rk_testcontext";
  report.fullName = "Drive::MotorTests";
  report.time = "Friday 10:00";
  for (const char* name : {"Drive::MotorTests.startStop", "Drive::MotorTests.ramp"}) {
    quallo::TestCaseSummary& testCase = report.testCases.emplace_back();
    testCase.fullName = name;
    testCase.status = "FAILED";
    testCase.assertions = 1;
    testCase.failed = 1;
    testCase.firstFailure = quallo::FailureSite{"", "", "a == b"};
  }
  report.testCases[0].page = "a.html";
  report.testCases[1].page = "b%231.html";
  return report;
}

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
  if (!kept && !earlier.runs.empty()) __builtin_trap();
  if (earlier.runs.size() > quallo::kHistoryRuns) __builtin_trap();
  const std::vector<quallo::HistoryRun> read = earlier.runs;

  const std::string text =
      quallo::historyWithRun(std::move(earlier), report, "Ctx.html", "2000-01-01T00:00:00Z", "kept");
  const quallo::HistoryReading again = readAs(text, report);
  if (again.state != quallo::HistoryState::Kept) __builtin_trap();
  if (again.runs.empty() || again.runs.size() > quallo::kHistoryRuns) __builtin_trap();
  const quallo::HistoryRun& last = again.runs.back();
  if (last.testCases.size() != 2 || last.reportTime != "Friday 10:00") __builtin_trap();
  if (last.testCases[1].page != "b%231.html" || last.contextPage != "Ctx.html") __builtin_trap();
  // A history begun anew says why, and only then; the runs kept are those
  // read, the oldest gone first, values unchanged.
  if (kept == !last.restart.empty()) __builtin_trap();
  const std::size_t keptRuns = again.runs.size() - 1;
  if (kept && keptRuns != std::min(read.size(), quallo::kHistoryRuns - 1)) __builtin_trap();
  for (std::size_t i = 0; i < keptRuns; ++i) {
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
      if (a.fullName != b.fullName || a.status != b.status || a.assertions != b.assertions ||
          a.failed != b.failed || a.firstFailure.has_value() != b.firstFailure.has_value() ||
          (a.firstFailure && (a.firstFailure->file != b.firstFailure->file ||
                              a.firstFailure->line != b.firstFailure->line ||
                              a.firstFailure->message != b.firstFailure->message)) ||
          a.page != b.page) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
