#include "execlog/short_form_log.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "execlog/assertion_sites.h"
#include "execlog/run_table.h"
#include "temp_dir.h"

namespace quallo {
namespace {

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
    collectAssertionSites(4, file4);
    std::istringstream file5("\n\n\n\nKVT_ASSERT_NAME(\"Starting test case\", tc);\n");
    collectAssertionSites(5, file5);
  }
  void TearDown() override {
    releaseTestRuns();
    releaseAssertionSites();
  }
  static void read(const std::string& log) {
    std::istringstream in(log);
    readShortFormLog(in);
  }
};

TEST_F(ReadShortFormLog, GivesTheWorkedExample) {
  read("ASSERTION=4,10,1\nASSERTION=4,120,0 x\n");
  const TestCaseRun* run = findTestRun(1);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  const AssertionRecord& record = (*run)[1];
  EXPECT_EQ("KVT_ASSERT(speed > 0);", record.statement);
  EXPECT_EQ("FAILED", record.status);
  EXPECT_EQ("4", record.fileNumber);
  EXPECT_EQ("120", record.lineNumber);
  EXPECT_EQ("", record.message);
  EXPECT_EQ("KVT_ASSERT_NAME(\"Starting test case\", tc);", (*run)[0].statement);
}

TEST_F(ReadShortFormLog, FailsOnlyAValueThatReadsAsZero) {
  const struct {
    const char* valueField;
    const char* status;
  } cases[] = {
      {"0", "FAILED"},   {"abc", "FAILED"}, {"", "FAILED"},    {"0 7", "FAILED"},
      {"-0", "FAILED"},  {"-1", "PASSED"},  {"7", "PASSED"},   {"7x", "PASSED"},
      {"\t0", "FAILED"}, {"0\t5", "FAILED"}, {"00", "FAILED"},
      {" 3", "FAILED"},  // the blank ends an empty value before the 3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.valueField);
    read(std::string("ASSERTION=4,10,1\nASSERTION=4,120,") + c.valueField + "\n");
    const TestCaseRun* run = findTestRun(1);
    ASSERT_NE(nullptr, run);
    ASSERT_EQ(2u, run->size());
    EXPECT_EQ(c.status, (*run)[1].status);
    releaseTestRuns();
  }
}

TEST_F(ReadShortFormLog, KeepsTheNumberTextsAsWritten) {
  // 004 and 0120 look up file 4, line 120; what follows the first blank is ignored.
  read("ASSERTION=4,10,3\nASSERTION=004,0120,1 more,text,5\nASSERTION=+4, 120,2\n");
  const TestCaseRun* run = findTestRun(3);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(3u, run->size());
  EXPECT_EQ("004", (*run)[1].fileNumber);
  EXPECT_EQ("0120", (*run)[1].lineNumber);
  EXPECT_EQ("PASSED", (*run)[1].status);
  EXPECT_EQ("+4", (*run)[2].fileNumber);
  EXPECT_EQ(" 120", (*run)[2].lineNumber);
}

TEST_F(ReadShortFormLog, ReadsTheWholeRestForEveryMissingField) {
  // No comma: file, line and value are all read from "5", so this is the start
  // at file 5, line 5, of test case 5.
  read("ASSERTION=5\nASSERTION=4,120 0\n");
  const TestCaseRun* run = findTestRun(5);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  EXPECT_EQ("5", (*run)[0].fileNumber);
  EXPECT_EQ("5", (*run)[0].lineNumber);
  // "4,120 0": with no second comma the line number is the whole rest "120 0"
  // (read as 120), and the value is that rest up to its blank, 120: passed.
  EXPECT_EQ("4", (*run)[1].fileNumber);
  EXPECT_EQ("120 0", (*run)[1].lineNumber);
  EXPECT_EQ("PASSED", (*run)[1].status);
}

TEST_F(ReadShortFormLog, IgnoresLinesWhoseStatementIsUnknown) {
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
  EXPECT_EQ((std::vector<int>{1}), testRunNumbers());
  const TestCaseRun* run = findTestRun(1);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(3u, run->size());
  EXPECT_EQ("10", (*run)[0].lineNumber);
  EXPECT_EQ("120", (*run)[1].lineNumber);
  EXPECT_EQ("130", (*run)[2].lineNumber);
}

TEST_F(ReadShortFormLog, ReadsAFileAndFailsOnlyWhenItCannotBeOpened) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("result.txt"), "ASSERTION=4,10,2\r\nASSERTION=4,120,1\r\n");
  EXPECT_TRUE(readShortFormLog(dir.file("result.txt")));
  const TestCaseRun* run = findTestRun(2);
  ASSERT_NE(nullptr, run);
  EXPECT_EQ(2u, run->size());
  EXPECT_FALSE(readShortFormLog(dir.file("missing.txt")));
}

}  // namespace
}  // namespace quallo
