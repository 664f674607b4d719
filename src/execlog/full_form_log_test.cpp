#include "execlog/full_form_log.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"
#include "temp_dir.h"

namespace quallo {
namespace {

const std::string kStartLine =
    R"(FULLASSERTION=..\src\drv.c,10,1,start-----KVT_ASSERT_NAME("Starting test case", tc);)";
const std::string kFinishLine =
    R"(FULLASSERTION=..\src\drv.c,11,1,finish-----KVT_ASSERT_NAME("Finished test case", tc);)";

constexpr AssertionStatus kPassed = AssertionStatus::Passed;
constexpr AssertionStatus kFailed = AssertionStatus::Failed;

// Reads logs against the source files of `sources`, which a test sets as the
// catalogue of its run would give them.
class ReadFullFormLog : public ::testing::Test {
 protected:
  RunTable read(const std::string& log, const RunSelection& selection = RunSelection()) const {
    std::istringstream in(log);
    return readFullFormLog(in, sources, selection);
  }

  SourceFileTable sources;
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

// The records of run 1 after the start record.
std::vector<AssertionRecord> recordsAfterStart(const RunTable& runs) {
  const TestCaseRun* run = findRun(runs, 1);
  if (run == nullptr || run->empty()) return {};
  return std::vector<AssertionRecord>(run->begin() + 1, run->end());
}

TEST_F(ReadFullFormLog, GivesTheWorkedExample) {
  sources = {{4, "C:/work/src/drv.c"}};
  const RunTable runs = read(
      kStartLine + "\n" +
      R"(FULLASSERTION=..\src\drv.c,120,1,motor running-----KVT_ASSERT(speed > 0);)" + "\n");
  std::vector<AssertionRecord> records = recordsAfterStart(runs);
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("KVT_ASSERT(speed > 0);", records[0].statement);
  EXPECT_EQ(kPassed, records[0].status);
  EXPECT_EQ("4", records[0].fileNumber);
  EXPECT_EQ("120", records[0].lineNumber);
  EXPECT_EQ("motor running", records[0].message);
}

TEST_F(ReadFullFormLog, FailsOnlyTheExactValueTextZero) {
  const struct {
    const char* valueText;
    AssertionStatus status;
  } cases[] = {
      {"0", kFailed},  {"00", kPassed}, {"", kPassed},    {" 0", kPassed},
      {"0 ", kPassed}, {"-1", kPassed}, {"abc", kPassed}, {"1", kPassed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.valueText);
    std::vector<AssertionRecord> records = recordsAfterStart(
        read(kStartLine + "\nFULLASSERTION=a.c,5," + c.valueText + ",m-----KVT_ASSERT(x);\n"));
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(c.status, records[0].status);
  }
}

TEST_F(ReadFullFormLog, SplitsOnlyAtTheFirstThreeCommasAndTheFirstMarker) {
  const RunTable runs = read(
      kStartLine + "\n" +
      "FULLASSERTION=a.c,5,1,GUID=1, progress=2/3-----KVT_ASSERT_EQUAL(a, b);-----KVT_ASSERT\n" +
      "FULLASSERTION=a.c,6,0,no marker, at all\n" +
      "FULLASSERTION=a.c,7,1,----KVT_ASSERT(four dashes);-----KVT_ASSERT(x);\n" +
      "FULLASSERTION=no separators at all\n" +
      "ASSERTION=1,2,0\n"              // the other form
      " FULLASSERTION=a.c,8,0,m\n" +   // not at the first character
      "FULLASSERTION=a.c,9,1,-----KVT_ASSERT(last);");  // no line feed at the end
  std::vector<AssertionRecord> records = recordsAfterStart(runs);
  ASSERT_EQ(5u, records.size());
  EXPECT_EQ("GUID=1, progress=2/3", records[0].message);
  EXPECT_EQ("KVT_ASSERT_EQUAL(a, b);-----KVT_ASSERT", records[0].statement);
  // Without the marker the whole rest is the message and there is no statement.
  EXPECT_EQ("no marker, at all", records[1].message);
  EXPECT_EQ("", records[1].statement);
  EXPECT_EQ(kFailed, records[1].status);
  EXPECT_EQ("----KVT_ASSERT(four dashes);", records[2].message);
  EXPECT_EQ("KVT_ASSERT(x);", records[2].statement);
  // Each missing comma leaves the whole rest as the field and as the rest.
  EXPECT_EQ("no separators at all", records[3].lineNumber);
  EXPECT_EQ("no separators at all", records[3].message);
  EXPECT_EQ("", records[3].statement);
  EXPECT_EQ("", records[3].fileNumber);
  EXPECT_EQ(kPassed, records[3].status);
  EXPECT_EQ("9", records[4].lineNumber);
  EXPECT_EQ("KVT_ASSERT(last);", records[4].statement);
}

TEST_F(ReadFullFormLog, MatchesLoggedPathsToTheSourceFiles) {
  sources = {
      {4, "C:/work/src/drv.c"},
      {3, "D:/work/src/drv.c"},
      {5, "C:\\work\\src\\back.c"},
      {6, "lib/util.c"},
      {8, "E:/proj/lib/util.c"},
      {9, "xmain.c"},
  };
  const struct {
    const char* loggedPath;
    const char* fileNumber;
  } cases[] = {
      // Both 3 and 4 hold "/src/drv.c": the lower number wins.
      {"..\\src\\drv.c", "3"},
      {"../../src/drv.c", "3"},
      // The drive letter is left out of the comparison.
      {"C:\\work\\src\\drv.c", "3"},
      {"Z:/work/src/drv.c", "3"},
      {"/work/src/drv.c", "3"},
      // A stored path written with backslashes never matches.
      {"..\\work\\src\\back.c", ""},
      {"C:\\work\\src\\back.c", ""},
      // A stored relative path matches only below a "/" or from its second character.
      {"lib/util.c", "8"},
      {"main.c", "9"},
      {"..\\SRC\\drv.c", ""},
      {"other.c", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loggedPath);
    EXPECT_EQ(c.fileNumber, matchSourceFile(c.loggedPath, sources));
  }
  EXPECT_EQ("", matchSourceFile("..\\src\\drv.c", SourceFileTable()));
}

TEST_F(ReadFullFormLog, GivesEachRecordTheMatchOfItsOwnPath) {
  sources = {{4, "C:/work/src/drv.c"}, {7, "C:/work/src/io.c"}};
  const RunTable runs = read(kStartLine + "\n" +
                             "FULLASSERTION=C:\\work\\src\\io.c,1,1,-----KVT_ASSERT(a);\n"
                             "FULLASSERTION=..\\src\\drv.c,2,1,-----KVT_ASSERT(b);\n"
                             "FULLASSERTION=nowhere.c,3,1,-----KVT_ASSERT(c);\n"
                             "FULLASSERTION=C:\\work\\src\\io.c,4,1,-----KVT_ASSERT(d);\n");
  std::vector<AssertionRecord> records = recordsAfterStart(runs);
  ASSERT_EQ(4u, records.size());
  EXPECT_EQ("7", records[0].fileNumber);
  EXPECT_EQ("4", records[1].fileNumber);
  EXPECT_EQ("", records[2].fileNumber);
  EXPECT_EQ("7", records[3].fileNumber);
}

// The reader passes over the lines of a run that is not kept after one look
// at the whole line: those lines must neither join the run before them nor
// open one, even where their message holds the texts of a start or a finish.
TEST_F(ReadFullFormLog, KeepsOnlyTheSelectedRuns) {
  const std::string log =
      "FULLASSERTION=a.c,1,1,-----KVT_ASSERT_NAME(\"Starting test case\", tc);\n"    // 1: not kept
      "FULLASSERTION=a.c,2,1,Finished test case-----KVT_ASSERT(a);\n"
      "FULLASSERTION=a.c,3,2,-----KVT_ASSERT_NAME(\"Starting test case\", tc);\n"    // 2: kept
      "FULLASSERTION=a.c,4,0,Starting test case-----KVT_ASSERT(b);\n"
      "FULLASSERTION=a.c,5,3,-----KVT_ASSERT_NAME(\"Starting test case\", tc);\n"    // 3: not kept
      "FULLASSERTION=a.c,6,1,-----KVT_ASSERT(c);\n"
      "FULLASSERTION=a.c,7,1,-----KVT_ASSERT_NAME(\"Finished test case\", tc);\n"
      "FULLASSERTION=a.c,8,1,-----KVT_ASSERT(d);\n";
  const RunTable runs = read(log, RunSelection({2}));
  EXPECT_EQ((std::vector<int>{2}), numbersOf(runs));
  const TestCaseRun* run = findRun(runs, 2);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  EXPECT_EQ("4", (*run)[1].lineNumber);
  EXPECT_EQ("Starting test case", (*run)[1].message);  // a message alone starts nothing
  EXPECT_EQ(kFailed, (*run)[1].status);

  EXPECT_EQ((std::vector<int>{1, 2, 3}), numbersOf(read(log)));  // no selection keeps every run
}

TEST_F(ReadFullFormLog, ReadsLinesOfTenMegabytes) {
  const std::string big(10'000'000, 'm');
  const RunTable runs = read(kStartLine + "\n" +
                             "FULLASSERTION=a.c,1,1," + big + "-----KVT_ASSERT(x);\n" +
                             "FULLASSERTION=a.c,2,1,m-----KVT_ASSERT(\"" + big + "\");\n" +
                             "FULLASSERTION=" + big + "\n" +
                             kFinishLine + "\n");
  const TestCaseRun* run = findRun(runs, 1);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(5u, run->size());
  EXPECT_EQ(big, (*run)[1].message);
  EXPECT_EQ("KVT_ASSERT(\"" + big + "\");", (*run)[2].statement);
  EXPECT_EQ(big, (*run)[3].lineNumber);
}

TEST_F(ReadFullFormLog, ReadsAMillionLinesOverAThousandSourceFiles) {
  constexpr int kFiles = 1000;
  constexpr int kTestCases = 1000;
  constexpr int kLinesPerTestCase = 1000;  // start, 998 assertions, finish
  for (int file = 1; file <= kFiles; ++file) {
    sources[file] = "C:/work/src/unit" + std::to_string(file) + ".c";
  }

  test::ScopedTempDir dir;
  const std::string logPath = dir.file("result.txt");
  {
    std::ofstream log(logPath, std::ios::binary);
    for (int testCase = 1; testCase <= kTestCases; ++testCase) {
      log << "FULLASSERTION=..\\src\\unit1.c,1," << testCase
          << ",-----KVT_ASSERT_NAME(\"Starting test case\", tc);\n";
      for (int line = 2; line < kLinesPerTestCase; ++line) {
        log << "FULLASSERTION=..\\src\\unit" << (line % kFiles + 1) << ".c," << line << ","
            << (line % 2) << ",GUID=" << line << "-----KVT_ASSERT(x);\n";
      }
      log << "FULLASSERTION=..\\src\\unit1.c,9,1,-----KVT_ASSERT_NAME(\"Finished test case\", tc);\n";
    }
  }
  const std::optional<RunTable> runs = readFullFormLogFile(logPath, sources, RunSelection());
  ASSERT_TRUE(runs.has_value());

  std::size_t records = 0;
  for (const auto& entry : *runs) records += entry.second.size();
  EXPECT_EQ(static_cast<std::size_t>(kTestCases) * kLinesPerTestCase, records);
  EXPECT_EQ(static_cast<std::size_t>(kTestCases), runs->size());
  const TestCaseRun* last = findRun(*runs, kTestCases);
  ASSERT_NE(nullptr, last);
  EXPECT_EQ("500", (*last)[499].lineNumber);
  EXPECT_EQ("501", (*last)[499].fileNumber);
  EXPECT_EQ(kFailed, (*last)[499].status);
}

TEST_F(ReadFullFormLog, FailsOnlyWhenTheFileCannotBeOpened) {
  test::ScopedTempDir dir;
  EXPECT_FALSE(readFullFormLogFile(dir.file("missing.txt"), sources, RunSelection()).has_value());
  EXPECT_FALSE(readFullFormLogFile(dir.path(), sources, RunSelection()).has_value());
  test::writeFile(dir.file("empty.txt"), "");
  const std::optional<RunTable> runs =
      readFullFormLogFile(dir.file("empty.txt"), sources, RunSelection());
  ASSERT_TRUE(runs.has_value());
  EXPECT_TRUE(runs->empty());
}

}  // namespace
}  // namespace quallo
