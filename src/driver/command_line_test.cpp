/*
 * Checks what parseCommandLine() returns and what it leaves in the run settings. Each test builds
 * an argument list, runs it through parse() and reads the outcome back through runSettings().
 * Every call starts from default settings and stores them even when the command line is
 * incomplete, so one call's options do not reach the next.
 */
#include "driver/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system_info.h"

namespace quallo {
namespace {

// The program path goes in before any pointer is taken, since inserting moves the strings and
// would invalidate earlier c_str() results. The pointers last only as long as `arguments`, which
// outlives the call.
bool parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "/opt/tools/quallo");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Six arguments, one short of the seven below which the parser looks at no option; a test option
// and its value make eight.
const std::vector<std::string> kPaths = {"-infofile", "i.txt", "-resultfile", "r.txt",
                                         "-outdirectory", "out"};

std::vector<std::string> withPaths(std::vector<std::string> more) {
  std::vector<std::string> arguments = kPaths;
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(ParseCommandLine, ReadsACompleteCommandLine) {
  ASSERT_TRUE(parse(withPaths({"-tcase", "Pkg::Ctx.tc1", "-language", "KOR"})));
  const RunSettings& settings = runSettings();
  // The paths are optionals, and an unset one equals no string, so these comparisons also prove
  // that each path was given.
  EXPECT_EQ("i.txt", settings.infoFile);
  EXPECT_EQ("r.txt", settings.resultFile);
  EXPECT_EQ("out", settings.outDirectory);
  EXPECT_EQ("Pkg::Ctx.tc1", settings.testCase);
  EXPECT_EQ("", settings.testContext);
  EXPECT_EQ(ReportLanguage::KOR, settings.language);
}

TEST(ParseCommandLine, TellsWhetherTheCommandLineIsComplete) {
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    bool complete;
  } cases[] = {
      {"nothing", {}, false},
      {"paths only", withPaths({}), false},
      {"paths and an extra argument", withPaths({"x"}), false},
      {"empty test context", withPaths({"-tcontext", ""}), false},
      {"empty test case and a test context", withPaths({"-tcase", "", "-tcontext", "C"}), true},
      {"empty info file path counts as given",
       {"-infofile", "", "-resultfile", "r", "-outdirectory", "o", "-tcontext", "C"}, true},
      {"option in another case",
       {"-Infofile", "i", "-resultfile", "r", "-outdirectory", "o", "-tcontext", "C"}, false},
      {"option in upper case",
       {"-INFOFILE", "i", "-resultfile", "r", "-outdirectory", "o", "-tcontext", "C"}, false},
      {"shortened option",
       {"-info", "i", "-resultfile", "r", "-outdirectory", "o", "-tcontext", "C"}, false},
      {"option with an equals sign",
       {"-infofile=i", "-resultfile", "r", "-outdirectory", "o", "-tcontext", "C", "x"}, false},
      {"option without its value at the end", withPaths({"-tcontext", "C", "-language"}), false},
      {"stray argument between options", withPaths({"stray", "-tcontext", "C"}), true},
      {"fewer than seven arguments", {"-infofile", "i", "-resultfile", "r", "-tcase", "T"}, false},
  };
  // The row's text goes into any failure message, and EXPECT_EQ lets the remaining rows run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.complete, parse(c.arguments));
  }
}

TEST(ParseCommandLine, TakesTheNextArgumentAsTheValueWhateverItLooksLike) {
  // "-tcase" consumes "-tcontext" as its value, so "x" is left as a stray argument and the test
  // context stays empty.
  ASSERT_TRUE(parse(withPaths({"-tcase", "-tcontext", "x"})));
  EXPECT_EQ("-tcontext", runSettings().testCase);
  EXPECT_EQ("", runSettings().testContext);

  ASSERT_TRUE(parse(withPaths({"-tcontext", "A", "-tcontext", "B", "-tcase", "T"})));
  EXPECT_EQ("B", runSettings().testContext);  // the last of a repeated option stands
  EXPECT_EQ("T", runSettings().testCase);
}

// An unknown code leaves the language as it was: "jpn" alone keeps the default ENU, and "xx" after
// "KOR" keeps KOR.
TEST(ParseCommandLine, ChoosesTheLanguageOnlyByItsExactCode) {
  const struct {
    std::vector<std::string> languageArguments;
    ReportLanguage language;
  } cases[] = {
      {{}, ReportLanguage::ENU},
      {{"-language", "JPN"}, ReportLanguage::JPN},
      {{"-language", "CHS"}, ReportLanguage::CHS},
      {{"-language", "CHT"}, ReportLanguage::CHT},
      {{"-language", "jpn"}, ReportLanguage::ENU},
      {{"-language", "KOR", "-language", "xx"}, ReportLanguage::KOR},
      {{"-", "language", "JPN"}, ReportLanguage::ENU},  // as the usage line writes it
      {{"-language", "JPN", "-language", "ENU"}, ReportLanguage::ENU},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.languageArguments));
    std::vector<std::string> arguments = withPaths({"-tcontext", "C"});
    arguments.insert(arguments.end(), c.languageArguments.begin(), c.languageArguments.end());
    ASSERT_TRUE(parse(arguments));
    EXPECT_EQ(c.language, runSettings().language);
  }
}

TEST(ParseCommandLine, KeepsTheTimeLocaleOfAnEarlierLanguageWhenEnglishFollows) {
  const std::int64_t moment = 1709644029000;  // a Tuesday in March 2024
  ASSERT_TRUE(parse(withPaths({"-tcontext", "C"})));
  const std::string english = timeText(moment, runSettings().timeLocale);
  ASSERT_TRUE(parse(withPaths({"-tcontext", "C", "-language", "JPN"})));
  const std::string japanese = timeText(moment, runSettings().timeLocale);
  // The two texts must differ, or the comparisons below could not tell which time locale is in
  // force.
  EXPECT_NE(english, japanese);
  // ENU carries no time locale of its own, so it changes the language and leaves the one JPN set.
  ASSERT_TRUE(parse(withPaths({"-tcontext", "C", "-language", "JPN", "-language", "ENU"})));
  EXPECT_EQ(ReportLanguage::ENU, runSettings().language);
  EXPECT_EQ(japanese, timeText(moment, runSettings().timeLocale));
  ASSERT_TRUE(parse(withPaths({"-tcontext", "C", "-language", "ENU"})));
  EXPECT_EQ(english, timeText(moment, runSettings().timeLocale));
}

TEST(ParseCommandLine, FindsTheProgramDirectoryOfTheRunningProgram) {
  // The result is ignored: no options are given, yet the program directory is filled in before
  // they are read.
  parse({});
  const std::string& directory = runSettings().programDirectory;
  // Stops the test here on an empty string, for which back() is undefined.
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ('\\', directory.back());
  EXPECT_EQ(std::string::npos, directory.find('/'));
}

}  // namespace
}  // namespace quallo
