#include "execlog/run_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quallo {
namespace {

const char* const kStart = R"(KVT_ASSERT_NAME("Starting test case", tc);)";
const char* const kFinish = R"(KVT_ASSERT_NAME("Finished test case", tc);)";

TEST(IsTestCaseStart, LooksOnlyAtTheMessageOfAnAcceptedCall) {
  const struct {
    const char* statement;
    bool start;
    bool end;
  } cases[] = {
      {kStart, true, false},
      {kFinish, false, true},
      {R"(KVT_ASSERT_SD("tc", "go", "Starting test case 3");)", true, false},
      {R"(KVT_ASSERT("Starting test case / Finished test case");)", true, true},
      // Case-sensitive, and only the message text counts.
      {R"(KVT_ASSERT_NAME("starting test case", tc);)", false, false},
      {R"(KVT_ASSERT_EQUAL(x, "Starting test case");)", false, false},
      {R"(printf("Starting test case");)", false, false},
      {R"(KVT_ASSERT_SD("tc", "Finished test case");)", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(c.start, isTestCaseStart(c.statement));
    EXPECT_EQ(c.end, isTestCaseEnd(c.statement));
  }
}

// Feeds statements through the grouping step as a reader would, each with its
// value, and keeps the line number text of each so records can be told apart.
class GroupAssertion : public ::testing::Test {
 protected:
  void TearDown() override { releaseTestRuns(); }

  void feed(const std::vector<std::pair<std::string, int>>& lines) {
    RunGrouping grouping;
    int lineNumber = 0;
    for (const auto& [statement, value] : lines) {
      groupAssertion(grouping, statement, value, "PASSED", "1", std::to_string(++lineNumber), "");
    }
  }
  // The line number texts of the records of `testCaseNumber`'s run.
  static std::vector<std::string> linesOf(int testCaseNumber) {
    std::vector<std::string> lines;
    if (const TestCaseRun* run = findTestRun(testCaseNumber)) {
      for (const AssertionRecord& record : *run) lines.push_back(record.lineNumber);
    }
    return lines;
  }
};

TEST_F(GroupAssertion, RecordsOnlyBetweenAStartAndItsFinish) {
  feed({{"KVT_ASSERT(before);", 1},  // 1: before the first start
        {kStart, 7},                 // 2
        {"KVT_ASSERT(a);", 0},       // 3
        {kFinish, 1},                // 4
        {"KVT_ASSERT(between);", 1}, // 5: between a finish and the next start
        {kStart, 0},                 // 6: test case number 0
        {"KVT_ASSERT(b);", 1}});     // 7: no finish comes
  EXPECT_EQ((std::vector<int>{0, 7}), testRunNumbers());
  EXPECT_EQ((std::vector<std::string>{"2", "3", "4"}), linesOf(7));
  EXPECT_EQ((std::vector<std::string>{"6", "7"}), linesOf(0));
  EXPECT_EQ(nullptr, findTestRun(1));
}

TEST_F(GroupAssertion, KeepsTheLaterRunOfATestCaseStartedTwice) {
  feed({{kStart, 3}, {"KVT_ASSERT(a);", 1}, {kFinish, 1},
        {kStart, 3}, {"KVT_ASSERT(b);", 1}, {kFinish, 1}});
  EXPECT_EQ((std::vector<std::string>{"4", "5", "6"}), linesOf(3));
}

TEST_F(GroupAssertion, LetsAStartWithoutFinishEndAtTheNextStart) {
  feed({{kStart, 1}, {"KVT_ASSERT(a);", 1}, {kStart, 2}, {"KVT_ASSERT(b);", 1}, {kFinish, 1}});
  EXPECT_EQ((std::vector<std::string>{"1", "2"}), linesOf(1));
  EXPECT_EQ((std::vector<std::string>{"3", "4", "5"}), linesOf(2));
}

TEST_F(GroupAssertion, KeepsOnlyTheRunsAskedForAndEndsTheOthersAllTheSame) {
  keepOnlyRunsOf({1, 3});
  feed({{kStart, 1}, {"KVT_ASSERT(a);", 1},   // 1, 2: no finish, ended by the next start
        {kStart, 2}, {"KVT_ASSERT(b);", 1},   // 3, 4: not kept
        {kStart, 3}, {"KVT_ASSERT(c);", 1}, {kFinish, 1},
        {"KVT_ASSERT(after);", 1}});
  EXPECT_EQ((std::vector<int>{1, 3}), testRunNumbers());
  EXPECT_EQ((std::vector<std::string>{"1", "2"}), linesOf(1));
  EXPECT_EQ((std::vector<std::string>{"5", "6", "7"}), linesOf(3));

  releaseTestRuns();  // and every run is kept again
  feed({{kStart, 2}, {"KVT_ASSERT(b);", 1}});
  EXPECT_EQ((std::vector<std::string>{"1", "2"}), linesOf(2));
}

TEST_F(GroupAssertion, OpensAndClosesARunOnAStatementHoldingBothTexts) {
  feed({{R"(KVT_ASSERT("Starting test case, Finished test case");)", 5}, {"KVT_ASSERT(a);", 1}});
  EXPECT_EQ((std::vector<std::string>{"1"}), linesOf(5));
  EXPECT_EQ((std::vector<int>{5}), testRunNumbers());
}

TEST_F(GroupAssertion, KeepsTheFieldsOfTheRecordAsGiven) {
  RunGrouping grouping;
  groupAssertion(grouping, kStart, 4, "PASSED", "", "0010", "go");
  groupAssertion(grouping, "KVT_ASSERT(x);", 0, "FAILED", "12", "7", "msg, with commas");
  const TestCaseRun* run = findTestRun(4);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  const AssertionRecord& record = (*run)[1];
  EXPECT_EQ("KVT_ASSERT(x);", record.statement);
  EXPECT_EQ("FAILED", record.status);
  EXPECT_EQ("12", record.fileNumber);
  EXPECT_EQ("7", record.lineNumber);
  EXPECT_EQ("msg, with commas", record.message);
  EXPECT_EQ("0010", (*run)[0].lineNumber);

  releaseTestRuns();
  EXPECT_EQ(nullptr, findTestRun(4));
  EXPECT_TRUE(testRunNumbers().empty());
}

TEST_F(GroupAssertion, TellsWhichLinesCanJoinARun) {
  RunGrouping grouping;
  // No run current: only a statement that may start one counts.
  EXPECT_FALSE(mayJoinARun(grouping, "KVT_ASSERT(a);"));
  EXPECT_FALSE(mayJoinARun(grouping, ""));
  EXPECT_TRUE(mayJoinARun(grouping, kStart));
  EXPECT_TRUE(mayJoinARun(grouping, kFinish));  // harmless: the step makes nothing of it
  groupAssertion(grouping, kStart, 2, "PASSED", "1", "1", "");
  EXPECT_TRUE(mayJoinARun(grouping, "KVT_ASSERT(a);"));
  EXPECT_TRUE(mayJoinARun(grouping, ""));
  groupAssertion(grouping, kFinish, 1, "PASSED", "1", "2", "");
  EXPECT_FALSE(mayJoinARun(grouping, "KVT_ASSERT(a);"));
}

TEST_F(GroupAssertion, HandsARunOverToItsLastReader) {
  feed({{kStart, 4}, {"KVT_ASSERT(a);", 1}, {kFinish, 1}, {kStart, 5}, {kFinish, 1}});
  bool found = false;
  TestCaseRun run = takeTestRun(4, found);
  EXPECT_TRUE(found);
  ASSERT_EQ(3u, run.size());
  EXPECT_EQ("KVT_ASSERT(a);", run[1].statement);
  EXPECT_EQ(nullptr, findTestRun(4));  // gone from the table
  EXPECT_EQ((std::vector<int>{5}), testRunNumbers());

  run = takeTestRun(4, found);
  EXPECT_FALSE(found);
  EXPECT_TRUE(run.empty());
}

}  // namespace
}  // namespace quallo
