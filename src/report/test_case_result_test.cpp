/*
 * Checks the functions that cut up a report text, then the whole path from records and a model
 * text to the report. The larger tests build a run by hand, read a test description from a string,
 * let verifyTestCase() decide, and hand the verdict to appendTestCaseResult(). They then compare
 * the XML tree with the returned summary, often value against value, since both are meant to hold
 * the same text. Because the real verification takes part, a failure here can also come from
 * reading the model or from verifying the run.
 */
#include "report/test_case_result.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "report/xml_writer.h"

namespace quallo {
namespace {

// Exactly 36 characters long, as many as extractGuid() takes behind "GUID "; a longer value would
// be cut and the expectations would no longer match.
const std::string kGuid = "0a1b2c3d-0000-4000-8000-123456789abc";

TEST(ExtractFromReportText, CutsTheMessageAndItsMarkers) {
  // The members built by joining kGuid are std::string because they must own the joined text; a
  // const char* would point into a temporary that is gone before the loop runs.
  const struct {
    std::string text;
    const char* userMessage;
    const char* inr;
    std::string onr;
    std::string guid;
    const char* arbiterKind;
  } cases[] = {
      {"Msg1 - progress 2/5 - no:1,4 - GUID " + kGuid, "Msg1", "1", "4 - GUID " + kGuid,
       "GUID " + kGuid, ""},
      {"Msg2 - [Arbiter ASSERT: internal]", "Msg2", "", "", "", "internal"},
      {"Msg2 - [Arbiter ASSERT: external]", "Msg2", "", "", "", "external"},
      {"Msg2 - [Arbiter ASSERT: other]", "Msg2", "", "", "", "external"},
      {"plain message", "plain message", "", "", "", ""},
      {"- progress 1/2 first", "- progress 1/2 first", "", "", "", ""},  // a marker at 0 cuts nothing
      {"A - GUID short", "A", "", "", "GUID short", ""},
      {"B - no:7", "B", "7", "B - no:7", "", ""},  // no comma after "- no:"
      {"", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    // Names the failing row by its text, since the expectations below are shared by all rows.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.userMessage, extractUserMessage(c.text));
    // Filled beforehand so that rows expecting empty numbers prove that the function clears its
    // outputs and does not merely leave them alone.
    std::string inr = "preset";
    std::string onr = "preset";
    extractNumberPair(c.text, inr, onr);
    EXPECT_EQ(c.inr, inr);
    EXPECT_EQ(c.onr, onr);
    EXPECT_EQ(c.guid, extractGuid(c.text));
    EXPECT_EQ(c.arbiterKind, extractArbiterKind(c.text));
  }
  // The tail behind the GUID is not taken: 5 characters of "GUID " and 36 more make 41.
  EXPECT_EQ(41u, extractGuid("x - GUID " + kGuid + " tail").size());
}

// The value of attribute `name` of `element`; "(none)" when it has none.
std::string attribute(const xmlNode* element, const char* name) {
  // xmlGetProp() returns a copy that the caller has to free, so the value is moved into a string
  // first. The "(none)" keeps a missing attribute apart from one that is present but empty.
  xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return "(none)";
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// The first child element of `parent` named `name`, or nullptr.
const xmlNode* child(const xmlNode* parent, const char* name) {
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
    // Text and comment nodes are also children, so the node type is checked before the name.
    if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name))) {
      return node;
    }
  }
  return nullptr;
}

// Counts direct children only, not elements further down.
int childCount(const xmlNode* parent, const char* name) {
  int count = 0;
  for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name))) {
      ++count;
    }
  }
  return count;
}

// Shared by several tests. The part behind the dot, "tc1", is the name expected in the report, and
// "sdMain" comes back as the sdname of the SD summary.
const CatalogueEntry kEntry{1, "Pkg::Ctx.tc1", "sdMain"};

// Two SD assertions between the records that open and close the test case. The second one failed,
// lies in another source file and has no GUID in its message. Callers get a fresh run each time,
// which matters because reporting can empty the records.
TestCaseRun sdRun() {
  return {{R"(KVT_ASSERT_NAME("Starting test case: tc1");)", AssertionStatus::Passed, "1", "10", ""},
          {R"(KVT_ASSERT_SD("itsMotor", "evStart", "Motor started");)", AssertionStatus::Passed, "1", "12",
           "Motor started - progress 1/2 - no:1,2 - GUID " + kGuid},
          {R"(KVT_ASSERT_SD("itsMotor", "evJam", "Jammed");)", AssertionStatus::Failed, "2", "14",
           "Jammed - progress 2/2 - no:2,2"},
          {R"(KVT_ASSERT_NAME("Finished test case: tc1");)", AssertionStatus::Passed, "1", "16", ""}};
}

TEST(AppendTestCaseResult, WritesTheVerdictAndEachReportedAssertion) {
  // The model expects tokens 1 and 2 in this order, and the run logs progress 1/2 and 2/2. The
  // verification therefore succeeds, while the failed second assertion still makes the test case
  // FAILED; the test keeps these two answers apart.
  std::istringstream description("SD_TEST\n1\n2\n");
  TestCaseInputs inputs{kEntry, ReportedRun(sdRun()), readTestDescription(description),
                        {"spec_jpegs\\tc1.jpg", "result_jpegs\\tc1.jpg"}};
  // Verified before the report is built, because building it empties the records that the
  // verification reads.
  const Verdict verdict = verifyTestCase(inputs);
  // One path with a directory and one without, to cover both ways of splitting.
  const SourceFileTable sources = {{1, "C:/work/src/MotorTests.cpp"}, {2, "Jam.cpp"}};
  ReportTree root = newReportElement("TestResult");
  const TestCaseSummary summary = appendTestCaseResult(root.get(), inputs, verdict, sources);

  const xmlNode* result = child(root.get(), "TestCaseResult");
  ASSERT_NE(nullptr, result);
  // Summed up with the values the tree holds.
  EXPECT_EQ(attribute(result, "fullname"), summary.fullName);
  EXPECT_EQ(attribute(result, "status"), summary.status);
  EXPECT_EQ(2u, summary.assertions);
  EXPECT_EQ(1u, summary.failed);
  ASSERT_TRUE(summary.firstFailure.has_value());
  // The second AssertionInfo. Stepping with next works because the tree is built without text
  // nodes between the elements.
  const xmlNode* failed = child(child(result, "ResultForSD"), "AssertionInfo")->next;
  EXPECT_EQ(attribute(failed, "filename"), summary.firstFailure->file);
  EXPECT_EQ(attribute(failed, "lnr"), summary.firstFailure->line);
  EXPECT_EQ(attribute(failed, "usermsg"), summary.firstFailure->message);
  EXPECT_EQ("Jammed", summary.firstFailure->message);
  EXPECT_EQ("", summary.page);
  EXPECT_EQ("tc1", attribute(result, "name"));
  EXPECT_EQ("Pkg::Ctx.tc1", attribute(result, "fullname"));
  EXPECT_EQ("tt_SD", attribute(result, "testType"));
  EXPECT_EQ("FAILED", attribute(result, "status"));
  EXPECT_EQ("Result verification successful", attribute(result, "verificationResult"));
  const xmlNode* forSD = child(result, "ResultForSD");
  ASSERT_NE(nullptr, forSD);
  EXPECT_EQ("spec_jpegs\\tc1.jpg", attribute(child(child(forSD, "UsedSDs"), "UsedSD"), "img"));
  // Of the four records, the opening and the closing one do not appear in the report.
  ASSERT_EQ(2, childCount(forSD, "AssertionInfo"));
  const xmlNode* first = child(forSD, "AssertionInfo");
  EXPECT_EQ("itsMotor", attribute(first, "sdiname"));
  EXPECT_EQ("evStart", attribute(first, "msgid"));
  EXPECT_EQ("PASSED", attribute(first, "status"));
  EXPECT_EQ("Motor started", attribute(first, "usermsg"));
  EXPECT_EQ("C:/work/src", attribute(first, "dir"));
  EXPECT_EQ("MotorTests.cpp", attribute(first, "filename"));
  EXPECT_EQ("FAILED", attribute(first->next, "status"));
  EXPECT_EQ("Jam.cpp", attribute(first->next, "dir"));  // a path without "/" is both
  const xmlNode* sdResult = child(child(child(forSD, "SDSummaryInfo"), "SDResults"), "SDResult");
  ASSERT_NE(nullptr, sdResult);
  EXPECT_EQ("itsMotor", attribute(sdResult, "name"));
  EXPECT_EQ("sdMain", attribute(sdResult, "sdname"));
  EXPECT_EQ("FAILED", attribute(sdResult, "status"));
  EXPECT_EQ("50", attribute(sdResult, "coverage"));
  EXPECT_EQ("result_jpegs\\tc1.jpg", attribute(child(sdResult, "SDs"), "img"));

  // The run was handed over: its records are given up once reported.
  EXPECT_EQ("", inputs.run.records()[1].statement);
  // sdRun() gave this record a message, so finding it empty shows that it was released.
  EXPECT_EQ("", inputs.run.records()[2].message);
}

TEST(AppendTestCaseResult, ATestCaseWithoutARunIsAnErrorWithAnEmptyResultForCode) {
  // With neither a model file nor a recorded run, the walk is skipped altogether, yet the result
  // must still carry a status and a verification text.
  TestModel model;
  model.outcome = DescriptionOutcome::DescriptionFileMissing;
  TestCaseInputs inputs{kEntry, ReportedRun(), std::move(model), {}};
  ReportTree root = newReportElement("TestResult");
  // The verdict is a temporary that lives until the call returns, which is enough because the
  // summary keeps its own copies.
  appendTestCaseResult(root.get(), inputs, verifyTestCase(inputs), {});

  const xmlNode* result = child(root.get(), "TestCaseResult");
  ASSERT_NE(nullptr, result);
  EXPECT_EQ("tt_Code", attribute(result, "testType"));
  EXPECT_EQ("ERROR", attribute(result, "status"));
  EXPECT_EQ("Result verification switched off", attribute(result, "verificationResult"));
  const xmlNode* forCode = child(result, "ResultForCode");
  ASSERT_NE(nullptr, forCode);
  // The element is written but has no children at all, not even a text node.
  EXPECT_EQ(nullptr, forCode->children);
}

// The summary holds each text as the report does, in UTF-8 whatever the
// code page it came in: a code test's name and message in Windows-1252.
TEST(AppendTestCaseResult, SumsUpACodeTestInTheReportsOwnText) {
  // The byte E9 is an e with an acute accent in Windows-1252. In UTF-8 it becomes the two bytes C3
  // A9 that are expected below.
  const CatalogueEntry entry{1, "Pkg::Ctx.t\xE9st", ""};
  TestCaseRun run = {
      {R"(KVT_ASSERT_NAME("Starting test case: t\xE9st");)", AssertionStatus::Passed, "1", "10", ""},
      {R"(KVT_ASSERT(a > b);)", AssertionStatus::Passed, "1", "11", "a > b"},
      {R"(KVT_ASSERT(\xE4 == 1);)", AssertionStatus::Failed, "1", "12", "\xE4 == 1"},
      {R"(KVT_ASSERT(c);)", AssertionStatus::Failed, "1", "13", "c"},
      {R"(KVT_ASSERT_NAME("Finished test case: t\xE9st");)", AssertionStatus::Passed, "1", "14", ""}};
  std::istringstream description("CODE_TEST\n");
  TestCaseInputs inputs{entry, ReportedRun(std::move(run)), readTestDescription(description), {}};
  ReportTree root = newReportElement("TestResult");
  // The file name is cut out of the path first and then converted, so the summary holds only
  // "T\xC3\xBCr.cpp" without "src".
  const TestCaseSummary summary =
      appendTestCaseResult(root.get(), inputs, verifyTestCase(inputs), {{1, "src/T\xFCr.cpp"}});

  const xmlNode* result = child(root.get(), "TestCaseResult");
  ASSERT_NE(nullptr, result);
  EXPECT_EQ("Pkg::Ctx.t\xC3\xA9st", summary.fullName);
  EXPECT_EQ(attribute(result, "fullname"), summary.fullName);
  EXPECT_EQ("FAILED", summary.status);
  EXPECT_EQ(3u, summary.assertions);
  // Two assertions fail here, so the checks below also show that the second one, "c", does not
  // replace the first failure.
  EXPECT_EQ(2u, summary.failed);
  ASSERT_TRUE(summary.firstFailure.has_value());
  // The first AssertionInfo is the passed "a > b"; the one after it is the first failure.
  const xmlNode* failed = child(child(result, "ResultForCode"), "AssertionInfo")->next;
  EXPECT_EQ(attribute(failed, "name"), summary.firstFailure->message);
  EXPECT_EQ("\xC3\xA4 == 1", summary.firstFailure->message);
  EXPECT_EQ("T\xC3\xBCr.cpp", summary.firstFailure->file);
  EXPECT_EQ(attribute(failed, "lnr"), summary.firstFailure->line);
}

TEST(StatusText, NamesEachStatusAsTheReportDoes) {
  const struct {
    TestStatus status;
    const char* text;
  } cases[] = {{TestStatus::Undefined, "UNDEFINED"}, {TestStatus::Passed, "PASSED"},
               {TestStatus::Failed, "FAILED"},       {TestStatus::Error, "ERROR"},
               {TestStatus::NotTerminated, "ERROR"}};
  // Compares the characters, not the pointers, as EXPECT_EQ would do with two const char* values.
  for (const auto& c : cases) EXPECT_STREQ(c.text, statusText(c.status));
}

}  // namespace
}  // namespace quallo

namespace quallo {
namespace {

// Where the run left its model, summed up from the records as the report
// shows them, also where the run is handed over and gives its records up.
TEST(AppendTestCaseResult, SumsUpWhereTheRunLeftItsModel) {
  // Logs the tokens 1, 2 and 3 and then one plain assertion. The third SD assertion lies in
  // another source file, so a mix-up of records would show in the file name and line.
  TestCaseRun run = {
      {R"(KVT_ASSERT_NAME("Starting test case: tc1");)", AssertionStatus::Passed, "1", "10", ""},
      {R"(KVT_ASSERT_SD("itsMotor", "evStart", "Motor started");)", AssertionStatus::Passed, "1", "12",
       "Motor started - progress 1/3 - no:1,2"},
      {R"(KVT_ASSERT_SD("itsMotor", "evSpeed", "Speed reached");)", AssertionStatus::Passed, "1", "13",
       "Speed reached - progress 2/3 - no:1,2"},
      {R"(KVT_ASSERT_SD("itsMotor", "evStop", "Stop requested");)", AssertionStatus::Passed, "2", "21",
       "Stop requested - progress 3/3 - no:1,2"},
      {R"(KVT_ASSERT(motor.off());)", AssertionStatus::Passed, "1", "30", "motor.off()"},
      {R"(KVT_ASSERT_NAME("Finished test case: tc1");)", AssertionStatus::Passed, "1", "16", ""}};
  // A loop over 1 and 2, followed by 4 and then 3. After 1 and 2 the run may begin another round
  // with 1 or leave the loop for 4. It logs 3 instead, which is where it leaves the model.
  std::istringstream description(
      "SD_TEST\nLOOP_BEGIN(l)\nLOOP_OPERAND_BEGIN(l)\n1\n2\nLOOP_OPERAND_END(l)\nLOOP_END(l)\n4\n3\n");
  TestCaseInputs inputs{kEntry, ReportedRun(std::move(run)), readTestDescription(description), {}};
  const Verdict verdict = verifyTestCase(inputs);
  ReportTree root = newReportElement("TestResult");
  const TestCaseSummary summary =
      appendTestCaseResult(root.get(), inputs, verdict, {{1, "src/MotorTests.cpp"}, {2, "Stop.cpp"}});

  EXPECT_EQ("sd", summary.model);
  ASSERT_TRUE(summary.leftModel);
  const LeftModelSummary& left = *summary.leftModel;
  EXPECT_EQ("rejected", left.reason);
  EXPECT_EQ("3", left.assertion);
  EXPECT_EQ(1u, left.unreported);
  const xmlNode* refused = child(child(child(root.get(), "TestCaseResult"), "ResultForSD"), "AssertionInfo");
  // Two steps from the first AssertionInfo lead to the third, the refused one: it is still written
  // to the report, so its attributes can be compared with the summary.
  refused = refused->next->next;
  ASSERT_TRUE(left.logged);
  // Taken from "progress 3/3": the token is the number before the slash.
  EXPECT_EQ("3", left.logged->token);
  EXPECT_EQ(R"(KVT_ASSERT_SD("itsMotor", "evStop", "Stop requested");)", left.logged->statement);
  EXPECT_EQ(attribute(refused, "filename"), left.logged->file);
  EXPECT_EQ(attribute(refused, "lnr"), left.logged->line);
  EXPECT_EQ(attribute(refused, "usermsg"), left.logged->message);
  ASSERT_TRUE(left.accepted);
  EXPECT_EQ("2", left.accepted->assertion);
  EXPECT_EQ("2", left.accepted->token);
  ASSERT_EQ(1u, left.within.size());
  EXPECT_EQ("loop", left.within[0].kind);
  EXPECT_EQ("l", left.within[0].label);
  // Still the first round, since token 1 was not logged a second time.
  EXPECT_EQ("1", left.within[0].round);
  ASSERT_EQ(2u, left.allowed.size());
  // The start of the next round comes first, then the way out of the loop.
  EXPECT_EQ("1", left.allowed[0].token);
  // Token 1 was logged earlier in this run, so its message ID and message can be taken from that
  // record, although the records have been given up by now.
  EXPECT_EQ("evStart", left.allowed[0].msgId);
  EXPECT_EQ("Motor started", left.allowed[0].message);
  EXPECT_EQ("4", left.allowed[1].token);
  EXPECT_EQ("", left.allowed[1].msgId);  // never logged
  EXPECT_EQ(0u, left.more);
  // A chart element is given for chart tests only.
  EXPECT_FALSE(left.at);
}

TEST(AppendTestCaseResult, SumsUpWhereAChartRunStood) {
  // One assertion between the opening and the closing record, and the model does not know it.
  TestCaseRun run = {
      {R"(KVT_ASSERT_NAME("Starting test case: tc1");)", AssertionStatus::Passed, "1", "10", ""},
      {R"(KVT_ASSERT(door.isOpen());)", AssertionStatus::Passed, "1", "11", "door.isOpen()"},
      {R"(KVT_ASSERT_NAME("Finished test case: tc1");)", AssertionStatus::Passed, "1", "16", ""}};
  // A single state below ROOT whose entry action asserts door.isShut(), while the run logs
  // door.isOpen(). The state's name has a Windows-1252 byte, so the conversion of chart names is
  // checked too.
  std::istringstream description(
      "STATECHART_TEST\nSTATE_NAME:\nT\xFCr\nGUID:\n{G-1}\nPARENT_NAME:\nROOT\nPARENT_GUID:\nROOT\n"
      "STATE_ACTION_ENTRY:\nKVT_ASSERT(door.isShut());\n");
  TestCaseInputs inputs{kEntry, ReportedRun(std::move(run)), readTestDescription(description), {}};
  const Verdict verdict = verifyTestCase(inputs);
  ReportTree root = newReportElement("TestResult");
  const TestCaseSummary summary = appendTestCaseResult(root.get(), inputs, verdict, {{1, "Door.cpp"}});

  EXPECT_EQ("statechart", summary.model);
  ASSERT_TRUE(summary.leftModel);
  const LeftModelSummary& left = *summary.leftModel;
  EXPECT_EQ("unreachable", left.reason);
  EXPECT_EQ("1", left.assertion);
  ASSERT_TRUE(left.logged);
  // Chart tests have no progress tokens, so the statement identifies the assertion.
  EXPECT_EQ("", left.logged->token);
  EXPECT_EQ("KVT_ASSERT(door.isOpen());", left.logged->statement);
  // The whole report text, as for a code assertion, with no markers cut off.
  EXPECT_EQ("door.isOpen()", left.logged->message);
  EXPECT_EQ("Door.cpp", left.logged->file);
  EXPECT_EQ("11", left.logged->line);
  // The very first assertion was refused, so there is no accepted one before it.
  EXPECT_FALSE(left.accepted);
  ASSERT_TRUE(left.at);
  EXPECT_EQ("{G-1}", left.at->element);
  EXPECT_EQ("T\xC3\xBCr", left.at->name);  // in UTF-8, as the report would hold it
  EXPECT_EQ("state", left.at->kind);
  ASSERT_EQ(1u, left.allowed.size());
  // For charts an allowed step is described by its place and action; the token members are for SD
  // tests.
  EXPECT_EQ("{G-1}", left.allowed[0].place.element);
  EXPECT_EQ("KVT_ASSERT(door.isShut());", left.allowed[0].place.action);
}

}  // namespace
}  // namespace quallo
