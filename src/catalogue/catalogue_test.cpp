/*
 * Checks how info file text turns into a catalogue: regular lines, cut-off and odd ones,
 * duplicates, arbitrary bytes and sheer size. Most cases go through readInfoText, which reads from
 * memory, and compare a whole table at once, so a surplus entry fails as surely as a missing one.
 * The last test goes through the disk, since opening and path normalisation belong to
 * readInfoFile.
 */
#include "catalogue/catalogue.h"

#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace quallo {
namespace {

using namespace std::string_literals;

TestCatalogue readInfoText(const std::string& text) {
  std::istringstream in(text);
  return readInfo(in);
}

// The test case table as (number, full name, SD name) rows, comparable in one
// expectation; an entry stored under another number than its own is an error.
using TestCaseRow = std::tuple<int, std::string, std::string>;
// Rows come out in ascending number order because the table is an ordered map, so expectations
// must list them that way whatever the order of the lines.
std::vector<TestCaseRow> rowsOf(const TestCaseTable& table) {
  std::vector<TestCaseRow> rows;
  for (const auto& [number, entry] : table) {
    EXPECT_EQ(number, entry.number) << entry.fullName;
    rows.emplace_back(entry.number, entry.fullName, entry.sdName);
  }
  return rows;
}

TEST(ReadInfo, ReadsTheCatalogueOfARun) {
  const TestCatalogue catalogue = readInfoText(
      "TESTCASE Pkg::Ctx.tc1 1 sdMain\n"
      "TESTCASE Pkg::Ctx.tc2 2 sdError\n"
      "FILE \"C:/work/src/Motor.cpp\" 1\n"
      "LumoVersionNumber 3.1\n"
      "LumoBuildNumber 512\n"
      "ActiveProject Drive\n");
  EXPECT_EQ((std::vector<TestCaseRow>{{1, "Pkg::Ctx.tc1", "sdMain"},
                                       {2, "Pkg::Ctx.tc2", "sdError"}}),
            rowsOf(catalogue.testCaseTable));
  EXPECT_EQ((SourceFileTable{{1, "C:/work/src/Motor.cpp"}}), catalogue.sourceFileTable);
  EXPECT_EQ("3.1", catalogue.runInfo.lumoVersionNumber);
  EXPECT_EQ("512", catalogue.runInfo.lumoBuildNumber);
  EXPECT_EQ("Drive", catalogue.runInfo.activeProject);
  // Keys without a line leave their fields empty.
  EXPECT_EQ("", catalogue.runInfo.lumoVantVersionNumber);
  EXPECT_EQ("", catalogue.runInfo.activeConfiguration);
}

TEST(ReadInfo, ReadsTestCaseLinesThatStopEarlyOrRunOn) {
  // The first two blanks split the line, so an SD name keeps its own blanks. In "A.b x7 sd" the
  // number text "x7" starts with no digit and reads as 0, yet the SD name is still taken.
  const struct {
    const char* line;
    int number;
    const char* fullName;
    const char* sdName;
  } cases[] = {
      {"TESTCASE A.b 4 sd with blanks", 4, "A.b", "sd with blanks"},
      {"TESTCASE A.b 4", 4, "A.b", ""},
      {"TESTCASE A.b x7 sd", 0, "A.b", "sd"},
      {"TESTCASE 12abc", 12, "12abc", ""},  // no blank after the name: the number is read from it
      {"TESTCASE A.b", 0, "A.b", ""},
      {"TESTCASE A.b -3 sd", -3, "A.b", "sd"},
      {"TESTCASE A.b 5 sd\r", 5, "A.b", "sd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const TestCatalogue catalogue = readInfoText(std::string(c.line) + "\n");
    EXPECT_EQ((std::vector<TestCaseRow>{{c.number, c.fullName, c.sdName}}),
              rowsOf(catalogue.testCaseTable));
  }
}

// The two tables keep the first entry by different means: test cases are looked up before the
// insertion, source files rely on emplace leaving an existing key alone.
TEST(ReadInfo, KeepsTheFirstEntryOfANumber) {
  const TestCatalogue catalogue = readInfoText(
      "TESTCASE A.first 1 sdFirst\n"
      "TESTCASE A.second 1 sdSecond\n"
      "FILE \"a.c\" 3\n"
      "FILE \"b.c\" 3\n");
  EXPECT_EQ((std::vector<TestCaseRow>{{1, "A.first", "sdFirst"}}), rowsOf(catalogue.testCaseTable));
  EXPECT_EQ((SourceFileTable{{3, "a.c"}}), catalogue.sourceFileTable);
}

TEST(ReadInfo, FindsTheLowestNumberOfAFullName) {
  // The search walks the map in the order 1, 3, 7: it passes over A.other and stops at 3, although
  // the line with 7 was read first.
  const TestCatalogue catalogue =
      readInfoText("TESTCASE A.tc 7\nTESTCASE A.tc 3\nTESTCASE A.other 1\n");
  const CatalogueEntry* found = catalogue.findTestCase("A.tc");
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(3, found->number);
  EXPECT_EQ(&catalogue.testCaseTable.at(3), found);  // the catalogue's own entry, not a copy
  EXPECT_EQ(nullptr, catalogue.findTestCase("A"));
  EXPECT_EQ(nullptr, catalogue.findTestCase("a.tc"));
  EXPECT_EQ(nullptr, catalogue.findTestCase(""));
}

TEST(ReadInfo, ReadsSourceFileLines) {
  // One character after the closing quote is dropped before the number is read; of three blanks
  // two remain, which the number reading skips. FILES matches because the key is compared as a
  // prefix that has no blank at its end.
  const struct {
    const char* line;
    int number;
    const char* path;
  } cases[] = {
      {"FILE \"a b.c\" 7", 7, "a b.c"},
      {"FILE \"src/x.c\"12", 2, "src/x.c"},  // the first digit is taken for the separator
      {"FILE \"x.c\"   9", 9, "x.c"},
      {"FILE \"x.c\"", 0, "x.c"},
      {"FILES \"y.c\" 4", 4, "y.c"},
      {"FILE \"\" 5\r", 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ((SourceFileTable{{c.number, c.path}}),
              readInfoText(std::string(c.line) + "\n").sourceFileTable);
  }
  // Each line passes the key test but lacks a pair of quotes, so no entry is made.
  for (const char* pathless : {"FILE x.c 1\n", "FILE \"x.c 1\n", "FILE\n"}) {
    SCOPED_TRACE(pathless);
    EXPECT_TRUE(readInfoText(pathless).sourceFileTable.empty());
  }
}

// Unlike the tables, a run fact is overwritten by a later line. The value starts after the first
// blank, so "ActiveComponentX  Motor " loses the X and one blank but keeps the other two.
TEST(ReadInfo, TakesKeyLinesByTheirBeginning) {
  const TestCatalogue catalogue = readInfoText(
      "ActiveProject First\n"
      "ActiveProject Second project\r\n"
      "ActiveComponentX  Motor \n"
      "ActiveConfiguration\n"
      "LumoVantVersionNumber 7.5\n"
      "LumoVantBuildNumber 1234\n");
  const RunInfo& info = catalogue.runInfo;
  EXPECT_EQ("Second project", info.activeProject);
  EXPECT_EQ(" Motor ", info.activeComponent);
  EXPECT_EQ("ActiveConfiguration", info.activeConfiguration);  // no blank: the whole line
  EXPECT_EQ("7.5", info.lumoVantVersionNumber);
  EXPECT_EQ("1234", info.lumoVantBuildNumber);
}

// A key must stand at the very start of the line and in the same case. The bare TESTCASE fails
// because its key includes the blank after it.
TEST(ReadInfo, PassesOverLinesThatFitNoRule) {
  const TestCatalogue catalogue = readInfoText(
      " TESTCASE A.b 1\n"
      "TESTCASE\n"
      "\tFILE \"a.c\" 1\n"
      " ActiveProject P\n"
      "testcase A.c 2\n"
      "\n");
  EXPECT_TRUE(catalogue.testCaseTable.empty());
  EXPECT_TRUE(catalogue.sourceFileTable.empty());
  EXPECT_EQ("", catalogue.runInfo.activeProject);
}

TEST(ReadInfo, SurvivesInputThatIsNoInfoFile) {
  std::string binary;
  // 7919 is odd, so 256 successive values of i produce each byte value once, line ends and NUL
  // included. The largest product, 99999 * 7919 = 791892081, fits a 32-bit int.
  for (int i = 0; i < 100000; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  (void)readInfoText(binary);

  const std::string longLine = "TESTCASE A.b 1 " + std::string(10 * 1024 * 1024, 's');
  const TestCatalogue longCatalogue = readInfoText(longLine);  // and no line end at all
  ASSERT_EQ(1u, longCatalogue.testCaseTable.count(1));
  EXPECT_EQ(10u * 1024 * 1024, longCatalogue.testCaseTable.at(1).sdName.size());

  // The s suffix keeps the full length; as a plain literal the text would end at the first NUL.
  const TestCatalogue nulCatalogue = readInfoText("TESTCASE A\0b 1 s\0d\nActiveProject P\0Q"s);
  EXPECT_EQ((std::vector<TestCaseRow>{{1, "A\0b"s, "s\0d"s}}), rowsOf(nulCatalogue.testCaseTable));
  EXPECT_EQ("P\0Q"s, nulCatalogue.runInfo.activeProject);
}

TEST(ReadInfo, ReadsAHundredThousandTestCases) {
  std::string text;
  for (int i = 1; i <= 100000; ++i) {
    text += "TESTCASE Pkg::Ctx.tc" + std::to_string(i) + " " + std::to_string(i) + " sd\n";
  }
  const TestCatalogue catalogue = readInfoText(text);
  EXPECT_EQ(100000u, catalogue.testCaseTable.size());
  ASSERT_EQ(1u, catalogue.testCaseTable.count(100000));
  EXPECT_EQ("Pkg::Ctx.tc100000", catalogue.testCaseTable.at(100000).fullName);
}

TEST(ReadInfoFile, OpensTheNormalisedPathAndFailsOnAMissingFile) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("info.txt"), "TESTCASE A.b 1\r\nFILE \"x.c\" 2\r\n");
  // Quoted, as a command line may give it.
  const std::optional<TestCatalogue> catalogue = readInfoFile("\"" + dir.file("info.txt") + "\"");
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ((std::vector<TestCaseRow>{{1, "A.b", ""}}), rowsOf(catalogue->testCaseTable));
  EXPECT_EQ((SourceFileTable{{2, "x.c"}}), catalogue->sourceFileTable);

  EXPECT_FALSE(readInfoFile(dir.file("missing.txt")).has_value());
  EXPECT_FALSE(readInfoFile(dir.path()).has_value());  // a directory is no info file
}

}  // namespace
}  // namespace quallo
