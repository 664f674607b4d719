/*
 * Runs parseCommandLine on made-up argument lists and checks whether it returns settings and what
 * they hold. Tests pass only the arguments after the program name: parse puts a name in front and
 * builds the argc and argv pair. Most lists start from the three path options that withPaths
 * supplies, so a test spells out just the options it is about. An empty optional stands for an
 * incomplete command line, so tests that read settings assert a value first.
 */
#include "driver/command_line.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quallo {
namespace {

std::optional<RunSettings> parse(std::vector<std::string> arguments) {
  // The name has to go in before the pointers are collected: inserting at the front moves the
  // strings, and pointers taken earlier could dangle. The array gets no closing null pointer, so
  // argc alone marks its end.
  arguments.insert(arguments.begin(), "/opt/tools/quallo");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

const std::vector<std::string> kPaths = {"-infofile", "i.txt", "-resultfile", "r.txt",
                                         "-outdirectory", "out"};

// The extra arguments follow the paths, so a list that ends in a lone option such as "-language"
// really ends the command line there.
std::vector<std::string> withPaths(std::vector<std::string> more) {
  std::vector<std::string> arguments = kPaths;
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

TEST(ParseCommandLine, ReadsACompleteCommandLine) {
  const std::optional<RunSettings> parsed = parse(withPaths({"-tcase", "Pkg::Ctx.tc1", "-language", "KOR"}));
  ASSERT_TRUE(parsed);
  const RunSettings& settings = *parsed;
  EXPECT_EQ("i.txt", settings.infoFile);
  EXPECT_EQ("r.txt", settings.resultFile);
  EXPECT_EQ("out", settings.outDirectory);
  EXPECT_EQ("Pkg::Ctx.tc1", settings.testCase);
  EXPECT_EQ("", settings.testContext);
  EXPECT_EQ(ReportLanguage::Korean, settings.language);
}

TEST(ParseCommandLine, TellsWhetherTheCommandLineIsComplete) {
  // Completeness takes all three path options plus a non-empty test case or test context. An empty
  // path still counts as given, while an empty "-tcontext" does not. The equals sign case carries
  // a trailing "x" to reach eight arguments, as many as the shortest complete list here, so its
  // rejection can't be put down to a low count.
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.complete, parse(c.arguments).has_value());
  }
}

TEST(ParseCommandLine, TakesTheNextArgumentAsTheValueWhateverItLooksLike) {
  // "-tcase" consumes "-tcontext" as its value, which leaves "x" as a stray argument and the test
  // context unset.
  const std::optional<RunSettings> valueLikeAnOption = parse(withPaths({"-tcase", "-tcontext", "x"}));
  ASSERT_TRUE(valueLikeAnOption);
  EXPECT_EQ("-tcontext", valueLikeAnOption->testCase);
  EXPECT_EQ("", valueLikeAnOption->testContext);

  const std::optional<RunSettings> repeated = parse(withPaths({"-tcontext", "A", "-tcontext", "B", "-tcase", "T"}));
  ASSERT_TRUE(repeated);
  EXPECT_EQ("B", repeated->testContext);  // the last of a repeated option stands
  EXPECT_EQ("T", repeated->testCase);
}

// Each language but ENU selects the locale of its report time; ENU selects
// none, so a time locale chosen before it stays.
TEST(ParseCommandLine, ChoosesTheLanguageOnlyByItsExactCode) {
  // An unknown code changes nothing: "jpn" alone leaves the English default, and "xx" after "KOR"
  // leaves Korean with ko_KR.
  const struct {
    std::vector<std::string> languageArguments;
    ReportLanguage language;
    const char* timeLocale;  // ICU's name of the locale the report time is written in
  } cases[] = {
      {{}, ReportLanguage::English, "en_US"},
      {{"-language", "JPN"}, ReportLanguage::Japanese, "ja_JP"},
      {{"-language", "CHS"}, ReportLanguage::ChineseSimplified, "zh_CN"},
      {{"-language", "CHT"}, ReportLanguage::ChineseTraditional, "zh_TW"},
      {{"-language", "KOR"}, ReportLanguage::Korean, "ko_KR"},
      {{"-language", "jpn"}, ReportLanguage::English, "en_US"},
      {{"-language", "KOR", "-language", "xx"}, ReportLanguage::Korean, "ko_KR"},
      {{"-", "language", "JPN"}, ReportLanguage::English, "en_US"},  // as the usage line writes it
      {{"-language", "JPN", "-language", "ENU"}, ReportLanguage::English, "ja_JP"},
      {{"-language", "JPN", "-language", "CHT"}, ReportLanguage::ChineseTraditional, "zh_TW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.languageArguments));
    // The test context makes the list complete before any language arguments are added, so even
    // the row with none yields settings.
    std::vector<std::string> arguments = withPaths({"-tcontext", "C"});
    arguments.insert(arguments.end(), c.languageArguments.begin(), c.languageArguments.end());
    const std::optional<RunSettings> settings = parse(arguments);
    ASSERT_TRUE(settings);
    EXPECT_EQ(c.language, settings->language);
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(c.timeLocale, settings->timeLocale.icuName);
  }
}

TEST(ParseCommandLine, FindsTheProgramDirectoryOfTheRunningProgram) {
  const std::optional<RunSettings> settings = parse(withPaths({"-tcontext", "C"}));
  ASSERT_TRUE(settings);
  const std::string& directory = settings->programDirectory;
  // Must stop the test on an empty string, for which back() is undefined. The checks cover only
  // the form, a closing backslash and no forward slash, not which directory it is.
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ('\\', directory.back());
  EXPECT_EQ(std::string::npos, directory.find('/'));
}

}  // namespace
}  // namespace quallo
