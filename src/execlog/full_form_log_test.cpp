#include "execlog/full_form_log.h"

#include <fstream>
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

class ReadFullFormLog : public ::testing::Test {
 protected:
  void TearDown() override {
    releaseTestRuns();
    clearTestCatalogue();
  }
  static void useSourceFiles(const std::string& fileLines) {
    std::istringstream info(fileLines);
    readInfo(info);
  }
  static void read(const std::string& log) {
    std::istringstream in(log);
    readFullFormLog(in);
  }
  // The records of run 1 after the start record.
  static std::vector<AssertionRecord> recordsAfterStart() {
    const TestCaseRun* run = findTestRun(1);
    if (run == nullptr || run->empty()) return {};
    return std::vector<AssertionRecord>(run->begin() + 1, run->end());
  }
};

TEST_F(ReadFullFormLog, GivesTheWorkedExample) {
  useSourceFiles("FILE \"C:/work/src/drv.c\" 4\n");
  read(kStartLine + "\n" +
       R"(FULLASSERTION=..\src\drv.c,120,1,motor running-----KVT_ASSERT(speed > 0);)" + "\n");
  std::vector<AssertionRecord> records = recordsAfterStart();
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("KVT_ASSERT(speed > 0);", records[0].statement);
  EXPECT_EQ("PASSED", records[0].status);
  EXPECT_EQ("4", records[0].fileNumber);
  EXPECT_EQ("120", records[0].lineNumber);
  EXPECT_EQ("motor running", records[0].message);
}

TEST_F(ReadFullFormLog, FailsOnlyTheExactValueTextZero) {
  const struct {
    const char* valueText;
    const char* status;
  } cases[] = {
      {"0", "FAILED"},  {"00", "PASSED"}, {"", "PASSED"},   {" 0", "PASSED"},
      {"0 ", "PASSED"}, {"-1", "PASSED"}, {"abc", "PASSED"}, {"1", "PASSED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.valueText);
    read(kStartLine + "\nFULLASSERTION=a.c,5," + c.valueText + ",m-----KVT_ASSERT(x);\n");
    std::vector<AssertionRecord> records = recordsAfterStart();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(c.status, records[0].status);
    releaseTestRuns();
  }
}

TEST_F(ReadFullFormLog, SplitsOnlyAtTheFirstThreeCommasAndTheFirstMarker) {
  read(kStartLine + "\n" +
       "FULLASSERTION=a.c,5,1,GUID=1, progress=2/3-----KVT_ASSERT_EQUAL(a, b);-----KVT_ASSERT\n" +
       "FULLASSERTION=a.c,6,0,no marker, at all\n" +
       "FULLASSERTION=a.c,7,1,----KVT_ASSERT(four dashes);-----KVT_ASSERT(x);\n" +
       "FULLASSERTION=no separators at all\n" +
       "ASSERTION=1,2,0\n"              // the other form
       " FULLASSERTION=a.c,8,0,m\n" +   // not at the first character
       "FULLASSERTION=a.c,9,1,-----KVT_ASSERT(last);");  // no line feed at the end
  std::vector<AssertionRecord> records = recordsAfterStart();
  ASSERT_EQ(5u, records.size());
  EXPECT_EQ("GUID=1, progress=2/3", records[0].message);
  EXPECT_EQ("KVT_ASSERT_EQUAL(a, b);-----KVT_ASSERT", records[0].statement);
  // Without the marker the whole rest is the message and there is no statement.
  EXPECT_EQ("no marker, at all", records[1].message);
  EXPECT_EQ("", records[1].statement);
  EXPECT_EQ("FAILED", records[1].status);
  EXPECT_EQ("----KVT_ASSERT(four dashes);", records[2].message);
  EXPECT_EQ("KVT_ASSERT(x);", records[2].statement);
  // Each missing comma leaves the whole rest as the field and as the rest.
  EXPECT_EQ("no separators at all", records[3].lineNumber);
  EXPECT_EQ("no separators at all", records[3].message);
  EXPECT_EQ("", records[3].statement);
  EXPECT_EQ("", records[3].fileNumber);
  EXPECT_EQ("PASSED", records[3].status);
  EXPECT_EQ("9", records[4].lineNumber);
  EXPECT_EQ("KVT_ASSERT(last);", records[4].statement);
}

TEST_F(ReadFullFormLog, MatchesLoggedPathsToTheSourceFiles) {
  useSourceFiles(
      "FILE \"C:/work/src/drv.c\" 4\n"
      "FILE \"D:/work/src/drv.c\" 3\n"
      "FILE \"C:\\work\\src\\back.c\" 5\n"
      "FILE \"lib/util.c\" 6\n"
      "FILE \"E:/proj/lib/util.c\" 8\n"
      "FILE \"xmain.c\" 9\n");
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
    EXPECT_EQ(c.fileNumber, matchSourceFile(c.loggedPath));
  }
}

TEST_F(ReadFullFormLog, GivesEachRecordTheMatchOfItsOwnPath) {
  useSourceFiles("FILE \"C:/work/src/drv.c\" 4\nFILE \"C:/work/src/io.c\" 7\n");
  read(kStartLine + "\n" +
       "FULLASSERTION=C:\\work\\src\\io.c,1,1,-----KVT_ASSERT(a);\n"
       "FULLASSERTION=..\\src\\drv.c,2,1,-----KVT_ASSERT(b);\n"
       "FULLASSERTION=nowhere.c,3,1,-----KVT_ASSERT(c);\n"
       "FULLASSERTION=C:\\work\\src\\io.c,4,1,-----KVT_ASSERT(d);\n");
  std::vector<AssertionRecord> records = recordsAfterStart();
  ASSERT_EQ(4u, records.size());
  EXPECT_EQ("7", records[0].fileNumber);
  EXPECT_EQ("4", records[1].fileNumber);
  EXPECT_EQ("", records[2].fileNumber);
  EXPECT_EQ("7", records[3].fileNumber);
}

TEST_F(ReadFullFormLog, ReadsLinesOfTenMegabytes) {
  const std::string big(10'000'000, 'm');
  read(kStartLine + "\n" +
       "FULLASSERTION=a.c,1,1," + big + "-----KVT_ASSERT(x);\n" +
       "FULLASSERTION=a.c,2,1,m-----KVT_ASSERT(\"" + big + "\");\n" +
       "FULLASSERTION=" + big + "\n" +
       kFinishLine + "\n");
  const TestCaseRun* run = findTestRun(1);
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
  std::string info;
  for (int file = 1; file <= kFiles; ++file) {
    info += "FILE \"C:/work/src/unit" + std::to_string(file) + ".c\" " + std::to_string(file) + "\n";
  }
  useSourceFiles(info);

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
  ASSERT_TRUE(readFullFormLog(logPath));

  std::size_t records = 0;
  for (int testCase : testRunNumbers()) records += findTestRun(testCase)->size();
  EXPECT_EQ(static_cast<std::size_t>(kTestCases) * kLinesPerTestCase, records);
  EXPECT_EQ(static_cast<std::size_t>(kTestCases), testRunNumbers().size());
  const TestCaseRun* last = findTestRun(kTestCases);
  ASSERT_NE(nullptr, last);
  EXPECT_EQ("500", (*last)[499].lineNumber);
  EXPECT_EQ("501", (*last)[499].fileNumber);
  EXPECT_EQ("FAILED", (*last)[499].status);
}

TEST_F(ReadFullFormLog, FailsOnlyWhenTheFileCannotBeOpened) {
  test::ScopedTempDir dir;
  EXPECT_FALSE(readFullFormLog(dir.file("missing.txt")));
  EXPECT_FALSE(readFullFormLog(dir.path()));
  test::writeFile(dir.file("empty.txt"), "");
  EXPECT_TRUE(readFullFormLog(dir.file("empty.txt")));
  EXPECT_TRUE(testRunNumbers().empty());
}

}  // namespace
}  // namespace quallo
