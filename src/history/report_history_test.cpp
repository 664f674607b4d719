#include "history/report_history.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "report/xml_writer.h"
#include "temp_dir.h"

namespace quallo {
namespace {

// A context report of two test cases as the report writer makes it: an SD
// test that failed (its second assertion first) and a code test that passed.
ReportTree contextReport(const std::string& time = "Friday, December 18, 2026 10:00:00") {
  ReportTree root = newReportElement("TestResult");
  setAttribute(root.get(), "kind", "rk_testcontext");
  xmlNode* header = appendElement(root.get(), "ResultHeader");
  setAttribute(header, "name", "MotorTests");
  setAttribute(header, "fullname", "Drive::MotorTests");
  setAttribute(header, "time", time);
  xmlNode* context = appendElement(root.get(), "TestContextResult");
  xmlNode* sdTest = appendElement(context, "TestCaseResult");
  setAttribute(sdTest, "fullname", "Drive::MotorTests.startStop");
  setAttribute(sdTest, "status", "FAILED");
  xmlNode* sd = appendElement(sdTest, "ResultForSD");
  for (const char* status : {"PASSED", "FAILED", "FAILED"}) {
    xmlNode* assertion = appendElement(sd, "AssertionInfo");
    setAttribute(assertion, "status", status);
    setAttribute(assertion, "usermsg", std::string("speed ") + status);
    setAttribute(assertion, "filename", "MotorTests.cpp");
    setAttribute(assertion, "lnr", std::string(status) == "PASSED" ? "12" : "14");
  }
  appendElement(appendElement(sd, "SDSummaryInfo"), "SDResults");
  xmlNode* codeTest = appendElement(context, "TestCaseResult");
  setAttribute(codeTest, "fullname", "Drive::MotorTests.ramp\xC3\xA9");
  setAttribute(codeTest, "status", "PASSED");
  xmlNode* assertion = appendElement(appendElement(codeTest, "ResultForCode"), "AssertionInfo");
  setAttribute(assertion, "name", "a < b");
  setAttribute(assertion, "status", "PASSED");
  return root;
}

// Each test case result of a report tree, counted.
std::vector<TestCaseTally> talliesOf(const xmlNode* report) {
  std::vector<TestCaseTally> tallies;
  const xmlNode* context = xmlLastElementChild(const_cast<xmlNode*>(report));
  for (const xmlNode* n = xmlFirstElementChild(const_cast<xmlNode*>(context)); n != nullptr;
       n = xmlNextElementSibling(const_cast<xmlNode*>(n))) {
    tallies.push_back(tallyTestCaseResult(n));
  }
  return tallies;
}

const char kHead[] =
    "<?xml version=\"1.0\"?>\n"
    "<ReportHistory format=\"1\" kind=\"rk_testcontext\" "
    "fullname=\"Drive::MotorTests\">";

std::string run(const std::string& time, const std::string& testCases = "") {
  return "<Run time=\"" + time + "\" reportTime=\"\">" + testCases + "</Run>";
}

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

struct HistoryCase {
  const char* what;
  std::string bytes;
  HistoryState state;
};

std::vector<HistoryCase> historyCases() {
  const std::string valid = validHistory();
  std::string manyRuns = kHead;
  for (int i = 0; i < 21; ++i) manyRuns += run("2026-12-01T08:00:00Z");
  manyRuns += "</ReportHistory>";
  std::string twentyRuns = kHead;
  for (int i = 0; i < 20; ++i) twentyRuns += run("2026-12-01T08:00:00Z");
  twentyRuns += "</ReportHistory>";
  const std::string testCase =
      "<TestCase fullname=\"x\" status=\"PASSED\" "
      "assertions=\"1\" failed=\"0\"/>";
  auto oneRun = [](const std::string& inside) {
    return std::string(kHead) + run("2026-12-01T08:00:00Z", inside) + "</ReportHistory>";
  };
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
      {"another root", "<TestResult kind=\"rk_testcontext\"/>", HistoryState::Foreign},
      {"without format",
       "<ReportHistory kind=\"rk_testcontext\" "
       "fullname=\"Drive::MotorTests\"/>",
       HistoryState::Foreign},
      {"a later format", "<ReportHistory format=\"2\" kind=\"rk_testcontext\"/>",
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
    cases.push_back({address, oneRun("<TestCase fullname=\"x\" status=\"PASSED\" assertions=\"1\" "
                                     "failed=\"0\" page=\"" + std::string(address) + "\"/>"),
                     HistoryState::Inconsistent});
    cases.push_back({address, std::string(kHead) + "<Run time=\"2026-12-01T08:00:00Z\" reportTime=\"\" "
                              "contextPage=\"" + address + "\"/></ReportHistory>",
                     HistoryState::Inconsistent});
  }
  return cases;
}

TEST(ReadHistory, TakesOnOnlyAHistoryOfThisReport) {
  const ReportTree report = contextReport();
  for (const HistoryCase& c : historyCases()) {
    const HistoryReading reading = readHistory(c.bytes, report.get());
    EXPECT_EQ(reading.state, c.state) << c.what;
    EXPECT_EQ(!reading.runs.empty(), c.state == HistoryState::Kept) << c.what;
  }
}

struct XmlDocumentDeleter {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentDeleter>;

// The history text parsed back, for XPath-free checks of its runs.
struct ParsedHistory {
  explicit ParsedHistory(const std::string& text)
      : document(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                               XML_PARSE_NOBLANKS | XML_PARSE_HUGE)) {}
  std::vector<xmlNode*> runs() const {
    std::vector<xmlNode*> result;
    for (xmlNode* n = xmlDocGetRootElement(document.get())->children; n != nullptr; n = n->next) {
      if (n->type == XML_ELEMENT_NODE) result.push_back(n);
    }
    return result;
  }
  XmlDocument document;
};

std::string value(const xmlNode* element, const char* name) {
  xmlChar* text = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
  if (text == nullptr) return "(none)";
  std::string result(reinterpret_cast<const char*>(text));
  xmlFree(text);
  return result;
}

std::vector<xmlNode*> elements(const xmlNode* parent) {
  std::vector<xmlNode*> result;
  for (xmlNode* n = parent->children; n != nullptr; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) result.push_back(n);
  }
  return result;
}

TEST(HistoryWithRun, RecordsEachTestCaseAsTheReportHoldsIt) {
  const ReportTree report = contextReport("Fri 10:00");
  const std::string text = historyWithRun(HistoryReading{}, report.get(), talliesOf(report.get()), {},
                                          "2026-12-18T10:00:00Z", "");
  ParsedHistory parsed(text);
  ASSERT_NE(parsed.document, nullptr) << text;
  const xmlNode* root = xmlDocGetRootElement(parsed.document.get());
  EXPECT_EQ(value(root, "format"), "1");
  EXPECT_EQ(value(root, "kind"), "rk_testcontext");
  EXPECT_EQ(value(root, "fullname"), "Drive::MotorTests");
  ASSERT_EQ(parsed.runs().size(), 1u);
  const xmlNode* run = parsed.runs()[0];
  EXPECT_EQ(value(run, "time"), "2026-12-18T10:00:00Z");
  EXPECT_EQ(value(run, "reportTime"), "Fri 10:00");
  EXPECT_EQ(value(run, "restart"), "(none)");  // a first run is no restart
  const std::vector<xmlNode*> testCases = elements(run);
  ASSERT_EQ(testCases.size(), 2u);
  EXPECT_EQ(value(testCases[0], "fullname"), "Drive::MotorTests.startStop");
  EXPECT_EQ(value(testCases[0], "status"), "FAILED");
  EXPECT_EQ(value(testCases[0], "assertions"), "3");
  EXPECT_EQ(value(testCases[0], "failed"), "2");
  ASSERT_EQ(elements(testCases[0]).size(), 1u);
  const xmlNode* first = elements(testCases[0])[0];
  EXPECT_EQ(value(first, "file"), "MotorTests.cpp");
  EXPECT_EQ(value(first, "line"), "14");
  EXPECT_EQ(value(first, "message"), "speed FAILED");
  // The name as the report holds it, in UTF-8 whatever the code page it came
  // in.
  const xmlNode* reported = xmlGetLastChild(xmlGetLastChild(report.get()));
  EXPECT_EQ(value(testCases[1], "fullname"), value(reported, "fullname"));
  EXPECT_EQ(value(testCases[1], "fullname").substr(0, 22), "Drive::MotorTests.ramp");
  EXPECT_EQ(value(testCases[1], "assertions"), "1");
  EXPECT_EQ(value(testCases[1], "failed"), "0");
  EXPECT_TRUE(elements(testCases[1]).empty());
  // What it writes, it takes on again.
  EXPECT_EQ(readHistory(text, report.get()).state, HistoryState::Kept);
}

TEST(HistoryWithRun, RecordsWhereThePagesOfTheRunAre) {
  const ReportTree report = contextReport("Fri 10:00");
  // The second test case's page was not written; an address the program
  // could not have made is not recorded.
  const std::string text =
      historyWithRun(HistoryReading{}, report.get(), talliesOf(report.get()),
                     RunPages{{"start%23Stop.html", ""}, "javascript:x.html"}, "2026-12-18T10:00:00Z", "");
  ParsedHistory parsed(text);
  ASSERT_NE(parsed.document, nullptr) << text;
  const xmlNode* run = parsed.runs()[0];
  EXPECT_EQ(value(run, "contextPage"), "(none)");
  EXPECT_EQ(value(elements(run)[0], "page"), "start%23Stop.html");
  EXPECT_EQ(value(elements(run)[1], "page"), "(none)");

  // Read again, the addresses stay with their run, and a test case report's
  // run names its test context's page.
  HistoryReading earlier = readHistory(text, report.get());
  ASSERT_EQ(earlier.state, HistoryState::Kept);
  ASSERT_EQ(earlier.runs.size(), 1u);
  EXPECT_EQ(earlier.runs[0].testCases[0].page, "start%23Stop.html");
  EXPECT_EQ(earlier.runs[0].testCases[1].page, "");
  const std::string next = historyWithRun(std::move(earlier), report.get(), talliesOf(report.get()),
                                          RunPages{{}, "../Motor%20Tests.html"},
                                          "2026-12-18T11:00:00Z", "");
  const HistoryReading both = readHistory(next, report.get());
  ASSERT_EQ(both.runs.size(), 2u);
  EXPECT_EQ(both.runs[0].testCases[0].page, "start%23Stop.html");
  EXPECT_EQ(both.runs[0].contextPage, "");
  EXPECT_EQ(both.runs[1].contextPage, "../Motor%20Tests.html");
  EXPECT_EQ(both.runs[1].testCases[0].page, "");
}

TEST(HistoryWithRun, CarriesEveryCharacterOfAValueFromRunToRun) {
  const std::string message = "a & b < c > d \"e\" 'f' \t\n\r g \xE2\x82\xAC &amp; &#38;";
  ReportTree report = contextReport();
  xmlNode* failing = xmlFirstElementChild(
      xmlFirstElementChild(xmlFirstElementChild(xmlLastElementChild(report.get()))));
  failing = xmlNextElementSibling(failing);  // the first failing assertion
  setUtf8Attribute(failing, "usermsg", message);
  std::string text = historyWithRun(HistoryReading{}, report.get(), talliesOf(report.get()), {},
                                    "2026-12-18T10:00:00Z", "");
  for (int run = 0; run < 3; ++run) {
    text = historyWithRun(readHistory(text, report.get()), report.get(), talliesOf(report.get()), {},
                          "2026-12-18T10:00:00Z", "");
  }
  const HistoryReading reading = readHistory(text, report.get());
  ASSERT_EQ(reading.runs.size(), 4u);
  for (const HistoryRun& run : reading.runs) {
    ASSERT_TRUE(run.testCases.at(0).hasFirstFailure);
    EXPECT_EQ(run.testCases[0].message, message);
  }
}

TEST(HistoryWithRun, KeepsTheLastTwentyRunsInTimeOrder) {
  const ReportTree report = contextReport();
  std::string text;
  for (int day = 1; day <= 25; ++day) {
    HistoryReading earlier = text.empty() ? HistoryReading{} : readHistory(text, report.get());
    ASSERT_EQ(earlier.state, text.empty() ? HistoryState::Missing : HistoryState::Kept) << day;
    char time[32];
    std::snprintf(time, sizeof time, "2026-12-%02dT08:00:00Z", day);
    text = historyWithRun(std::move(earlier), report.get(), talliesOf(report.get()), {}, time, "");
  }
  ParsedHistory parsed(text);
  const std::vector<xmlNode*> runs = parsed.runs();
  ASSERT_EQ(runs.size(), kHistoryRuns);
  EXPECT_EQ(value(runs.front(), "time"), "2026-12-06T08:00:00Z");
  EXPECT_EQ(value(runs.back(), "time"), "2026-12-25T08:00:00Z");

  // A clock set back gives the new run the last run's time, not a history
  // out of order.
  text = historyWithRun(readHistory(text, report.get()), report.get(), talliesOf(report.get()), {},
                        "2026-01-01T00:00:00Z", "");
  EXPECT_EQ(value(ParsedHistory(text).runs().back(), "time"), "2026-12-25T08:00:00Z");
  EXPECT_EQ(readHistory(text, report.get()).state, HistoryState::Kept);
}

TEST(HistoryWithRun, BeginsAnewAfterAHistoryThatWasSetAside) {
  const ReportTree report = contextReport();
  for (HistoryState state : {HistoryState::Unreadable, HistoryState::Foreign, HistoryState::Newer,
                             HistoryState::Inconsistent}) {
    HistoryReading earlier;
    earlier.state = state;
    const std::string text =
        historyWithRun(std::move(earlier), report.get(), talliesOf(report.get()), {},
                       "2026-12-18T10:00:00Z", "MotorTests.xml.x");
    ParsedHistory parsed(text);
    ASSERT_EQ(parsed.runs().size(), 1u);
    EXPECT_EQ(value(parsed.runs()[0], "restart"), restartReason(state));
    EXPECT_EQ(value(parsed.runs()[0], "keptAs"), "MotorTests.xml.x");
    EXPECT_EQ(readHistory(text, report.get()).state, HistoryState::Kept);
  }
}

TEST(HistoryPath, LiesInTheHistoryFolderBesideTheReport) {
  EXPECT_EQ(historyPath("out\\MotorTests.xml"), "out\\history\\MotorTests.xml");
  EXPECT_EQ(historyPath("C:\\a b\\out\\x.xml"), "C:\\a b\\out\\history\\x.xml");
  EXPECT_EQ(historyPath("x.xml"), "history\\x.xml");
  // Named in UTF-8, as the report holds the name, so that the page finds it.
  EXPECT_EQ(historyPath("out\\Ger\xC3\xA4t.xml"), "out\\history\\Ger\xC3\xA4t.xml");
#ifndef _WIN32
  EXPECT_EQ(historyPath("out\\Ger\xE4t.xml"), "out\\history\\Ger\xC3\xA4t.xml");
  EXPECT_EQ(historyPath("out\\t\x1B" "c.xml"), "out\\history\\t\xEF\xBF\xBD" "c.xml");
#endif
}

class RecordReportRun : public ::testing::Test {
 protected:
  std::string report() const { return test::ownForm(dir_.path() + "/out/MotorTests.xml"); }
  std::string history() const { return dir_.path() + "/out/history/MotorTests.xml"; }
  std::string folder() const { return dir_.path() + "/out/history"; }
  std::vector<std::string> historyFiles() const { return test::listTree(folder()); }
  void SetUp() override { ASSERT_TRUE(makeDirectory(dir_.path() + "/out")); }

  test::ScopedTempDir dir_;
  ReportTree tree_ = contextReport();
};

TEST_F(RecordReportRun, MakesTheFolderAndAddsARunEachTime) {
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(recordReportRun(report(), tree_.get(), talliesOf(tree_.get()), {}, 1766052000000 + i * 1000, false),
              HistoryForPage::ThisRun);
    std::string text;
    ASSERT_TRUE(readWholeFile(history(), text));
    EXPECT_EQ(ParsedHistory(text).runs().size(), static_cast<std::size_t>(i));
  }
  EXPECT_EQ(historyFiles(), std::vector<std::string>{"MotorTests.xml"});
}

TEST_F(RecordReportRun, SetsADamagedHistoryAsideAndKeepsEveryOne) {
  ASSERT_TRUE(makeDirectory(folder()));
  for (const char* damage : {"<ReportHistory", "\x01\x02", "<ReportHistory format=\"7\"/>"}) {
    test::writeFile(history(), damage);
    ASSERT_EQ(recordReportRun(report(), tree_.get(), talliesOf(tree_.get()), {}, 1766052000000, false),
              HistoryForPage::ThisRun);
  }
  EXPECT_EQ(historyFiles(),
            (std::vector<std::string>{"MotorTests.xml", "MotorTests.xml.newer",
                                      "MotorTests.xml.unreadable", "MotorTests.xml.unreadable.2"}));
  std::string kept;
  ASSERT_TRUE(readWholeFile(folder() + "/MotorTests.xml.unreadable.2", kept));
  EXPECT_EQ(kept, "\x01\x02");
  std::string text;
  ASSERT_TRUE(readWholeFile(history(), text));
  const ParsedHistory parsed(text);
  const std::vector<xmlNode*> runs = parsed.runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(value(runs[0], "restart"), "newer");
  EXPECT_EQ(value(runs[0], "keptAs"), "MotorTests.xml.newer");
}

TEST_F(RecordReportRun, FailsQuietlyWhereNoHistoryCanBeWritten) {
  test::writeFile(folder(), "a file where the folder would be");
  EXPECT_EQ(recordReportRun(report(), tree_.get(), talliesOf(tree_.get()), {}, 1766052000000, false),
            HistoryForPage::None);
  ASSERT_TRUE(makeDirectory(dir_.path() + "/other"));
  ASSERT_TRUE(makeDirectory(dir_.path() + "/other/history"));
  // A folder where the history file would be is left alone.
  ASSERT_TRUE(makeDirectory(dir_.path() + "/other/history/MotorTests.xml"));
  EXPECT_EQ(recordReportRun(test::ownForm(dir_.path() + "/other/MotorTests.xml"), tree_.get(),
                            talliesOf(tree_.get()), {}, 1766052000000, false),
            HistoryForPage::None);
  EXPECT_EQ(test::listTree(dir_.path() + "/other/history"),
            std::vector<std::string>{"MotorTests.xml/"});
}

// A first failure's message of `size` bytes in every test case of a context
// report of `count` test cases.
ReportTree reportWithLongMessages(int count, std::size_t size) {
  ReportTree root = newReportElement("TestResult");
  setAttribute(root.get(), "kind", "rk_testcontext");
  xmlNode* header = appendElement(root.get(), "ResultHeader");
  setAttribute(header, "fullname", "Drive::MotorTests");
  setAttribute(header, "time", "Friday, December 18, 2026 10:00:00");
  xmlNode* context = appendElement(root.get(), "TestContextResult");
  for (int i = 0; i < count; ++i) {
    xmlNode* testCase = appendElement(context, "TestCaseResult");
    setAttribute(testCase, "fullname", "Drive::MotorTests.t" + std::to_string(i));
    setAttribute(testCase, "status", "FAILED");
    xmlNode* assertion = appendElement(appendElement(testCase, "ResultForCode"), "AssertionInfo");
    setAttribute(assertion, "name", std::string(size, static_cast<char>('a' + i % 26)) + "&<\"");
    setAttribute(assertion, "status", "FAILED");
  }
  return root;
}

// Every history the program writes is taken on again, whatever its size:
// one of tens of megabytes, with values far longer than the parser takes
// by default.
TEST_F(RecordReportRun, TakesOnAgainALargeHistoryItWrote) {
  const ReportTree large = reportWithLongMessages(250, 40000);
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(recordReportRun(report(), large.get(), talliesOf(large.get()), {}, 1766052000000 + i, false),
              HistoryForPage::ThisRun);
  }
  std::string text;
  ASSERT_TRUE(readWholeFile(history(), text));
  EXPECT_GT(text.size(), 20u << 20);
  EXPECT_EQ(ParsedHistory(text).runs().size(), 3u);
  EXPECT_EQ(historyFiles(), std::vector<std::string>{"MotorTests.xml"});

  // One value of 12 MB, twice more.
  const ReportTree longer = reportWithLongMessages(1, 12u << 20);
  ASSERT_EQ(recordReportRun(report(), longer.get(), talliesOf(longer.get()), {}, 1766052000010, false),
            HistoryForPage::ThisRun);
  ASSERT_EQ(recordReportRun(report(), longer.get(), talliesOf(longer.get()), {}, 1766052000020, false),
            HistoryForPage::ThisRun);
  ASSERT_TRUE(readWholeFile(history(), text));
  EXPECT_EQ(ParsedHistory(text).runs().size(), 5u);
  EXPECT_EQ(historyFiles(), std::vector<std::string>{"MotorTests.xml"});
}

// The oldest runs give way so that the history stays within the bound the
// reading holds it to.
TEST(HistoryWithRun, KeepsWithinTheBoundByLeavingOutTheOldestRuns) {
  const ReportTree tree = reportWithLongMessages(1, 1);
  HistoryReading earlier;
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
    testCase.hasFirstFailure = true;
    testCase.message = std::string(kHistoryMaxBytes / 3, 'm');
  }
  const std::string text =
      historyWithRun(std::move(earlier), tree.get(), talliesOf(tree.get()), {}, "2026-12-09T08:00:00Z", "");
  EXPECT_LE(text.size(), kHistoryMaxBytes);
  const ParsedHistory parsed(text);
  const std::vector<xmlNode*> runs = parsed.runs();
  ASSERT_EQ(runs.size(), 3u);  // the two newest earlier runs and this one
  EXPECT_EQ(value(runs[0], "reportTime"), "run 1");

  // A run that alone is larger than the bound is not written at all.
  const ReportTree huge = reportWithLongMessages(1, kHistoryMaxBytes);
  EXPECT_EQ(historyWithRun({}, huge.get(), talliesOf(huge.get()), {}, "2026-12-09T08:00:00Z", ""), "");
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
    removeFile(test::ownForm(history()));
    ASSERT_EQ(c.make(history()), 0);
    EXPECT_EQ(recordReportRun(report(), tree_.get(), talliesOf(tree_.get()), {}, 1766052000000, false),
              HistoryForPage::ThisRun);
    EXPECT_EQ(entryKindOf(test::ownForm(history())), EntryKind::File);
    std::string text;
    ASSERT_TRUE(readWholeFile(history(), text));
    const ParsedHistory parsed(text);
    ASSERT_EQ(parsed.runs().size(), 1u);
    EXPECT_EQ(value(parsed.runs()[0], "restart"), "unreadable");
    EXPECT_NE(entryKindOf(test::ownForm(folder() + "/" + value(parsed.runs()[0], "keptAs"))), EntryKind::File);
    removeFile(test::ownForm(folder() + "/" + value(parsed.runs()[0], "keptAs")));
  }
  EXPECT_EQ(test::readFile(dir_.path() + "/elsewhere/MotorTests.xml"), validHistory());
  EXPECT_EQ(test::listTree(dir_.path() + "/elsewhere"), std::vector<std::string>{"MotorTests.xml"});
}

#endif

// A history larger than any the program writes is set aside unread.
TEST_F(RecordReportRun, SetsAsideAHistoryLargerThanTheBoundUnread) {
  ASSERT_TRUE(makeDirectory(folder()));
  test::writeFile(history(), validHistory());
  std::filesystem::resize_file(history(), kHistoryMaxBytes + 1);
  EXPECT_EQ(recordReportRun(report(), tree_.get(), talliesOf(tree_.get()), {}, 1766052000000, false),
            HistoryForPage::ThisRun);
  EXPECT_EQ(historyFiles(), (std::vector<std::string>{"MotorTests.xml", "MotorTests.xml.unreadable"}));
}

#ifndef _WIN32
// The folder is the program's own: a link in its place is not used.
TEST_F(RecordReportRun, SetsAsideALinkInThePlaceOfTheFolder) {
  test::writeFile(dir_.path() + "/elsewhere/MotorTests.xml", "another program's file");
  ASSERT_EQ(symlink((dir_.path() + "/elsewhere").c_str(), folder().c_str()), 0);
  EXPECT_EQ(recordReportRun(report(), tree_.get(), talliesOf(tree_.get()), {}, 1766052000000, false),
            HistoryForPage::ThisRun);
  EXPECT_EQ(entryKindOf(test::ownForm(folder())), EntryKind::Directory);
  EXPECT_EQ(entryKindOf(test::ownForm(folder() + ".unused")), EntryKind::Link);
  EXPECT_EQ(historyFiles(), std::vector<std::string>{"MotorTests.xml"});
  EXPECT_EQ(test::listTree(dir_.path() + "/elsewhere"), std::vector<std::string>{"MotorTests.xml"});
  EXPECT_EQ(test::readFile(dir_.path() + "/elsewhere/MotorTests.xml"), "another program's file");
}

#endif

TEST(IsHistoryDocument, TakesAWellFormedHistoryOfAnyReportWithoutADocumentType) {
  test::ScopedTempDir dir;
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
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::writeFile(dir.file("h.xml"), c.bytes);
    EXPECT_EQ(isHistoryDocument(test::ownForm(dir.file("h.xml"))), c.taken);
  }
  EXPECT_FALSE(isHistoryDocument(test::ownForm(dir.file("none.xml"))));
#ifndef _WIN32
  ASSERT_EQ(symlink(dir.file("h.xml").c_str(), dir.file("link.xml").c_str()), 0);
  test::writeFile(dir.file("h.xml"), validHistory());
  EXPECT_FALSE(isHistoryDocument(test::ownForm(dir.file("link.xml"))));
#endif
}

}  // namespace
}  // namespace quallo
