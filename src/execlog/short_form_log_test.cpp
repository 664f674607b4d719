#include "execlog/short_form_log.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "execlog/assertion_sites.h"
#include "execlog/run_table.h"
#include "temp_dir.h"

namespace quallo {
namespace {

constexpr AssertionStatus kPassed = AssertionStatus::Passed;
constexpr AssertionStatus kFailed = AssertionStatus::Failed;

// Source file 4 holds a start at line 10, the worked example's assertion at
// line 120 and a finish at line 130; file 5 a start at line 5.
class ReadShortFormLog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string source;
    for (int line = 1; line <= 130; ++line) {
      if (line == 10) source += R"(  KVT_ASSERT_NAME("Starting test case", tc);)";
      if (line == 120) source += "  KVT_ASSERT(speed > 0);";
      if (line == 130) source += R"(  KVT_ASSERT_NAME("Finished test case", tc);)";
      source += "\n";
    }
    std::istringstream file4(source);
    sites.scan(4, file4);
    std::istringstream file5("\n\n\n\nKVT_ASSERT_NAME(\"Starting test case\", tc);\n");
    sites.scan(5, file5);
  }
  RunTable read(const std::string& log, const RunSelection& selection = RunSelection()) const {
    std::istringstream in(log);
    return readShortFormLog(in, sites, selection);
  }

  AssertionSites sites;
};

// The run of `testCaseNumber`, or nullptr when the table holds none.
const TestCaseRun* findRun(const RunTable& runs, int testCaseNumber) {
  auto found = runs.find(testCaseNumber);
  return found == runs.end() ? nullptr : &found->second;
}

// The test case numbers that have a run, ascending.
std::vector<int> numbersOf(const RunTable& runs) {
  std::vector<int> numbers;
  for (const auto& entry : runs) numbers.push_back(entry.first);
  return numbers;
}

TEST_F(ReadShortFormLog, GivesTheWorkedExample) {
  const RunTable runs = read("ASSERTION=4,10,1\nASSERTION=4,120,0 x\n");
  const TestCaseRun* run = findRun(runs, 1);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  const AssertionRecord& record = (*run)[1];
  EXPECT_EQ("KVT_ASSERT(speed > 0);", record.statement);
  EXPECT_EQ(kFailed, record.status);
  EXPECT_EQ("4", record.fileNumber);
  EXPECT_EQ("120", record.lineNumber);
  EXPECT_EQ("", record.message);
  EXPECT_EQ("KVT_ASSERT_NAME(\"Starting test case\", tc);", (*run)[0].statement);
}

TEST_F(ReadShortFormLog, FailsOnlyAValueThatReadsAsZero) {
  const struct {
    const char* valueField;
    AssertionStatus status;
  } cases[] = {
      {"0", kFailed},   {"abc", kFailed},  {"", kFailed},   {"0 7", kFailed},
      {"-0", kFailed},  {"-1", kPassed},   {"7", kPassed},  {"7x", kPassed},
      {"\t0", kFailed}, {"0\t5", kFailed}, {"00", kFailed},
      {" 3", kFailed},  // the blank ends an empty value before the 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.valueField);
    const RunTable runs =
        read(std::string("ASSERTION=4,10,1\nASSERTION=4,120,") + c.valueField + "\n");
    const TestCaseRun* run = findRun(runs, 1);
    ASSERT_NE(nullptr, run);
    ASSERT_EQ(2u, run->size());
    EXPECT_EQ(c.status, (*run)[1].status);
  }
}

TEST_F(ReadShortFormLog, KeepsTheNumberTextsAsWritten) {
  // 004 and 0120 look up file 4, line 120; what follows the first blank is ignored.
  const RunTable runs =
      read("ASSERTION=4,10,3\nASSERTION=004,0120,1 more,text,5\nASSERTION=+4, 120,2\n");
  const TestCaseRun* run = findRun(runs, 3);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(3u, run->size());
  EXPECT_EQ("004", (*run)[1].fileNumber);
  EXPECT_EQ("0120", (*run)[1].lineNumber);
  EXPECT_EQ(kPassed, (*run)[1].status);
  EXPECT_EQ("+4", (*run)[2].fileNumber);
  EXPECT_EQ(" 120", (*run)[2].lineNumber);
}

TEST_F(ReadShortFormLog, ReadsTheWholeRestForEveryMissingField) {
  // No comma: file, line and value are all read from "5", so this is the start
  // at file 5, line 5, of test case 5.
  const RunTable runs = read("ASSERTION=5\nASSERTION=4,120 0\n");
  const TestCaseRun* run = findRun(runs, 5);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  EXPECT_EQ("5", (*run)[0].fileNumber);
  EXPECT_EQ("5", (*run)[0].lineNumber);
  // "4,120 0": with no second comma the line number is the whole rest "120 0"
  // (read as 120), and the value is that rest up to its blank, 120: passed.
  EXPECT_EQ("4", (*run)[1].fileNumber);
  EXPECT_EQ("120 0", (*run)[1].lineNumber);
  EXPECT_EQ(kPassed, (*run)[1].status);
}

TEST_F(ReadShortFormLog, IgnoresLinesWhoseStatementIsUnknown) {
  const RunTable runs =
      read("ASSERTION=4,120,0\n"           // before any start
           "ASSERTION=4,10,1\n"            // start of 1
           "ASSERTION=4,11,2\n"            // no statement at line 11
           "ASSERTION=9,10,2\n"            // no file 9
           "ASSERTION=4,120,0\n"
           "ASSERTION=4,130,1\n"           // finish
           "ASSERTION=4,120,1\n"           // between runs
           "FULLASSERTION=4,10,6\n"        // the other form
           " ASSERTION=4,10,7\n"           // not at the first character
           "ASSERTION=6,10,8\n"            // a start that is not found opens nothing
           "ASSERTION=4,120,1\n");
  EXPECT_EQ((std::vector<int>{1}), numbersOf(runs));
  const TestCaseRun* run = findRun(runs, 1);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(3u, run->size());
  EXPECT_EQ("10", (*run)[0].lineNumber);
  EXPECT_EQ("120", (*run)[1].lineNumber);
  EXPECT_EQ("130", (*run)[2].lineNumber);
}

// The reader passes over the lines of a run that is not kept without looking
// further than the site: those lines must neither join the run before them
// nor open one.
TEST_F(ReadShortFormLog, KeepsOnlyTheSelectedRuns) {
  const std::string log =
      "ASSERTION=4,10,1\n"    // start of 1, not kept
      "ASSERTION=4,120,1\n"
      "ASSERTION=4,130,1\n"   // finish
      "ASSERTION=4,10,2\n"    // start of 2, kept
      "ASSERTION=4,120,0\n"
      "ASSERTION=4,10,3\n"    // start of 3, not kept, with no finish of 2 before it
      "ASSERTION=4,120,1\n"
      "ASSERTION=5,5,4\n"     // start of 4, kept; its file is another
      "ASSERTION=4,120,1\n"
      "ASSERTION=4,130,1\n";
  const RunTable runs = read(log, RunSelection({2, 4}));
  EXPECT_EQ((std::vector<int>{2, 4}), numbersOf(runs));
  const TestCaseRun* second = findRun(runs, 2);
  ASSERT_NE(nullptr, second);
  ASSERT_EQ(2u, second->size());
  EXPECT_EQ(kFailed, (*second)[1].status);
  const TestCaseRun* fourth = findRun(runs, 4);
  ASSERT_NE(nullptr, fourth);
  ASSERT_EQ(3u, fourth->size());
  EXPECT_EQ("5", (*fourth)[0].fileNumber);
  EXPECT_EQ("130", (*fourth)[2].lineNumber);

  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), numbersOf(read(log)));  // no selection keeps every run
}

TEST_F(ReadShortFormLog, ReadsAFileAndFailsOnlyWhenItCannotBeOpened) {
  test::ScopedTempDir dir;
  // The last line has no value field: its line number is the rest of the line.
  test::writeFile(dir.file("result.txt"), "ASSERTION=4,10,2\r\nASSERTION=4,120\r\n");
  const std::optional<RunTable> runs =
      readShortFormLogFile(dir.file("result.txt"), sites, RunSelection());
  ASSERT_TRUE(runs.has_value());
  const TestCaseRun* run = findRun(*runs, 2);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  EXPECT_EQ("120", (*run)[1].lineNumber);  // the carriage return is no part of the line
  EXPECT_EQ(kPassed, (*run)[1].status);
  EXPECT_FALSE(readShortFormLogFile(dir.file("missing.txt"), sites, RunSelection()).has_value());
  EXPECT_FALSE(readShortFormLogFile(dir.path(), sites, RunSelection()).has_value());
}

}  // namespace
}  // namespace quallo
