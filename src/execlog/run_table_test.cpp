#include "execlog/run_table.h"

#include <climits>
#include <set>
#include <string>
#include <utility>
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
      // The last line of a log cut after the first argument still starts the run.
      {R"(KVT_ASSERT_NAME("Starting test case: Pkg::Ctx.sub.tc5", )", true, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(c.start, isTestCaseStart(c.statement));
    EXPECT_EQ(c.end, isTestCaseEnd(c.statement));
  }
}

constexpr AssertionStatus kPassed = AssertionStatus::Passed;
constexpr AssertionStatus kFailed = AssertionStatus::Failed;

// Feeds statements through one grouping as a reader would, each with its
// value, and keeps the line number text of each so records can be told apart.
class GroupAssertion : public ::testing::Test {
 protected:
  void feed(const std::vector<std::pair<std::string, int>>& lines,
            const RunSelection& selection = RunSelection()) {
    RunGrouping grouping(runs, selection);
    int lineNumber = 0;
    for (const auto& [statement, value] : lines) {
      grouping.add(statement, value, kPassed, "1", std::to_string(++lineNumber), "");
    }
  }
  // The line number texts of the records of `testCaseNumber`'s run.
  std::vector<std::string> linesOf(int testCaseNumber) const {
    std::vector<std::string> lines;
    auto run = runs.find(testCaseNumber);
    if (run != runs.end()) {
      for (const AssertionRecord& record : run->second) lines.push_back(record.lineNumber);
    }
    return lines;
  }
  // The test case numbers that have a run, ascending.
  std::vector<int> runNumbers() const {
    std::vector<int> numbers;
    for (const auto& entry : runs) numbers.push_back(entry.first);
    return numbers;
  }

  RunTable runs;
};

TEST_F(GroupAssertion, RecordsOnlyBetweenAStartAndItsFinish) {
  feed({{"KVT_ASSERT(before);", 1},  // 1: before the first start
        {kStart, 7},                 // 2
        {"KVT_ASSERT(a);", 0},       // 3
        {kFinish, 1},                // 4
        {"KVT_ASSERT(between);", 1}, // 5: between a finish and the next start
        {kStart, 0},                 // 6: test case number 0
        {"KVT_ASSERT(b);", 1}});     // 7: no finish comes
  EXPECT_EQ((std::vector<int>{0, 7}), runNumbers());
  EXPECT_EQ((std::vector<std::string>{"2", "3", "4"}), linesOf(7));
  EXPECT_EQ((std::vector<std::string>{"6", "7"}), linesOf(0));
  EXPECT_EQ(0u, runs.count(1));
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
  feed({{kStart, 1}, {"KVT_ASSERT(a);", 1},   // 1, 2: no finish, ended by the next start
        {kStart, 2}, {"KVT_ASSERT(b);", 1},   // 3, 4: not kept
        {kStart, 3}, {"KVT_ASSERT(c);", 1}, {kFinish, 1},
        {"KVT_ASSERT(after);", 1}},
       RunSelection({1, 3}));
  EXPECT_EQ((std::vector<int>{1, 3}), runNumbers());
  EXPECT_EQ((std::vector<std::string>{"1", "2"}), linesOf(1));
  EXPECT_EQ((std::vector<std::string>{"5", "6", "7"}), linesOf(3));
}

TEST(RunSelection, KeepsEveryRunOrThoseOfItsSet) {
  const RunSelection every;
  const RunSelection some({-2, 0, 3});
  const struct {
    int number;
    bool kept;
  } cases[] = {{-2, true}, {0, true}, {3, true}, {1, false}, {-3, false}, {INT_MAX, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_TRUE(every.keeps(c.number));
    EXPECT_EQ(c.kept, some.keeps(c.number));
  }
  // An empty set keeps nothing (a test case that the catalogue does not
  // hold): it is not the selection of every run.
  EXPECT_FALSE(RunSelection(std::set<int>()).keeps(0));
}

TEST_F(GroupAssertion, OpensAndClosesARunOnAStatementHoldingBothTexts) {
  feed({{R"(KVT_ASSERT("Starting test case, Finished test case");)", 5}, {"KVT_ASSERT(a);", 1}});
  EXPECT_EQ((std::vector<std::string>{"1"}), linesOf(5));
  EXPECT_EQ((std::vector<int>{5}), runNumbers());
}

TEST_F(GroupAssertion, KeepsTheFieldsOfTheRecordAsGiven) {
  const RunSelection every;
  RunGrouping grouping(runs, every);
  grouping.add(kStart, 4, kPassed, "", "0010", "go");
  grouping.add("KVT_ASSERT(x);", 0, kFailed, "12", "7", "msg, with commas");
  ASSERT_EQ(1u, runs.count(4));
  const TestCaseRun& run = runs.at(4);
  ASSERT_EQ(2u, run.size());
  const AssertionRecord& record = run[1];
  EXPECT_EQ("KVT_ASSERT(x);", record.statement);
  EXPECT_EQ(kFailed, record.status);
  EXPECT_EQ("12", record.fileNumber);
  EXPECT_EQ("7", record.lineNumber);
  EXPECT_EQ("msg, with commas", record.message);
  EXPECT_EQ("0010", run[0].lineNumber);
  EXPECT_EQ("go", run[0].message);
  EXPECT_EQ(kPassed, run[0].status);
}

TEST_F(GroupAssertion, TellsWhichLinesCanJoinARun) {
  const RunSelection onlyTwo({2});
  RunGrouping grouping(runs, onlyTwo);
  // No run current: only a statement that may start one counts.
  EXPECT_FALSE(grouping.hasCurrentRun());
  EXPECT_FALSE(grouping.mayJoin("KVT_ASSERT(a);"));
  EXPECT_FALSE(grouping.mayJoin(""));
  EXPECT_TRUE(grouping.mayJoin(kStart));
  EXPECT_TRUE(grouping.mayJoin(kFinish));  // harmless: the step makes nothing of it
  grouping.add(kStart, 2, kPassed, "1", "1", "");
  EXPECT_TRUE(grouping.hasCurrentRun());
  EXPECT_TRUE(grouping.mayJoin("KVT_ASSERT(a);"));
  EXPECT_TRUE(grouping.mayJoin(""));
  grouping.add(kFinish, 1, kPassed, "1", "2", "");
  EXPECT_FALSE(grouping.hasCurrentRun());
  EXPECT_FALSE(grouping.mayJoin("KVT_ASSERT(a);"));
  // The start of a run that is not kept ends the current one and opens none.
  grouping.add(kStart, 2, kPassed, "1", "3", "");
  ASSERT_TRUE(grouping.hasCurrentRun());
  grouping.add(kStart, 5, kPassed, "1", "4", "");
  EXPECT_FALSE(grouping.hasCurrentRun());
  EXPECT_FALSE(grouping.mayJoin("KVT_ASSERT(a);"));
}

TEST(ReportedRun, LendsARunAsItIsAndGivesUpTheRecordsOfOneHandedOver) {
  const TestCaseRun records = {{kStart, kPassed, "1", "1", ""},
                               {"KVT_ASSERT(a);", kFailed, "1", "2", "speed"},
                               {kFinish, kPassed, "1", "3", ""}};

  EXPECT_FALSE(ReportedRun().exists());

  ReportedRun lent(records);
  ASSERT_TRUE(lent.exists());
  EXPECT_EQ(&records, &lent.records());  // the table's own run, not a copy
  lent.release(1);
  EXPECT_EQ("KVT_ASSERT(a);", records[1].statement);  // a later report reads it again
  EXPECT_EQ("speed", lent.records()[1].message);

  TestCaseRun table = records;
  ReportedRun handedOver(std::move(table));
  ASSERT_TRUE(handedOver.exists());
  ASSERT_EQ(3u, handedOver.records().size());
  handedOver.release(1);
  EXPECT_EQ("", handedOver.records()[1].statement);
  EXPECT_EQ("", handedOver.records()[1].message);
  // Their memory goes too, not only their text: a long statement leaves no
  // capacity behind (an empty text holds no more than the few bytes that
  // stand inside the string object itself).
  TestCaseRun longRun = {{std::string(1000, 'a'), kPassed, "1", "1", std::string(1000, 'm')}};
  ReportedRun handedOverLong(std::move(longRun));
  handedOverLong.release(0);
  EXPECT_GT(100u, handedOverLong.records()[0].statement.capacity());
  EXPECT_GT(100u, handedOverLong.records()[0].message.capacity());
  EXPECT_EQ(kStart, handedOver.records()[0].statement);  // the others stay until reported
  EXPECT_EQ(kFinish, handedOver.records()[2].statement);
}

TEST(ReportText, IsTheLoggedMessageOrElseTheMessageOfTheCall) {
  AssertionCall call;
  call.callMessage = "from the statement";
  AssertionRecord record;
  EXPECT_EQ("from the statement", reportText(record, call));  // the short form logs none
  record.message = "as logged";
  EXPECT_EQ("as logged", reportText(record, call));
}

}  // namespace
}  // namespace quallo
