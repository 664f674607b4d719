/*
 * Turns the summary of a finished report, together with the history read before it, into the whole
 * text of the next history file. historyWithRun() drives it: runOf() converts the summary into a
 * HistoryRun, appendRun() renders that run and then the earlier ones, and the pieces are joined
 * between the root's start and end tags. The helpers share no state; each appends to the string it
 * is handed. Which attributes are left out and the order of child elements mirror what
 * HistoryReader accepts, so the two have to change together.
 */
#include "history/history_writer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quallo {

namespace {

// A value written as an attribute value in double quotes: the characters
// XML gives a meaning there, and the whitespace a parser would fold, go as
// references.
void appendValue(std::string& out, std::string_view value) {
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      // Bytes of multi-byte UTF-8 characters arrive here one by one and pass unchanged, since each
      // character replaced above is ASCII.
      default:
        out += c;
    }
  }
}

// The name goes out unescaped, so it must already be a valid XML name; only the value is escaped.
void appendAttribute(std::string& out, const char* name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  appendValue(out, value);
  out += '"';
}

// A chart element as At and Allowed name it.
void appendPlace(std::string& out, const ChartPlace& place) {
  appendAttribute(out, "element", place.element);
  appendAttribute(out, "name", place.name);
  appendAttribute(out, "kind", place.kind);
}

// Where a test case's run left its model, inside its TestCase.
void appendLeftModel(std::string& out, const LeftModelSummary& left) {
  out += "      <LeftModel";
  appendAttribute(out, "reason", left.reason);
  // The reader refuses an assertion attribute that is present but holds no digits, so an empty one
  // is left out altogether.
  if (!left.assertion.empty()) appendAttribute(out, "assertion", left.assertion);
  appendAttribute(out, "unreported", std::to_string(left.unreported));
  // Zero is expressed by absence: the reader rejects outerFragments="0".
  if (left.outerFragments != 0) {
    appendAttribute(out, "outerFragments", std::to_string(left.outerFragments));
  }
  out += ">\n";
  // The children follow the order of the reader's LeftModelPart: Logged, Accepted, Within, At,
  // Allowed, More. A part that comes after a later one makes the whole history Inconsistent.
  if (left.logged) {
    out += "        <Logged";
    if (!left.logged->token.empty()) appendAttribute(out, "token", left.logged->token);
    // These four are written even when empty, because the reader requires each to be present.
    appendAttribute(out, "statement", left.logged->statement);
    appendAttribute(out, "file", left.logged->file);
    appendAttribute(out, "line", left.logged->line);
    appendAttribute(out, "message", left.logged->message);
    out += "/>\n";
  }
  if (left.accepted) {
    out += "        <Accepted";
    appendAttribute(out, "assertion", left.accepted->assertion);
    if (!left.accepted->token.empty()) appendAttribute(out, "token", left.accepted->token);
    if (!left.accepted->statement.empty()) appendAttribute(out, "statement", left.accepted->statement);
    out += "/>\n";
  }
  for (const ModelFragment& fragment : left.within) {
    out += "        <Within";
    appendAttribute(out, "kind", fragment.kind);
    appendAttribute(out, "label", fragment.label);
    if (!fragment.round.empty()) appendAttribute(out, "round", fragment.round);
    out += "/>\n";
  }
  if (left.at) {
    out += "        <At";
    appendPlace(out, *left.at);
    out += "/>\n";
  }
  for (const AllowedNext& allowed : left.allowed) {
    out += "        <Allowed";
    // A chart test's entries name an element; an SD test's a progress token.
    if (!allowed.place.element.empty()) {
      appendPlace(out, allowed.place);
      appendAttribute(out, "action", allowed.place.action);
    } else {
      // Written even when empty: the reader takes an entry for a progress token by the presence of
      // this attribute, and refuses one that has neither token nor element.
      appendAttribute(out, "token", allowed.token);
      if (!allowed.msgId.empty()) appendAttribute(out, "msgId", allowed.msgId);
      if (!allowed.message.empty()) appendAttribute(out, "message", allowed.message);
    }
    out += "/>\n";
  }
  // Written even for a count of 0, since the reader accepts a LeftModel only if More was its last
  // part.
  out += "        <More";
  appendAttribute(out, "count", std::to_string(left.more));
  out += "/>\n      </LeftModel>\n";
}

void appendRun(std::string& out, const HistoryRun& run) {
  out += "  <Run";
  appendAttribute(out, "time", run.time);
  appendAttribute(out, "reportTime", run.reportTime);
  if (!run.restart.empty()) appendAttribute(out, "restart", run.restart);
  if (!run.keptAs.empty()) appendAttribute(out, "keptAs", run.keptAs);
  if (!run.contextPage.empty()) appendAttribute(out, "contextPage", run.contextPage);
  if (run.testCases.empty()) {
    out += "/>\n";
    return;
  }
  out += ">\n";
  for (const HistoryTestCase& testCase : run.testCases) {
    out += "    <TestCase";
    appendAttribute(out, "fullname", testCase.fullName);
    appendAttribute(out, "status", testCase.status);
    appendAttribute(out, "assertions", testCase.assertions);
    appendAttribute(out, "failed", testCase.failed);
    if (!testCase.model.empty()) appendAttribute(out, "model", testCase.model);
    if (!testCase.page.empty()) appendAttribute(out, "page", testCase.page);
    if (!testCase.firstFailure && !testCase.leftModel) {
      out += "/>\n";
      continue;
    }
    out += ">\n";
    // FirstFailure has to precede LeftModel; the reader rejects one that follows it.
    if (testCase.firstFailure) {
      out += "      <FirstFailure";
      appendAttribute(out, "file", testCase.firstFailure->file);
      appendAttribute(out, "line", testCase.firstFailure->line);
      appendAttribute(out, "message", testCase.firstFailure->message);
      out += "/>\n";
    }
    if (testCase.leftModel) appendLeftModel(out, *testCase.leftModel);
    out += "    </TestCase>\n";
  }
  out += "  </Run>\n";
}

// The run of a report, as the history keeps it.
HistoryRun runOf(const ReportSummary& report, const std::string& contextPage) {
  HistoryRun run;
  run.reportTime = report.time;
  // An address the reader would refuse costs the run its link, not the history its next reading.
  run.contextPage = isPageAddress(contextPage) ? contextPage : std::string();
  run.testCases.reserve(report.testCases.size());
  for (const TestCaseSummary& summary : report.testCases) {
    HistoryTestCase& testCase = run.testCases.emplace_back();
    testCase.fullName = summary.fullName;
    testCase.status = summary.status;
    testCase.assertions = std::to_string(summary.assertions);
    testCase.failed = std::to_string(summary.failed);
    testCase.firstFailure = summary.firstFailure;
    // Only values the reading takes on again are recorded, so that the next
    // run does not set this history aside.
    if (isModelKind(summary.model)) testCase.model = summary.model;
    if (summary.leftModel && isLeftModelSound(*summary.leftModel)) testCase.leftModel = summary.leftModel;
    if (isPageAddress(summary.page)) testCase.page = summary.page;
  }
  // The time, restart and keptAs are still empty here; historyWithRun() fills them in.
  return run;
}

}  // namespace

std::string historyWithRun(HistoryReading earlier, const ReportSummary& report,
                           const std::string& contextPage, const std::string& utcTime,
                           const std::string& keptAs) {
  std::vector<HistoryRun> runs;
  // For any other state the history begins anew with this run alone.
  if (earlier.state == HistoryState::Kept) runs = std::move(earlier.runs);
  // One place is reserved for the new run: of 20 earlier runs at most 19 stay, which makes oldest
  // 1 below and drops runs[0].
  const std::size_t kept = std::min(runs.size(), kHistoryRuns - 1);

  HistoryRun run = runOf(report, contextPage);
  // A clock set back must not put the runs out of order, which would make
  // the history unreadable next time: the run takes the last run's time.
  run.time = !runs.empty() && utcTime < runs.back().time ? runs.back().time : utcTime;
  run.restart = restartReason(earlier.state);
  if (!run.restart.empty()) run.keptAs = keptAs;

  std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReportHistory";
  // Earlier runs can stand under the current format number because HistoryReader::finish() has
  // already upgraded them.
  appendAttribute(head, "format", std::to_string(kHistoryFormat));
  appendAttribute(head, "kind", report.kind);
  appendAttribute(head, "fullname", report.fullName);
  head += ">\n";
  constexpr std::string_view kTail = "</ReportHistory>\n";
  std::string last;
  appendRun(last, run);
  // The earlier runs that fit beside this one within the bound, newest
  // first: every history written here is one that is read again.
  std::uint64_t size = head.size() + last.size() + kTail.size();
  // This run alone exceeds the bound, so the result is empty and there is no history text to
  // write.
  if (size > kHistoryMaxBytes) return {};
  const std::size_t oldest = runs.size() - kept;
  std::vector<std::string> earlierRuns(kept);
  std::size_t first = runs.size();
  while (first > oldest) {
    std::string& text = earlierRuns[first - 1 - oldest];
    appendRun(text, runs[first - 1]);
    // Stopping at the first run that does not fit, rather than trying smaller older ones, leaves
    // no gap in the runs. The text just rendered stays in its slot but is not output, as first has
    // not moved down to it.
    if (size + text.size() > kHistoryMaxBytes) break;
    size += text.size();
    --first;
  }
  std::string out = std::move(head);
  // By now size is the exact length of the result: head, accepted runs, this run and tail.
  out.reserve(static_cast<std::size_t>(size));
  // Rendered newest first but written oldest first, the order of time the reader checks.
  for (std::size_t i = first; i < runs.size(); ++i) out += earlierRuns[i - oldest];
  out += last;
  out += kTail;
  return out;
}

}  // namespace quallo
