#include "catalogue/catalogue.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "util/run_settings.h"

namespace quallo {
namespace {

using namespace std::string_literals;

void readInfoText(const std::string& text) {
  std::istringstream in(text);
  readInfo(in);
}

TEST(ReadInfo, ReadsTheCatalogueOfARun) {
  readInfoText(
      "TESTCASE Pkg::Ctx.tc1 1 sdMain\n"
      "TESTCASE Pkg::Ctx.tc2 2 sdError\n"
      "FILE \"C:/work/src/Motor.cpp\" 1\n"
      "LumoVersionNumber 3.1\n"
      "LumoBuildNumber 512\n"
      "ActiveProject Drive\n");
  const TestCatalogue& catalogue = testCatalogue();
  EXPECT_EQ((TestCaseTable{{1, "Pkg::Ctx.tc1"}, {2, "Pkg::Ctx.tc2"}}), catalogue.testCaseTable);
  EXPECT_EQ((SDNameTable{{1, "sdMain"}, {2, "sdError"}}), catalogue.sdNameTable);
  EXPECT_EQ((SourceFileTable{{1, "C:/work/src/Motor.cpp"}}), catalogue.sourceFileTable);
  EXPECT_EQ("3.1", catalogue.runInfo.lumoVersionNumber);
  EXPECT_EQ("512", catalogue.runInfo.lumoBuildNumber);
  EXPECT_EQ("Drive", catalogue.runInfo.activeProject);
  EXPECT_EQ("", catalogue.runInfo.lumoVantVersionNumber);
  EXPECT_EQ("", catalogue.runInfo.activeConfiguration);
  EXPECT_EQ("", sdName(3));  // a number the table does not hold reads as empty
  EXPECT_EQ("", sourceFilePath(2));
}

TEST(ReadInfo, ReadsTestCaseLinesThatStopEarlyOrRunOn) {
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
    readInfoText(std::string(c.line) + "\n");
    EXPECT_EQ((TestCaseTable{{c.number, c.fullName}}), testCatalogue().testCaseTable);
    EXPECT_EQ((SDNameTable{{c.number, c.sdName}}), testCatalogue().sdNameTable);
  }
}

TEST(ReadInfo, KeepsTheFirstEntryOfANumber) {
  readInfoText(
      "TESTCASE A.first 1 sdFirst\n"
      "TESTCASE A.second 1 sdSecond\n"
      "FILE \"a.c\" 3\n"
      "FILE \"b.c\" 3\n");
  EXPECT_EQ("A.first", testCaseName(1));
  EXPECT_EQ("sdFirst", sdName(1));
  EXPECT_EQ("a.c", sourceFilePath(3));
}

TEST(ReadInfo, FindsTheLowestNumberOfAFullName) {
  readInfoText("TESTCASE A.tc 7\nTESTCASE A.tc 3\nTESTCASE A.other 1\n");
  EXPECT_EQ(3, findTestCase("A.tc"));
  EXPECT_EQ(std::nullopt, findTestCase("A"));
  EXPECT_EQ(std::nullopt, findTestCase("a.tc"));
}

TEST(ReadInfo, ReadsSourceFileLines) {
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
    readInfoText(std::string(c.line) + "\n");
    EXPECT_EQ((SourceFileTable{{c.number, c.path}}), testCatalogue().sourceFileTable);
  }
  for (const char* pathless : {"FILE x.c 1\n", "FILE \"x.c 1\n", "FILE\n"}) {
    SCOPED_TRACE(pathless);
    readInfoText(pathless);
    EXPECT_TRUE(testCatalogue().sourceFileTable.empty());
  }
}

TEST(ReadInfo, TakesKeyLinesByTheirBeginning) {
  readInfoText(
      "ActiveProject First\n"
      "ActiveProject Second project\r\n"
      "ActiveComponentX  Motor \n"
      "ActiveConfiguration\n"
      "LumoVantVersionNumber 7.5\n"
      "LumoVantBuildNumber 1234\n");
  const RunInfo& info = testCatalogue().runInfo;
  EXPECT_EQ("Second project", info.activeProject);
  EXPECT_EQ(" Motor ", info.activeComponent);
  EXPECT_EQ("ActiveConfiguration", info.activeConfiguration);  // no blank: the whole line
  EXPECT_EQ("7.5", info.lumoVantVersionNumber);
  EXPECT_EQ("1234", info.lumoVantBuildNumber);
}

TEST(ReadInfo, PassesOverLinesThatFitNoRule) {
  readInfoText(
      " TESTCASE A.b 1\n"
      "TESTCASE\n"
      "\tFILE \"a.c\" 1\n"
      " ActiveProject P\n"
      "testcase A.c 2\n"
      "\n");
  EXPECT_TRUE(testCatalogue().testCaseTable.empty());
  EXPECT_TRUE(testCatalogue().sourceFileTable.empty());
  EXPECT_EQ("", testCatalogue().runInfo.activeProject);
}

TEST(ReadInfo, SurvivesInputThatIsNoInfoFile) {
  std::string binary;
  for (int i = 0; i < 100000; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  readInfoText(binary);

  std::string longLine = "TESTCASE A.b 1 " + std::string(10 * 1024 * 1024, 's');
  readInfoText(longLine);  // and no line end at all
  EXPECT_EQ(10u * 1024 * 1024, sdName(1).size());

  readInfoText("TESTCASE A\0b 1 s\0d\nActiveProject P\0Q"s);
  EXPECT_EQ("A\0b"s, testCaseName(1));
  EXPECT_EQ("s\0d"s, sdName(1));
  EXPECT_EQ("P\0Q"s, testCatalogue().runInfo.activeProject);
}

TEST(ReadInfo, ReadsAHundredThousandTestCases) {
  std::string text;
  for (int i = 1; i <= 100000; ++i) {
    text += "TESTCASE Pkg::Ctx.tc" + std::to_string(i) + " " + std::to_string(i) + " sd\n";
  }
  readInfoText(text);
  EXPECT_EQ(100000u, testCatalogue().testCaseTable.size());
  EXPECT_EQ("Pkg::Ctx.tc100000", testCaseName(100000));
}

TEST(ReadInfoFile, OpensTheNormalisedPathAndFailsOnAMissingFile) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("info.txt"), "TESTCASE A.b 1\r\nFILE \"x.c\" 2\r\n");
  RunSettings settings;
  settings.infoFile = "\"" + dir.file("info.txt") + "\"";
  setRunSettings(settings);
  ASSERT_TRUE(readInfoFile());
  EXPECT_EQ("A.b", testCaseName(1));
  EXPECT_EQ("x.c", sourceFilePath(2));

  settings.infoFile = dir.file("missing.txt");
  setRunSettings(settings);
  EXPECT_FALSE(readInfoFile());
  EXPECT_TRUE(testCatalogue().testCaseTable.empty());

  settings.infoFile = dir.path();  // a directory is no info file
  setRunSettings(settings);
  EXPECT_FALSE(readInfoFile());
  setRunSettings(RunSettings());
}

}  // namespace
}  // namespace quallo
