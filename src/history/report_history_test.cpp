/*
 * Checks the history code at three levels: the reader and writer on strings in memory,
 * historyPath() on names alone, and recordReportRun() and isHistoryDocument() on real files in
 * temporary folders. Small builders make report summaries and hand-written XML; the tests pass a
 * summary through historyWithRun(), read the text back with a HistoryReader and compare states,
 * runs or exact bytes. A table of good and bad documents pins down which state the reader gives to
 * which input. The exact texts repeat the values of the builders, so a change to a builder or to
 * the format has to be made in both places.
 */
#include "history/report_history.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/history_reader.h"
#include "history/history_writer.h"
#include "platform/files.h"
#include "temp_dir.h"

namespace quallo {
namespace {

// A context report of two test cases in brief, as the report writer sums it
// up: an SD test that failed (its second assertion first) and a code test
// that passed.
ReportSummary contextReport(const std::string& time = "Friday, December 18, 2026 10:00:00") {
  // The byte-for-byte texts further down repeat these values, and `time` comes back in them as the
  // run's reportTime. Page addresses stay empty here, so no page attribute is written unless a
  // test sets one.
  ReportSummary report;
  report.kind = "rk_testcontext";
  report.fullName = "Drive::MotorTests";
  report.time = time;
  TestCaseSummary& sdTest = report.testCases.emplace_back();
  sdTest.fullName = "Drive::MotorTests.startStop";
  sdTest.status = "FAILED";
  sdTest.assertions = 3;
  sdTest.failed = 2;
  sdTest.firstFailure = FailureSite{"MotorTests.cpp", "14", "speed FAILED"};
  sdTest.model = "sd";
  TestCaseSummary& codeTest = report.testCases.emplace_back();
  // The name ends in the two bytes C3 A9, one character in UTF-8. The expected texts hold the same
  // two bytes, so the writer has to pass them through and not turn them into a character
  // reference.
  codeTest.fullName = "Drive::MotorTests.ramp\xC3\xA9";
  codeTest.status = "PASSED";
  codeTest.assertions = 1;
  codeTest.model = "code";
  return report;
}

// Where an SD test's run left its description: it logged progress token 5
// where the description took only token 4, in the second round of a loop.
LeftModelSummary sdLeftModel() {
  // The values are chosen so that the written form shows which attributes are left out when empty
  // and which are not; see the expected text in RecordsWhereTheRunLeftEachModel.
  LeftModelSummary left;
  left.reason = "rejected";
  left.assertion = "6";
  left.unreported = 4;
  left.logged = LoggedAssertion{"5", "KVT_ASSERT_SD(...)", "MotorTests.cpp", "21", "Stop requested"};
  // Assertion 5 with token 3 and no statement: it is written as an Accepted element with assertion
  // and token only.
  left.accepted = AcceptedAssertion{"5", "3", ""};
  // The loop has a round and is written with round="2". The alt has neither label nor round: the
  // round is left out, but the label is still written as label="", because the reader refuses a
  // Within without one.
  left.within = {ModelFragment{"loop", "speedSteps", "2"}, ModelFragment{"alt", "", ""}};
  left.outerFragments = 2;  // two more fragments around those
  // The second entry holds a token alone and is written as an Allowed with nothing but token="7";
  // the first shows the same element with its msgId and message.
  left.allowed = {AllowedNext{"4", "evSpeedReached", "Speed reached", {}}, AllowedNext{"7", "", "", {}}};
  return left;
}

// Where a statechart test's run left its chart: an assertion no path reaches
// from the state it stood in, with the transition that would have held one.
LeftModelSummary chartLeftModel() {
  // The counterpart of sdLeftModel(): places in a chart stand where the other has tokens and
  // fragments. The outer fragments keep their default, and the expected text then has no
  // outerFragments attribute, as the reader refuses one written as 0.
  LeftModelSummary left;
  left.reason = "unreachable";
  left.assertion = "2";
  left.unreported = 1;
  left.logged =
      LoggedAssertion{"", "KVT_ASSERT_TRUE(\"powercut\",...)", "MotorTests.cpp", "40", "power is cut"};
  // Here the token is empty and the statement is set, the reverse of the SD test's accepted
  // assertion, so that both optional attributes are seen present and absent.
  left.accepted = AcceptedAssertion{"1", "", "KVT_ASSERT_TRUE(...)"};
  left.at = ChartPlace{"{2C8D...}", "Running", "state", ""};
  // The three empty strings are token, msgId and message. An Allowed names either a token or a
  // chart element: the reader refuses one that has both, and one that has neither.
  left.allowed = {AllowedNext{
      "", "", "",
      ChartPlace{"{9E4A...}", "evOverload", "transition", "motor.injectCurrent(12.5);KVT_ASSERT_TRUE(...)"}}};
  // The count of further allowed steps beyond the listed ones, written as the closing More element
  // with count="3". The SD test leaves it at its default and still gets a More with count="0",
  // since the reader requires that element.
  left.more = 3;
  return left;
}

// A context report whose SD test and statechart test left their models, and
// whose third test case has no model file.
ReportSummary leftModelReport() {
  // The three test cases cover the combinations the writer has to tell apart: a LeftModel without
  // a first failure, one after a first failure, and neither. Only the first has a page.
  ReportSummary report;
  report.kind = "rk_testcontext";
  report.fullName = "Drive::MotorTests";
  report.time = "Fri 10:00";
  TestCaseSummary& sdTest = report.testCases.emplace_back();
  sdTest.fullName = "Drive::MotorTests.startStop";
  sdTest.status = "ERROR";
  sdTest.assertions = 6;
  sdTest.model = "sd";
  sdTest.leftModel = sdLeftModel();
  sdTest.page = "startStop.html";
  TestCaseSummary& chartTest = report.testCases.emplace_back();
  chartTest.fullName = "Drive::MotorTests.overload";
  chartTest.status = "FAILED";
  chartTest.assertions = 2;
  chartTest.failed = 1;
  chartTest.firstFailure = FailureSite{"MotorTests.cpp", "40", "power is cut"};
  chartTest.model = "statechart";
  chartTest.leftModel = chartLeftModel();
  // Assertions and failed counts are not set here; the expected text shows both as 0.
  TestCaseSummary& noModel = report.testCases.emplace_back();
  noModel.fullName = "Drive::MotorTests.idle";
  noModel.status = "UNDEFINED";
  noModel.model = "none";
  return report;
}

// Every value of `left`, one a line, to compare whole.
std::string describe(const std::optional<LeftModelSummary>& left) {
  // An absent LeftModel gives a text of its own, so that comparing two descriptions also notices
  // when one side has lost it altogether. Comparing strings makes a failed expectation print both
  // sides with the differing line in view.
  if (!left) return "none";
  std::string out = "reason=" + left->reason + " assertion=" + left->assertion +
                    " unreported=" + std::to_string(left->unreported) +
                    " outer=" + std::to_string(left->outerFragments) + "\n";
  if (left->logged) {
    out += "logged " + left->logged->token + "|" + left->logged->statement + "|" + left->logged->file + "|" +
           left->logged->line + "|" + left->logged->message + "\n";
  }
  if (left->accepted) {
    out += "accepted " + left->accepted->assertion + "|" + left->accepted->token + "|" +
           left->accepted->statement + "\n";
  }
  for (const ModelFragment& f : left->within) {
    out += "within " + f.kind + "|" + f.label + "|" + f.round + "\n";
  }
  // Joins the four values of a chart place with bars. An SD test's allowed step has an empty place
  // and yields three bare bars, which compare equal on both sides.
  auto place = [](const ChartPlace& p) { return p.element + "|" + p.name + "|" + p.kind + "|" + p.action; };
  if (left->at) out += "at " + place(*left->at) + "\n";
  for (const AllowedNext& a : left->allowed) {
    out += "allowed " + a.token + "|" + a.msgId + "|" + a.message + "|" + place(a.place) + "\n";
  }
  return out + "more=" + std::to_string(left->more);
}

// Hands the whole text over in one piece, where feedFile() goes piece by piece. The result of
// feed() can be dropped: it only says whether more input is wanted, and finish() gives the
// verdict. The kind and full name of `report` decide whether a history counts as its own or as
// foreign.
HistoryReading readAs(std::string_view text, const ReportSummary& report) {
  HistoryReader reader(report.kind, report.fullName);
  reader.feed(text);
  return reader.finish();
}

// The runs of a history this program wrote.
std::vector<HistoryRun> runsOf(const std::string& text, const ReportSummary& report) {
  // The state is checked with EXPECT, so a refused history still returns its empty list and the
  // caller goes on; callers that index the result assert its size first. The message is cut to 400
  // characters because some of these histories are tens of megabytes long.
  HistoryReading reading = readAs(text, report);
  EXPECT_EQ(reading.state, HistoryState::Kept) << text.substr(0, 400);
  return std::move(reading.runs);
}

// The opening of a format 1 history, up to and including the root's start tag, so callers have to
// append the closing tag. The XML declaration takes 21 characters and the newline one more: kHead
// + 21 starts at that newline, which lets a case put something else in front of the root. Changing
// the first line means changing those offsets.
const char kHead[] =
    "<?xml version=\"1.0\"?>\n"
    "<ReportHistory format=\"1\" kind=\"rk_testcontext\" "
    "fullname=\"Drive::MotorTests\">";
// The same opening in format 2, the one that may hold a model kind and a LeftModel. Its first line
// is as long as that of kHead, so kHead2 + 22 points exactly at the root's start tag.
const char kHead2[] =
    "<?xml version=\"1.0\"?>\n"
    "<ReportHistory format=\"2\" kind=\"rk_testcontext\" "
    "fullname=\"Drive::MotorTests\">";

// Both arguments go into the XML as they are, without escaping, so that a case can also pass a
// malformed time or elements that do not belong there.
std::string run(const std::string& time, const std::string& testCases = "") {
  return "<Run time=\"" + time + "\" reportTime=\"\">" + testCases + "</Run>";
}

// Two runs in rising time order, the second with one failed test case; the test of the first
// format reads exactly these values back. The history is in format 1 and for the report that
// contextReport() describes, so a change of name there would make it foreign.
std::string validHistory() {
  return std::string(kHead) + run("2026-12-01T08:00:00Z") +
         run("2026-12-02T08:00:00Z",
             "<TestCase fullname=\"Drive::MotorTests.startStop\" "
             "status=\"FAILED\" "
             "assertions=\"3\" failed=\"1\"><FirstFailure file=\"a.cpp\" "
             "line=\"3\" "
             "message=\"m\"/></TestCase>") +
         "</ReportHistory>\n";
}

// One row of the tables below: a label for the failure message, the document, and the state the
// reader has to give it. The document is a std::string because one of them begins with a zero
// byte, where a plain C string would end.
struct HistoryCase {
  const char* what;
  std::string bytes;
  HistoryState state;
};

// Histories whose test case records its model kind and where its run left
// the model, as format 2 has them, and those that make no sense.
std::vector<HistoryCase> leftModelCases() {
  // The start tag is left open: whoever uses it adds the children and the closing tag. A model
  // attribute is allowed only in format 2, which is why the case of a LeftModel in format 1 spells
  // out its own start tag without one.
  const std::string testCase =
      "<TestCase fullname=\"x\" status=\"ERROR\" assertions=\"6\" failed=\"0\" model=\"sd\">";
  // Wraps `inside` in a single run under the given head, so that the same content can be tried in
  // either format.
  auto inFormat = [](const char* head, const std::string& inside) {
    return std::string(head) + run("2026-12-01T08:00:00Z", inside) + "</ReportHistory>";
  };
  // `attributes` follows the element name directly and therefore has to begin with a space, as
  // `reason` below does. `parts` are the children, including the More element that a complete
  // LeftModel ends with.
  auto leftModel = [&](const std::string& attributes, const std::string& parts) {
    return inFormat(kHead2, testCase + "<LeftModel" + attributes + ">" + parts + "</LeftModel></TestCase>");
  };
  const std::string more = "<More count=\"0\"/>";
  // A full set of an SD test's parts in the order the reader demands: Logged, Accepted, Within,
  // Allowed, More. Optional attributes appear once and are missing once, as in the two Within and
  // the two Allowed.
  const std::string sdParts =
      "<Logged token=\"5\" statement=\"s\" file=\"f\" line=\"1\" message=\"m\"/>"
      "<Accepted assertion=\"5\" token=\"3\"/>"
      "<Within kind=\"loop\" label=\"l\" round=\"2\"/><Within kind=\"alt\" label=\"\"/>"
      "<Allowed token=\"4\" msgId=\"ev\" message=\"m\"/><Allowed token=\"6\"/>" +
      more;
  // The chart's parts follow the same order, with At in place of Within. The count of 12 shows
  // that More may have more than one digit.
  const std::string chartParts =
      "<Logged statement=\"s\" file=\"f\" line=\"1\" message=\"m\"/>"
      "<Accepted assertion=\"1\" statement=\"s\"/>"
      "<At element=\"{1}\" name=\"Running\" kind=\"state\"/>"
      "<Allowed element=\"{2}\" name=\"evStop\" kind=\"transition\" action=\"a\"/>"
      "<More count=\"12\"/>";
  // The smallest set of attributes a LeftModel is accepted with. Cases that test the parts use it,
  // so that a refusal comes from the parts and not from here.
  const std::string reason = " reason=\"rejected\" unreported=\"0\"";
  // Builds `count` Allowed elements with the tokens 0 to count - 1. It serves both sides of the
  // limit: 20 are kept and 21 make the history inconsistent.
  auto allowed = [](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "<Allowed token=\"" + std::to_string(i) + "\"/>";
    return out;
  };
  // The accepted forms come first, then the refused ones, with one more accepted form among them
  // for outerFragments. The refused ones are well-formed XML, hence Inconsistent and not
  // Unreadable: the root is this report's and its format is known, but a value, a count or the
  // order is not one the program writes.
  return {
      {"an SD test's LeftModel", leftModel(" reason=\"rejected\" assertion=\"6\" unreported=\"4\"", sdParts),
       HistoryState::Kept},
      {"a chart test's LeftModel",
       leftModel(" reason=\"unreachable\" assertion=\"2\" unreported=\"1\"", chartParts), HistoryState::Kept},
      {"a LeftModel of nothing but More", leftModel(" reason=\"no-termination\" unreported=\"0\"", more),
       HistoryState::Kept},
      {"twenty allowed", leftModel(reason, allowed(20) + more), HistoryState::Kept},
      {"a first failure before the LeftModel",
       inFormat(kHead2, testCase + "<FirstFailure file=\"\" line=\"\" message=\"\"/><LeftModel" + reason +
                            ">" + more + "</LeftModel></TestCase>"),
       HistoryState::Kept},
      {"a test case of format 2 without model, recorded before it",
       inFormat(kHead2, "<TestCase fullname=\"x\" status=\"PASSED\" assertions=\"1\" failed=\"0\"/>"),
       HistoryState::Kept},
      {"a reason of its own", leftModel(" reason=\"lost\" unreported=\"0\"", more),
       HistoryState::Inconsistent},
      {"no reason", leftModel(" unreported=\"0\"", more), HistoryState::Inconsistent},
      {"no unreported", leftModel(" reason=\"short\"", more), HistoryState::Inconsistent},
      {"unreported with a leading zero", leftModel(" reason=\"short\" unreported=\"01\"", more),
       HistoryState::Inconsistent},
      {"an assertion that is no number", leftModel(reason + " assertion=\"six\"", more),
       HistoryState::Inconsistent},
      {"an empty assertion", leftModel(reason + " assertion=\"\"", more), HistoryState::Inconsistent},
      {"outer fragments counted", leftModel(reason + " outerFragments=\"3\"", more), HistoryState::Kept},
      {"no outer fragments written as 0", leftModel(reason + " outerFragments=\"0\"", more),
       HistoryState::Inconsistent},
      {"twenty-one fragments", leftModel(reason, [] {
         // A lambda called on the spot, since a loop cannot stand inside an initializer list. It
         // gives 21 Within elements, each valid on its own, so that only their number can be the
         // reason for the refusal.
         std::string within;
         for (int i = 0; i < 21; ++i) within += "<Within kind=\"opt\" label=\"\"/>";
         return within;
       }() + more),
       HistoryState::Inconsistent},
      {"two LeftModels",
       inFormat(kHead2, testCase + "<LeftModel" + reason + ">" + more + "</LeftModel><LeftModel" + reason +
                            ">" + more + "</LeftModel></TestCase>"),
       HistoryState::Inconsistent},
      {"a LeftModel before the first failure",
       inFormat(kHead2, testCase + "<LeftModel" + reason + ">" + more +
                            "</LeftModel><FirstFailure file=\"\" line=\"\" message=\"\"/></TestCase>"),
       HistoryState::Inconsistent},
      {"a LeftModel in format 1",
       inFormat(kHead, "<TestCase fullname=\"x\" status=\"ERROR\" assertions=\"6\" failed=\"0\"><LeftModel" +
                           reason + ">" + more + "</LeftModel></TestCase>"),
       HistoryState::Inconsistent},
      {"a model in format 1",
       inFormat(kHead,
                "<TestCase fullname=\"x\" status=\"PASSED\" assertions=\"1\" failed=\"0\" model=\"sd\"/>"),
       HistoryState::Inconsistent},
      {"a model kind of its own",
       inFormat(kHead2,
                "<TestCase fullname=\"x\" status=\"PASSED\" assertions=\"1\" failed=\"0\" model=\"uml\"/>"),
       HistoryState::Inconsistent},
      {"an empty model",
       inFormat(kHead2,
                "<TestCase fullname=\"x\" status=\"PASSED\" assertions=\"1\" failed=\"0\" model=\"\"/>"),
       HistoryState::Inconsistent},
      {"More missing", leftModel(reason, "<Allowed token=\"4\"/>"), HistoryState::Inconsistent},
      {"two More", leftModel(reason, more + more), HistoryState::Inconsistent},
      {"More without count", leftModel(reason, "<More/>"), HistoryState::Inconsistent},
      {"a part after More", leftModel(reason, more + "<Allowed token=\"4\"/>"), HistoryState::Inconsistent},
      {"parts out of order",
       leftModel(reason,
                 "<At element=\"{1}\" name=\"n\" kind=\"state\"/><Within kind=\"alt\" label=\"\"/>" + more),
       HistoryState::Inconsistent},
      {"two Logged",
       leftModel(reason,
                 "<Logged statement=\"s\" file=\"f\" line=\"1\" message=\"m\"/>"
                 "<Logged statement=\"s\" file=\"f\" line=\"1\" message=\"m\"/>" +
                     more),
       HistoryState::Inconsistent},
      {"Logged without its message",
       leftModel(reason, "<Logged statement=\"s\" file=\"f\" line=\"1\"/>" + more),
       HistoryState::Inconsistent},
      {"Accepted without its assertion", leftModel(reason, "<Accepted token=\"3\"/>" + more),
       HistoryState::Inconsistent},
      {"an Allowed of neither kind", leftModel(reason, "<Allowed msgId=\"ev\" message=\"m\"/>" + more),
       HistoryState::Inconsistent},
      {"an Allowed of both kinds",
       leftModel(reason,
                 "<Allowed token=\"4\" element=\"{1}\" name=\"n\" kind=\"state\" action=\"a\"/>" + more),
       HistoryState::Inconsistent},
      {"a chart Allowed without its action",
       leftModel(reason, "<Allowed element=\"{1}\" name=\"n\" kind=\"state\"/>" + more),
       HistoryState::Inconsistent},
      {"a chart Allowed of another kind",
       leftModel(reason, "<Allowed element=\"{1}\" name=\"n\" kind=\"decision\" action=\"a\"/>" + more),
       HistoryState::Inconsistent},
      {"an At of another kind", leftModel(reason, "<At element=\"{1}\" name=\"n\" kind=\"node\"/>" + more),
       HistoryState::Inconsistent},
      {"twenty-one allowed", leftModel(reason, allowed(21) + more), HistoryState::Inconsistent},
      {"a round that is no number",
       leftModel(reason, "<Within kind=\"loop\" label=\"l\" round=\"second\"/>" + more),
       HistoryState::Inconsistent},
      {"an empty round", leftModel(reason, "<Within kind=\"loop\" label=\"l\" round=\"\"/>" + more),
       HistoryState::Inconsistent},
      {"a fragment of another kind", leftModel(reason, "<Within kind=\"par\" label=\"l\"/>" + more),
       HistoryState::Inconsistent},
      {"a Within without label", leftModel(reason, "<Within kind=\"opt\"/>" + more),
       HistoryState::Inconsistent},
      {"a part of its own", leftModel(reason, "<Hint/>" + more), HistoryState::Inconsistent},
      {"an element inside a part",
       leftModel(
           reason,
           "<Logged statement=\"s\" file=\"f\" line=\"1\" message=\"m\"><More count=\"0\"/></Logged>" + more),
       HistoryState::Inconsistent},
      {"a part outside a LeftModel",
       inFormat(kHead2, testCase + "<FirstFailure file=\"\" line=\"\" message=\"\"><More count=\"0\"/>"
                                   "</FirstFailure></TestCase>"),
       HistoryState::Inconsistent},
      {"text in a LeftModel", leftModel(reason, "words" + more), HistoryState::Inconsistent},
  };
}

// The table for the reader as a whole. It separates the four ways to be refused: Unreadable for
// what does not parse to its end, Foreign for another document or report, Newer for a later format
// number, and Inconsistent for this report's history with content that breaks a rule.
std::vector<HistoryCase> historyCases() {
  const std::string valid = validHistory();
  std::string manyRuns = kHead;
  // All 21 runs have the same time. Equal times are in order, as the kept history of twenty such
  // runs shows, so this one is refused for its number of runs alone.
  for (int i = 0; i < 21; ++i) manyRuns += run("2026-12-01T08:00:00Z");
  manyRuns += "</ReportHistory>";
  std::string twentyRuns = kHead;
  for (int i = 0; i < 20; ++i) twentyRuns += run("2026-12-01T08:00:00Z");
  twentyRuns += "</ReportHistory>";
  // A complete and valid test case, used to show that a foreign element beside it is enough to
  // have the history refused.
  const std::string testCase =
      "<TestCase fullname=\"x\" status=\"PASSED\" "
      "assertions=\"1\" failed=\"0\"/>";
  // Uses the format 1 head, so whatever is passed in must do without a model attribute or a
  // LeftModel unless the case is about refusing them.
  auto oneRun = [](const std::string& inside) {
    return std::string(kHead) + run("2026-12-01T08:00:00Z", inside) + "</ReportHistory>";
  };
  // Some rows depend on details of their bytes. The binary one gives its length of 6 explicitly,
  // as it starts with a zero byte. The document type has to stand before the root and after any
  // declaration, so that row drops the declaration by starting the head at offset 21. Format "3"
  // is newer because 2 is the present one, while "1.0" is not a plain number and makes the
  // document foreign.
  std::vector<HistoryCase> cases = {
      {"a history as written", valid, HistoryState::Kept},
      {"twenty runs", twentyRuns, HistoryState::Kept},
      {"a run without test cases and a test case that is gone",
       oneRun("<TestCase fullname=\"Drive::MotorTests.gone\" status=\"ERROR\" "
              "assertions=\"0\" failed=\"0\"/>"),
       HistoryState::Kept},
      {"empty", "", HistoryState::Unreadable},
      {"cut short", valid.substr(0, valid.size() / 2), HistoryState::Unreadable},
      {"binary", std::string("\x00\x01\xff\xfe<\x80", 6), HistoryState::Unreadable},
      // The parser stops where the converter of the declared encoding fails,
      // inside the elements it had begun: a run, and a LeftModel whose reason
      // it never weighed.
      {"cut short where its declared encoding fails",
       "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n" + std::string(kHead2 + 22) +
           "<Run time=\"2026-12-01T08:00:00Z\" reportTime=\"\">\xCF\x65</Run></ReportHistory>",
       HistoryState::Unreadable},
      {"cut short inside a LeftModel where its declared encoding fails",
       "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n" + std::string(kHead2 + 22) +
           "<Run time=\"2026-12-01T08:00:00Z\" reportTime=\"\"><TestCase fullname=\"x\" status=\"ERROR\" "
           "assertions=\"6\" failed=\"0\"><LeftModel reason=\"lost\" unreported=\"0\">\xCF\x65"
           "</LeftModel></TestCase></Run></ReportHistory>",
       HistoryState::Unreadable},
      {"another root", "<TestResult kind=\"rk_testcontext\"/>", HistoryState::Foreign},
      {"without format",
       "<ReportHistory kind=\"rk_testcontext\" "
       "fullname=\"Drive::MotorTests\"/>",
       HistoryState::Foreign},
      {"a later format", "<ReportHistory format=\"3\" kind=\"rk_testcontext\"/>",
       HistoryState::Newer},
      {"a format that is no number", "<ReportHistory format=\"1.0\"/>", HistoryState::Foreign},
      {"another report",
       "<ReportHistory format=\"1\" kind=\"rk_testcontext\" "
       "fullname=\"Drive::Other\"/>",
       HistoryState::Foreign},
      {"another kind of report",
       "<ReportHistory format=\"1\" kind=\"rk_testcase\" "
       "fullname=\"Drive::MotorTests\"/>",
       HistoryState::Foreign},
      {"a document type",
       std::string("<!DOCTYPE ReportHistory [<!ENTITY e \"x\">]>") + (kHead + 21) +
           "</ReportHistory>",
       HistoryState::Foreign},
      {"twenty-one runs", manyRuns, HistoryState::Inconsistent},
      {"runs out of time order",
       std::string(kHead) + run("2026-12-02T08:00:00Z") + run("2026-12-01T08:00:00Z") +
           "</ReportHistory>",
       HistoryState::Inconsistent},
      {"a time of another shape",
       std::string(kHead) + run("2026-12-02 08:00:00") + "</ReportHistory>",
       HistoryState::Inconsistent},
      {"text between the runs",
       std::string(kHead) + "words" + run("2026-12-02T08:00:00Z") + "</ReportHistory>",
       HistoryState::Inconsistent},
      {"an unknown status",
       oneRun("<TestCase fullname=\"x\" status=\"FINE\" assertions=\"1\" "
              "failed=\"0\"/>"),
       HistoryState::Inconsistent},
      {"more failed than assertions",
       oneRun("<TestCase fullname=\"x\" status=\"FAILED\" assertions=\"1\" "
              "failed=\"2\"/>"),
       HistoryState::Inconsistent},
      {"a count of 40 digits",
       oneRun("<TestCase fullname=\"x\" status=\"FAILED\" assertions=\"" + std::string(40, '9') +
              "\" failed=\"0\"/>"),
       HistoryState::Inconsistent},
      {"two first failures",
       oneRun("<TestCase fullname=\"x\" status=\"FAILED\" assertions=\"2\" "
              "failed=\"2\">"
              "<FirstFailure file=\"\" line=\"\" message=\"\"/><FirstFailure "
              "file=\"\" line=\"\" "
              "message=\"\"/></TestCase>"),
       HistoryState::Inconsistent},
      {"an unknown restart reason",
       std::string(kHead) +
           "<Run time=\"2026-12-01T08:00:00Z\" reportTime=\"\" "
           "restart=\"bored\"/>" +
           "</ReportHistory>",
       HistoryState::Inconsistent},
      {"an element of its own", oneRun(testCase + "<Note/>"), HistoryState::Inconsistent},
      {"the pages of a run",
       std::string(kHead) +
           "<Run time=\"2026-12-01T08:00:00Z\" reportTime=\"\" "
           "contextPage=\"../Ctx.html\"><TestCase fullname=\"x\" status=\"PASSED\" "
           "assertions=\"1\" failed=\"0\" page=\"a%231/%DCber%20last.html\"/></Run>"
           "</ReportHistory>",
       HistoryState::Kept},
  };
  // A page's address goes into the links of the page as it is: only one
  // that the program could have made is taken on.
  for (const char* address : {"javascript:alert(1)//.html", "http://example.org/a.html",
                              "/etc/a.html", "a.htm", "a%2.html", "a%zz.html", "a b.html",
                              "a#b.html", "a?.html", "a\\b.html", "a'b.html", ""}) {
    // The address goes into the attribute unescaped and doubles as the label of the case. The
    // accepted counterpart is the row with the pages of a run, whose address has a folder and
    // complete percent escapes; "a%2.html" and "a%zz.html" fail on the escape. The empty address
    // is refused too: a test case without a page has no page attribute at all.
    cases.push_back({address, oneRun("<TestCase fullname=\"x\" status=\"PASSED\" assertions=\"1\" "
                                     "failed=\"0\" page=\"" + std::string(address) + "\"/>"),
                     HistoryState::Inconsistent});
    // The same address as contextPage of a run without test cases, so the run's own attribute is
    // the only thing left to refuse.
    cases.push_back({address, std::string(kHead) + "<Run time=\"2026-12-01T08:00:00Z\" reportTime=\"\" "
                              "contextPage=\"" + address + "\"/></ReportHistory>",
                     HistoryState::Inconsistent});
  }
  // The loop keeps the returned vector alive until it ends, so its elements can be moved from.
  for (HistoryCase& c : leftModelCases()) cases.push_back(std::move(c));
  return cases;
}

TEST(ReadHistory, TakesOnOnlyAHistoryOfThisReport) {
  const ReportSummary report = contextReport();
  for (const HistoryCase& c : historyCases()) {
    const HistoryReading reading = readAs(c.bytes, report);
    EXPECT_EQ(reading.state, c.state) << c.what;
    // A refused history must give no runs, not even the good ones read before the fault: in the
    // case of runs out of time order the first run is valid by itself. The check works in both
    // directions because each kept document in the table has at least one run.
    EXPECT_EQ(!reading.runs.empty(), c.state == HistoryState::Kept) << c.what;
  }
}

// The first format is read as it was written, and a history read in an
// earlier format is written back in the present one with its runs: those
// recorded no model kind and no LeftModel, and are written back without.
TEST(ReadHistory, TakesOnTheFirstFormatAndBringsItUpToThePresentOne) {
  // This summary has the kind and full name that validHistory() carries in its root; without that
  // match the state would be Foreign.
  const ReportSummary report = contextReport();
  HistoryReading earlier = readAs(validHistory(), report);
  ASSERT_EQ(earlier.state, HistoryState::Kept);
  EXPECT_EQ(earlier.format, 1);
  ASSERT_EQ(earlier.runs.size(), 2u);
  // A reference into `earlier`, valid only until `earlier` is moved into historyWithRun() below.
  // The checks that use it have to stay above that call.
  const HistoryTestCase& read = earlier.runs[1].testCases.at(0);
  EXPECT_EQ(read.fullName, "Drive::MotorTests.startStop");
  // Counts are kept as text in a run that was read, unlike the numbers in a report's summary.
  EXPECT_EQ(read.assertions, "3");
  ASSERT_TRUE(read.firstFailure.has_value());
  EXPECT_EQ(read.firstFailure->file, "a.cpp");
  EXPECT_EQ(read.firstFailure->line, "3");
  EXPECT_EQ(read.firstFailure->message, "m");

  // An empty model means that none was recorded. It differs from the recorded value "none", which
  // the summary of a test case without a model file carries.
  EXPECT_EQ(read.model, "");
  EXPECT_FALSE(read.leftModel.has_value());

  const std::string text = historyWithRun(std::move(earlier), report, "", "2026-12-18T10:00:00Z", "");
  // A run without test cases becomes a single empty element, and its empty reportTime is still
  // written. The new run has no restart or keptAs, because the earlier history was kept.
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ReportHistory format=\"2\" kind=\"rk_testcontext\" fullname=\"Drive::MotorTests\">\n"
            "  <Run time=\"2026-12-01T08:00:00Z\" reportTime=\"\"/>\n"
            "  <Run time=\"2026-12-02T08:00:00Z\" reportTime=\"\">\n"
            "    <TestCase fullname=\"Drive::MotorTests.startStop\" status=\"FAILED\" assertions=\"3\" failed=\"1\">\n"
            "      <FirstFailure file=\"a.cpp\" line=\"3\" message=\"m\"/>\n"
            "    </TestCase>\n"
            "  </Run>\n"
            "  <Run time=\"2026-12-18T10:00:00Z\" reportTime=\"Friday, December 18, 2026 10:00:00\">\n"
            "    <TestCase fullname=\"Drive::MotorTests.startStop\" status=\"FAILED\" assertions=\"3\" failed=\"2\" model=\"sd\">\n"
            "      <FirstFailure file=\"MotorTests.cpp\" line=\"14\" message=\"speed FAILED\"/>\n"
            "    </TestCase>\n"
            "    <TestCase fullname=\"Drive::MotorTests.ramp\xC3\xA9\" status=\"PASSED\" assertions=\"1\" failed=\"0\" model=\"code\"/>\n"
            "  </Run>\n"
            "</ReportHistory>\n");
  const HistoryReading again = readAs(text, report);
  ASSERT_EQ(again.state, HistoryState::Kept);
  EXPECT_EQ(again.format, kHistoryFormat);
  ASSERT_EQ(again.runs.size(), 3u);
  // The rewritten file mixes old and new runs under one format number: the run taken from format 1
  // still has no model, and the run added now has one. That is why the reader has to accept a
  // format 2 test case without a model.
  EXPECT_EQ(again.runs[1].testCases.at(0).model, "");
  EXPECT_EQ(again.runs[2].testCases.at(0).model, "sd");
  // Taken on in the present format, the runs go on as they were.
  const std::string::size_type runsEnd = text.rfind("</ReportHistory>");
  // `again` is const and used as a copy, since the writer takes its reading by value. Both texts
  // are compared only up to the closing root tag of the first, because the second has a further
  // run at that point.
  EXPECT_EQ(historyWithRun(HistoryReading(again), report, "", "2026-12-18T10:00:00Z", "").substr(0, runsEnd),
            text.substr(0, runsEnd));
  // Guards the two constants against being changed apart: the present format may not fall below
  // the oldest one that is still read.
  EXPECT_GE(kHistoryFormat, kOldestHistoryFormat);
}

// The history of a report's first run, byte for byte.
TEST(HistoryWithRun, RecordsEachTestCaseAsTheReportHoldsIt) {
  const ReportSummary report = contextReport("Fri 10:00");
  // A default HistoryReading stands for a report that had no history yet: its state is Missing, so
  // the first run records no reason for a restart.
  const std::string text = historyWithRun(HistoryReading{}, report, "", "2026-12-18T10:00:00Z", "");
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ReportHistory format=\"2\" kind=\"rk_testcontext\" fullname=\"Drive::MotorTests\">\n"
            "  <Run time=\"2026-12-18T10:00:00Z\" reportTime=\"Fri 10:00\">\n"
            "    <TestCase fullname=\"Drive::MotorTests.startStop\" status=\"FAILED\" assertions=\"3\" failed=\"2\" model=\"sd\">\n"
            "      <FirstFailure file=\"MotorTests.cpp\" line=\"14\" message=\"speed FAILED\"/>\n"
            "    </TestCase>\n"
            "    <TestCase fullname=\"Drive::MotorTests.ramp\xC3\xA9\" status=\"PASSED\" assertions=\"1\" failed=\"0\" model=\"code\"/>\n"
            "  </Run>\n"
            "</ReportHistory>\n");
  // What it writes, it takes on again.
  EXPECT_EQ(readAs(text, report).state, HistoryState::Kept);
}

// Where each test case's run left its model, byte for byte: an SD test's
// tokens and fragments, a chart test's places, and a test case that left
// none.
TEST(HistoryWithRun, RecordsWhereTheRunLeftEachModel) {
  // Covers the three test cases of leftModelReport(). Besides the order of elements and attributes
  // it fixes which values are omitted when empty, and that quotes in a value become &quot;.
  const ReportSummary report = leftModelReport();
  const std::string text = historyWithRun(HistoryReading{}, report, "", "2026-12-18T10:00:00Z", "");
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ReportHistory format=\"2\" kind=\"rk_testcontext\" fullname=\"Drive::MotorTests\">\n"
            "  <Run time=\"2026-12-18T10:00:00Z\" reportTime=\"Fri 10:00\">\n"
            "    <TestCase fullname=\"Drive::MotorTests.startStop\" status=\"ERROR\" assertions=\"6\" failed=\"0\" model=\"sd\" page=\"startStop.html\">\n"
            "      <LeftModel reason=\"rejected\" assertion=\"6\" unreported=\"4\" outerFragments=\"2\">\n"
            "        <Logged token=\"5\" statement=\"KVT_ASSERT_SD(...)\" file=\"MotorTests.cpp\" line=\"21\" message=\"Stop requested\"/>\n"
            "        <Accepted assertion=\"5\" token=\"3\"/>\n"
            "        <Within kind=\"loop\" label=\"speedSteps\" round=\"2\"/>\n"
            "        <Within kind=\"alt\" label=\"\"/>\n"
            "        <Allowed token=\"4\" msgId=\"evSpeedReached\" message=\"Speed reached\"/>\n"
            "        <Allowed token=\"7\"/>\n"
            "        <More count=\"0\"/>\n"
            "      </LeftModel>\n"
            "    </TestCase>\n"
            "    <TestCase fullname=\"Drive::MotorTests.overload\" status=\"FAILED\" assertions=\"2\" failed=\"1\" model=\"statechart\">\n"
            "      <FirstFailure file=\"MotorTests.cpp\" line=\"40\" message=\"power is cut\"/>\n"
            "      <LeftModel reason=\"unreachable\" assertion=\"2\" unreported=\"1\">\n"
            "        <Logged statement=\"KVT_ASSERT_TRUE(&quot;powercut&quot;,...)\" file=\"MotorTests.cpp\" line=\"40\" message=\"power is cut\"/>\n"
            "        <Accepted assertion=\"1\" statement=\"KVT_ASSERT_TRUE(...)\"/>\n"
            "        <At element=\"{2C8D...}\" name=\"Running\" kind=\"state\"/>\n"
            "        <Allowed element=\"{9E4A...}\" name=\"evOverload\" kind=\"transition\" action=\"motor.injectCurrent(12.5);KVT_ASSERT_TRUE(...)\"/>\n"
            "        <More count=\"3\"/>\n"
            "      </LeftModel>\n"
            "    </TestCase>\n"
            "    <TestCase fullname=\"Drive::MotorTests.idle\" status=\"UNDEFINED\" assertions=\"0\" failed=\"0\" model=\"none\"/>\n"
            "  </Run>\n"
            "</ReportHistory>\n");
}

// Read back, every value is the one the summary held, and a later run
// writes the run on byte for byte.
TEST(ReadHistory, GivesBackWhereTheRunLeftEachModel) {
  ReportSummary report = leftModelReport();
  // Values with the characters XML gives a meaning.
  report.testCases[0].leftModel->logged->message = "a < b & \"c\"\n\td";
  // Brackets, an ampersand and single quotes in a fragment's label, while the action below has a
  // "<" and double quotes. Each value sits in a different element, so escaping is checked for more
  // than the logged message.
  report.testCases[0].leftModel->within[0].label = "[x] & 'y'";
  report.testCases[1].leftModel->allowed[0].place.action = "if (a<b) {x=\"1\";}";
  const std::string text = historyWithRun(HistoryReading{}, report, "", "2026-12-18T10:00:00Z", "");
  HistoryReading reading = readAs(text, report);
  ASSERT_EQ(reading.state, HistoryState::Kept);
  ASSERT_EQ(reading.runs.size(), 1u);
  // Refers into `reading`, which is moved into the next call further down; the loop over it has to
  // come first.
  const std::vector<HistoryTestCase>& read = reading.runs[0].testCases;
  // An ASSERT and not an EXPECT, because the loop uses one index for both lists.
  ASSERT_EQ(read.size(), report.testCases.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(report.testCases[i].fullName);
    EXPECT_EQ(read[i].model, report.testCases[i].model);
    EXPECT_EQ(describe(read[i].leftModel), describe(report.testCases[i].leftModel));
  }

  report.time = "Sat 10:00";
  const std::string next = historyWithRun(std::move(reading), report, "", "2026-12-19T10:00:00Z", "");
  // The first text holds one run, so from its "<Run" to the closing root tag is that run alone.
  // The second text has the same head, so its first run starts at the same offset, and the same
  // length cut from there must give the same bytes.
  const std::string::size_type firstRun = text.find("  <Run ");
  const std::string::size_type end = text.find("</ReportHistory>");
  EXPECT_EQ(next.substr(firstRun, end - firstRun), text.substr(firstRun, end - firstRun));
}

// A model kind or a LeftModel that the reading would not take on is not
// recorded: the next run would set the whole history aside for it.
TEST(HistoryWithRun, RecordsNoModelValuesItWouldNotTakeOnAgain) {
  // Damages each test case in another way: an unknown model kind and reason in the first, too many
  // allowed steps in the second, a round that is no number in the third. The rest of the summary
  // stays valid and has to be recorded.
  ReportSummary report = leftModelReport();
  report.testCases[0].model = "uml";
  report.testCases[0].leftModel->reason = "lost";
  // One more than the twenty the reader accepts, all copies of the first. The writer drops the
  // LeftModel as a whole and does not shorten the list.
  report.testCases[1].leftModel->allowed.resize(21, report.testCases[1].leftModel->allowed[0]);
  report.testCases[2].leftModel = sdLeftModel();
  report.testCases[2].leftModel->within[0].round = "second";
  const std::string text = historyWithRun(HistoryReading{}, report, "", "2026-12-18T10:00:00Z", "");
  const std::vector<HistoryRun> runs = runsOf(text, report);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].testCases.size(), 3u);
  // The unknown kind is dropped, while the second test case keeps its "statechart": a LeftModel
  // that cannot be recorded does not take the model kind with it.
  EXPECT_EQ(runs[0].testCases[0].model, "");
  EXPECT_EQ(runs[0].testCases[1].model, "statechart");
  for (const HistoryTestCase& testCase : runs[0].testCases) EXPECT_FALSE(testCase.leftModel) << testCase.fullName;
  // The first failure stays where there was one.
  EXPECT_TRUE(runs[0].testCases[1].firstFailure.has_value());
}

TEST(HistoryWithRun, RecordsWhereThePagesOfTheRunAre) {
  ReportSummary report = contextReport("Fri 10:00");
  // The second test case's page was not written; an address the program
  // could not have made is not recorded.
  report.testCases[0].page = "start%23Stop.html";
  const std::string text = historyWithRun(HistoryReading{}, report, "javascript:x.html", "2026-12-18T10:00:00Z", "");
  EXPECT_EQ(text.find("contextPage"), std::string::npos);
  EXPECT_NE(text.find(" page=\"start%23Stop.html\""), std::string::npos);
  // The search starts one character past the beginning of the first address, so it finds only a
  // second page attribute. There must be none, as the other test case has no page.
  EXPECT_EQ(text.find(" page=\"", text.find("start%23Stop.html") + 1), std::string::npos);

  // Read again, the addresses stay with their run, and a test case report's
  // run names its test context's page.
  HistoryReading earlier = readAs(text, report);
  ASSERT_EQ(earlier.state, HistoryState::Kept);
  ASSERT_EQ(earlier.runs.size(), 1u);
  EXPECT_EQ(earlier.runs[0].testCases[0].page, "start%23Stop.html");
  EXPECT_EQ(earlier.runs[0].testCases[1].page, "");
  // Clears the page before the second run, so that an address found there could only have leaked
  // in from the earlier run.
  report.testCases[0].page.clear();
  const std::string next =
      historyWithRun(std::move(earlier), report, "../Motor%20Tests.html", "2026-12-18T11:00:00Z", "");
  const HistoryReading both = readAs(next, report);
  ASSERT_EQ(both.runs.size(), 2u);
  // Each run keeps its own addresses: the first still has its page and no contextPage, and the
  // second has it the other way round.
  EXPECT_EQ(both.runs[0].testCases[0].page, "start%23Stop.html");
  EXPECT_EQ(both.runs[0].contextPage, "");
  EXPECT_EQ(both.runs[1].contextPage, "../Motor%20Tests.html");
  EXPECT_EQ(both.runs[1].testCases[0].page, "");
}

TEST(HistoryWithRun, CarriesEveryCharacterOfAValueFromRunToRun) {
  // The tab, newline and carriage return matter most here: an XML parser turns raw ones in an
  // attribute into spaces, so they survive only as character references. The literal "&amp;" and
  // "&#38;" at the end must have their own ampersands escaped, or they would come back as a bare
  // "&".
  const std::string message = "a & b < c > d \"e\" 'f' \t\n\r g \xE2\x82\xAC &amp; &#38;";
  ReportSummary report = contextReport();
  report.testCases[0].firstFailure->message = message;
  std::string text = historyWithRun(HistoryReading{}, report, "", "2026-12-18T10:00:00Z", "");
  // Each round reads the text and writes it again with one more run. After the first write and
  // three rounds there are 4 runs, and the oldest message has been written four times, so an error
  // in escaping that grows with each pass would show.
  for (int run = 0; run < 3; ++run) {
    text = historyWithRun(readAs(text, report), report, "", "2026-12-18T10:00:00Z", "");
  }
  const HistoryReading reading = readAs(text, report);
  ASSERT_EQ(reading.runs.size(), 4u);
  for (const HistoryRun& run : reading.runs) {
    ASSERT_TRUE(run.testCases.at(0).firstFailure.has_value());
    EXPECT_EQ(run.testCases[0].firstFailure->message, message);
  }
}

TEST(HistoryWithRun, KeepsTheLastTwentyRunsInTimeOrder) {
  const ReportSummary report = contextReport();
  std::string text;
  // Starts without a history, so day 1 has to see the state Missing and each later day Kept. The
  // 25 runs are five more than are kept.
  for (int day = 1; day <= 25; ++day) {
    HistoryReading earlier = text.empty() ? HistoryReading{} : readAs(text, report);
    ASSERT_EQ(earlier.state, text.empty() ? HistoryState::Missing : HistoryState::Kept) << day;
    // The time text has 20 characters plus the terminating zero, which fits well within 32.
    char time[32];
    std::snprintf(time, sizeof time, "2026-12-%02dT08:00:00Z", day);
    text = historyWithRun(std::move(earlier), report, "", time, "");
  }
  const std::vector<HistoryRun> runs = runsOf(text, report);
  ASSERT_EQ(runs.size(), kHistoryRuns);
  // Of days 1 to 25 the last twenty remain: 25 - 20 = 5 are dropped from the front, so the oldest
  // one left is day 6.
  EXPECT_EQ(runs.front().time, "2026-12-06T08:00:00Z");
  EXPECT_EQ(runs.back().time, "2026-12-25T08:00:00Z");

  // A clock set back gives the new run the last run's time, not a history
  // out of order.
  text = historyWithRun(readAs(text, report), report, "", "2026-01-01T00:00:00Z", "");
  // The new run asked for a time in January but carries the time of day 25. Written as given, it
  // would put the runs out of order, and the next reading would refuse the whole history.
  EXPECT_EQ(runsOf(text, report).back().time, "2026-12-25T08:00:00Z");
}

TEST(HistoryWithRun, BeginsAnewAfterAHistoryThatWasSetAside) {
  const ReportSummary report = contextReport();
  // The four states that make the program set a history aside. Missing and Kept are left out, as
  // neither gives a reason to restart.
  for (HistoryState state : {HistoryState::Unreadable, HistoryState::Foreign, HistoryState::Newer,
                             HistoryState::Inconsistent}) {
    HistoryReading earlier;
    // Only the state is set and the runs stay empty, which is what the reader returns for a
    // history it refuses.
    earlier.state = state;
    const std::string text =
        historyWithRun(std::move(earlier), report, "", "2026-12-18T10:00:00Z", "MotorTests.xml.x");
    const std::vector<HistoryRun> runs = runsOf(text, report);
    ASSERT_EQ(runs.size(), 1u);
    // The reason and the kept name pass through the written text and the reader, so this also
    // shows that the reader accepts each of these reasons.
    EXPECT_EQ(runs[0].restart, restartReason(state));
    EXPECT_EQ(runs[0].keptAs, "MotorTests.xml.x");
  }
}

TEST(HistoryPath, LiesInTheHistoryFolderBesideTheReport) {
  // The folder is joined with a backslash on every platform, while the split accepts both
  // separators and takes the last one.
  EXPECT_EQ(historyPath("out\\MotorTests.xml"), "out\\history\\MotorTests.xml");
  EXPECT_EQ(historyPath("C:\\a b\\out\\x.xml"), "C:\\a b\\out\\history\\x.xml");
  // Without a separator the whole argument is the file name, and the result is relative as well.
  EXPECT_EQ(historyPath("x.xml"), "history\\x.xml");
  // Named in UTF-8, as the report holds the name, so that the page finds it.
  EXPECT_EQ(historyPath("out\\Ger\xC3\xA4t.xml"), "out\\history\\Ger\xC3\xA4t.xml");
#ifndef _WIN32
  // The lone byte E4 is not valid UTF-8. The history's name gets the two-byte form C3 A4 of the
  // same letter, so it equals the result for the name that was in UTF-8 from the start.
  EXPECT_EQ(historyPath("out\\Ger\xE4t.xml"), "out\\history\\Ger\xC3\xA4t.xml");
  // The control character 1B becomes the replacement character, EF BF BD in UTF-8. The literals
  // are split before the "c" because a hex escape takes in as many hex digits as follow, and "c"
  // is one.
  EXPECT_EQ(historyPath("out\\t\x1B" "c.xml"), "out\\history\\t\xEF\xBF\xBD" "c.xml");
#endif
}

// Gives each test an empty output directory of its own and the paths for a report "MotorTests.xml"
// in it. The report file itself is never created: recordReportRun() needs only its path and the
// summary.
class RecordReportRun : public ::testing::Test {
 protected:
  std::string report() const { return test::ownForm(dir_.path() + "/out/MotorTests.xml"); }
  std::string history() const { return dir_.path() + "/out/history/MotorTests.xml"; }
  std::string folder() const { return dir_.path() + "/out/history"; }
  std::vector<std::string> historyFiles() const { return test::listTree(folder()); }
  // Makes only the output directory. The history folder is left out on purpose, as making it is
  // part of what is tested; a test that wants to place something in it first makes it itself.
  void SetUp() override { ASSERT_TRUE(makeDirectory(dir_.path() + "/out")); }

  test::ScopedTempDir dir_;
  ReportSummary summary_ = contextReport();
};

TEST_F(RecordReportRun, MakesTheFolderAndAddsARunEachTime) {
  for (int i = 1; i <= 3; ++i) {
    // The moments are one second apart, so the runs have rising times. ASSERT ends the test at the
    // first failed run, as the counts after it would mean nothing.
    ASSERT_EQ(recordReportRun(report(), summary_, "", 1766052000000 + i * 1000, false),
              HistoryForPage::ThisRun);
    std::string text;
    ASSERT_TRUE(readWholeFile(history(), text));
    EXPECT_EQ(runsOf(text, summary_).size(), static_cast<std::size_t>(i));
  }
  // The folder holds the history alone: nothing was set aside, and no temporary file of the
  // replacement was left behind.
  EXPECT_EQ(historyFiles(), std::vector<std::string>{"MotorTests.xml"});
}

TEST_F(RecordReportRun, SetsADamagedHistoryAsideAndKeepsEveryOne) {
  ASSERT_TRUE(makeDirectory(folder()));
  // Each round puts damage over the good history that the round before has written. The first two
  // are unreadable and compete for the same name, so the second one gets ".2"; the third is a
  // later format and gets a name of its own.
  for (const char* damage : {"<ReportHistory", "\x01\x02", "<ReportHistory format=\"7\"/>"}) {
    test::writeFile(history(), damage);
    ASSERT_EQ(recordReportRun(report(), summary_, "", 1766052000000, false),
              HistoryForPage::ThisRun);
  }
  EXPECT_EQ(historyFiles(),
            (std::vector<std::string>{"MotorTests.xml", "MotorTests.xml.newer",
                                      "MotorTests.xml.unreadable", "MotorTests.xml.unreadable.2"}));
  std::string kept;
  ASSERT_TRUE(readWholeFile(folder() + "/MotorTests.xml.unreadable.2", kept));
  // These are the bytes of the second round. The first file kept its name and was not written over
  // when that name was wanted again.
  EXPECT_EQ(kept, "\x01\x02");
  std::string text;
  ASSERT_TRUE(readWholeFile(history(), text));
  const std::vector<HistoryRun> runs = runsOf(text, summary_);
  // One run only, since the last round began anew as well. It names the third damaged file by its
  // file name alone, without the folder.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].restart, "newer");
  EXPECT_EQ(runs[0].keptAs, "MotorTests.xml.newer");
}

TEST_F(RecordReportRun, FailsQuietlyWhereNoHistoryCanBeWritten) {
  // A plain file under the folder's name makes historyFolderReady() give up without moving it. The
  // result is None and not Unchecked, because nothing can be read at a path that leads through a
  // plain file.
  test::writeFile(folder(), "a file where the folder would be");
  EXPECT_EQ(recordReportRun(report(), summary_, "", 1766052000000, false),
            HistoryForPage::None);
  ASSERT_TRUE(makeDirectory(dir_.path() + "/other"));
  ASSERT_TRUE(makeDirectory(dir_.path() + "/other/history"));
  // A folder where the history file would be is left alone.
  ASSERT_TRUE(makeDirectory(dir_.path() + "/other/history/MotorTests.xml"));
  EXPECT_EQ(recordReportRun(test::ownForm(dir_.path() + "/other/MotorTests.xml"), summary_, "",
                            1766052000000, false),
            HistoryForPage::None);
  // The trailing slash marks a folder in this listing. It is still there under its own name, with
  // no new file and no set-aside copy beside it.
  EXPECT_EQ(test::listTree(dir_.path() + "/other/history"),
            std::vector<std::string>{"MotorTests.xml/"});
}

// A first failure's message of `size` bytes in every test case of a context
// report of `count` test cases.
ReportSummary reportWithLongMessages(int count, std::size_t size) {
  ReportSummary report;
  report.kind = "rk_testcontext";
  report.fullName = "Drive::MotorTests";
  report.time = "Friday, December 18, 2026 10:00:00";
  for (int i = 0; i < count; ++i) {
    TestCaseSummary& testCase = report.testCases.emplace_back();
    testCase.fullName = "Drive::MotorTests.t" + std::to_string(i);
    testCase.status = "FAILED";
    testCase.assertions = 1;
    testCase.failed = 1;
    // Appends three characters that need escaping, so the written value is longer than `size`. The
    // letter changes with the test case, 'a' for 0 up to 'z' for 25 and 'a' again for 26, so that
    // values mixed up between neighbours would not pass as equal.
    testCase.firstFailure = FailureSite{"", "", std::string(size, static_cast<char>('a' + i % 26)) + "&<\""};
  }
  return report;
}

// Every history the program writes is taken on again, whatever its size:
// one of tens of megabytes, with values far longer than the parser takes
// by default.
TEST_F(RecordReportRun, TakesOnAgainALargeHistoryItWrote) {
  // 250 messages of 40,000 bytes make about 10 million bytes a run, so three runs come to about 30
  // million, above the 20 MiB (20,971,520 bytes) checked below.
  const ReportSummary large = reportWithLongMessages(250, 40000);
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(recordReportRun(report(), large, "", 1766052000000 + i, false),
              HistoryForPage::ThisRun);
  }
  std::string text;
  ASSERT_TRUE(readWholeFile(history(), text));
  EXPECT_GT(text.size(), 20u << 20);
  EXPECT_EQ(runsOf(text, large).size(), 3u);
  EXPECT_EQ(historyFiles(), std::vector<std::string>{"MotorTests.xml"});

  // One value of 12 MB, twice more.
  const ReportSummary longer = reportWithLongMessages(1, 12u << 20);
  // `longer` has the same kind and full name as `large`, so its runs join the same history. If the
  // parser refused the long value, the second of these calls would set the file aside and start
  // again with one run.
  ASSERT_EQ(recordReportRun(report(), longer, "", 1766052000010, false),
            HistoryForPage::ThisRun);
  ASSERT_EQ(recordReportRun(report(), longer, "", 1766052000020, false),
            HistoryForPage::ThisRun);
  ASSERT_TRUE(readWholeFile(history(), text));
  // Three runs from before and two more: all five still fit within the bound, and none was lost to
  // a restart.
  EXPECT_EQ(runsOf(text, longer).size(), 5u);
  EXPECT_EQ(historyFiles(), std::vector<std::string>{"MotorTests.xml"});
}

// The oldest runs give way so that the history stays within the bound the
// reading holds it to.
TEST(HistoryWithRun, KeepsWithinTheBoundByLeavingOutTheOldestRuns) {
  // The new run is tiny, so the size of the result depends on the earlier runs alone.
  const ReportSummary report = reportWithLongMessages(1, 1);
  HistoryReading earlier;
  // The reading is built by hand and marked as kept, so the writer gets runs that are together
  // larger than any file the reader would accept.
  earlier.state = HistoryState::Kept;
  for (int i = 0; i < 3; ++i) {
    HistoryRun& run = earlier.runs.emplace_back();
    run.time = "2026-12-0" + std::to_string(i + 1) + "T08:00:00Z";
    run.reportTime = "run " + std::to_string(i);
    HistoryTestCase& testCase = run.testCases.emplace_back();
    testCase.fullName = "Drive::MotorTests.t0";
    testCase.status = "FAILED";
    testCase.assertions = "1";
    testCase.failed = "1";
    // Three messages of a third of the bound each fill it almost by themselves, and the markup
    // around them pushes the total over. Leaving out one run brings it down to about two thirds,
    // so just the oldest has to go.
    testCase.firstFailure = FailureSite{"", "", std::string(kHistoryMaxBytes / 3, 'm')};
  }
  const std::string text = historyWithRun(std::move(earlier), report, "", "2026-12-09T08:00:00Z", "");
  EXPECT_LE(text.size(), kHistoryMaxBytes);
  const std::vector<HistoryRun> runs = runsOf(text, report);
  ASSERT_EQ(runs.size(), 3u);  // the two newest earlier runs and this one
  // The runs are labelled 0 to 2 from the oldest on; with "run 1" in front, it was run 0 that gave
  // way.
  EXPECT_EQ(runs[0].reportTime, "run 1");

  // A run that alone is larger than the bound is not written at all.
  const ReportSummary huge = reportWithLongMessages(1, kHistoryMaxBytes);
  // The message alone is as long as the bound, so with its markup the run cannot fit. The empty
  // result makes recordReportRun() skip the replacement and leave the place as it is.
  EXPECT_EQ(historyWithRun({}, huge, "", "2026-12-09T08:00:00Z", ""), "");
}

#ifndef _WIN32
// Whatever stands in a history's place that is no history file is set
// aside without being opened: a pipe would hold the run, a link to a
// device would be read without end, a link elsewhere would read and
// replace a file outside the folder.
TEST_F(RecordReportRun, SetsAsideWhatIsNoFileWithoutOpeningIt) {
  ASSERT_TRUE(makeDirectory(folder()));
  test::writeFile(dir_.path() + "/elsewhere/MotorTests.xml", validHistory());
  const struct {
    const char* what;
    // A std::function and not a plain function pointer, because the last of the three captures the
    // fixture to build its target path.
    std::function<int(const std::string&)> make;
  } cases[] = {
      {"a pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0600); }},
      {"a link to a device", [](const std::string& path) { return symlink("/dev/zero", path.c_str()); }},
      {"a link to a history elsewhere",
       [this](const std::string& path) {
         return symlink((dir_.path() + "/elsewhere/MotorTests.xml").c_str(), path.c_str());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the history written in the round before, as neither mkfifo() nor symlink() replaces a
    // name that exists. In the first round there is nothing to remove, and the result is ignored.
    removeFile(test::ownForm(history()));
    ASSERT_EQ(c.make(history()), 0);
    EXPECT_EQ(recordReportRun(report(), summary_, "", 1766052000000, false),
              HistoryForPage::ThisRun);
    // The new history is a regular file in the folder and not something written through the link
    // or into the pipe.
    EXPECT_EQ(entryKindOf(test::ownForm(history())), EntryKind::File);
    std::string text;
    ASSERT_TRUE(readWholeFile(history(), text));
    const std::vector<HistoryRun> runs = runsOf(text, summary_);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].restart, "unreadable");
    // What was kept is still the pipe or the link itself. It was renamed, not copied into a file,
    // which would have required opening it.
    EXPECT_NE(entryKindOf(test::ownForm(folder() + "/" + runs[0].keptAs)), EntryKind::File);
    removeFile(test::ownForm(folder() + "/" + runs[0].keptAs));
  }
  // The target of the third link holds the same bytes as before, so it was neither replaced nor
  // given a run, although it is a valid history of this very report.
  EXPECT_EQ(test::readFile(dir_.path() + "/elsewhere/MotorTests.xml"), validHistory());
  EXPECT_EQ(test::listTree(dir_.path() + "/elsewhere"), std::vector<std::string>{"MotorTests.xml"});
}

#endif

// A history larger than any the program writes is set aside unread.
TEST_F(RecordReportRun, SetsAsideAHistoryLargerThanTheBoundUnread) {
  ASSERT_TRUE(makeDirectory(folder()));
  test::writeFile(history(), validHistory());
  // Extends a valid history to one byte past the bound. feedFile() compares the size before it
  // reads anything, so the good beginning does not count and the state is Unreadable.
  std::filesystem::resize_file(history(), kHistoryMaxBytes + 1);
  EXPECT_EQ(recordReportRun(report(), summary_, "", 1766052000000, false),
            HistoryForPage::ThisRun);
  EXPECT_EQ(historyFiles(), (std::vector<std::string>{"MotorTests.xml", "MotorTests.xml.unreadable"}));
}

#ifndef _WIN32
// The folder is the program's own: a link in its place is not used.
TEST_F(RecordReportRun, SetsAsideALinkInThePlaceOfTheFolder) {
  test::writeFile(dir_.path() + "/elsewhere/MotorTests.xml", "another program's file");
  // The link points to a real folder holding a file with the very name of the history, so a
  // program that followed it would find and replace that file.
  ASSERT_EQ(symlink((dir_.path() + "/elsewhere").c_str(), folder().c_str()), 0);
  EXPECT_EQ(recordReportRun(report(), summary_, "", 1766052000000, false),
            HistoryForPage::ThisRun);
  // The link was renamed to "history.unused" and a real folder made under the old name, all within
  // the same call, so this run is already recorded in its proper place.
  EXPECT_EQ(entryKindOf(test::ownForm(folder())), EntryKind::Directory);
  EXPECT_EQ(entryKindOf(test::ownForm(folder() + ".unused")), EntryKind::Link);
  EXPECT_EQ(historyFiles(), std::vector<std::string>{"MotorTests.xml"});
  EXPECT_EQ(test::listTree(dir_.path() + "/elsewhere"), std::vector<std::string>{"MotorTests.xml"});
  EXPECT_EQ(test::readFile(dir_.path() + "/elsewhere/MotorTests.xml"), "another program's file");
}

#endif

TEST(IsHistoryDocument, TakesAWellFormedHistoryOfAnyReportWithoutADocumentType) {
  test::ScopedTempDir dir;
  // `taken` is the expected answer. The histories of another report and of a later format count as
  // well, because only the kind of document matters here, not whether it could be taken on.
  const struct {
    const char* what;
    std::string bytes;
    bool taken;
  } cases[] = {
      {"this report's", validHistory(), true},
      {"another report's", "<ReportHistory format=\"1\" kind=\"rk_testcase\" fullname=\"X.y\"/>", true},
      {"a later format", "<ReportHistory format=\"9\"/>", true},
      {"a document type",
       "<!DOCTYPE ReportHistory [<!ENTITY e SYSTEM \"/etc/hostname\">]><ReportHistory>&e;</ReportHistory>",
       false},
      {"an external document type", "<!DOCTYPE ReportHistory SYSTEM \"http://127.0.0.1:9/h.dtd\"><ReportHistory/>",
       false},
      {"another document", "<TestResult/>", false},
      {"cut short", "<ReportHistory format=\"1\"", false},
      {"cut short by its declared encoding",
       "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n<ReportHistory format=\"1\">\xCF\x65</ReportHistory>", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same file is written anew for each case, so the last one leaves it empty.
    test::writeFile(dir.file("h.xml"), c.bytes);
    EXPECT_EQ(isHistoryDocument(test::ownForm(dir.file("h.xml"))), c.taken);
  }
  EXPECT_FALSE(isHistoryDocument(test::ownForm(dir.file("none.xml"))));
#ifndef _WIN32
  ASSERT_EQ(symlink(dir.file("h.xml").c_str(), dir.file("link.xml").c_str()), 0);
  // The link was made first and its target gets a valid history only now. Read directly, that file
  // would be accepted, so a false answer can come only from the link in between.
  test::writeFile(dir.file("h.xml"), validHistory());
  EXPECT_FALSE(isHistoryDocument(test::ownForm(dir.file("link.xml"))));
#endif
}

}  // namespace
}  // namespace quallo
