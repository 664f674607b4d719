#include "util/text_utils.h"

#include <climits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace quallo {
namespace {

TEST(ReplaceAll, RestartsFromTheFrontAfterEachReplacement) {
  const struct {
    const char* text;
    const char* sought;
    const char* replacement;
    const char* result;
    int count;
  } cases[] = {
      {"abc", "x", "y", "abc", 0},
      {"aabb", "ab", "", "", 2},
      {"../../x", "../", "", "x", 2},
      {".../x", "../", "", ".x", 1},
      {"....//x", "../", "", "x", 2},  // removing the inner "../" forms a new one
      {"a\\b\\c", "\\", "/", "a/b/c", 2},
      {"\"C:\\a b\"", "\"", "", "C:\\a b", 2},
      {"xay", "a", "bb", "xbby", 1},
      {"aab", "ab", "b", "b", 2},  // "aab" -> "ab" -> "b"
      {"", "a", "b", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_EQ(c.count, replaceAll(text, c.sought, c.replacement));
    EXPECT_EQ(c.result, text);
  }
}

TEST(ReplaceAll, StaysLinearOnLongTexts) {
  // Ten million blanks: restarting the search from the front would never end.
  std::string text(10'000'000, ' ');
  text += "x";
  EXPECT_EQ(10'000'000, replaceAll(text, " ", ""));
  EXPECT_EQ("x", text);
}

TEST(NormalizePath, TurnsSlashesIntoBackslashesAndDropsQuotes) {
  const struct {
    const char* path;
    const char* separator;
    const char* result;
  } cases[] = {
      {"", "", ""},
      {"C:/tests/out/", "", "C:\\tests\\out\\"},
      {"\"C:\\tests\\out\"", "", "C:\\tests\\out"},
      {"C:\\a\\b", "", "C:\\a\\b"},
      {"a//b/../C", "", "a\\\\b\\..\\C"},
      {"a\\b/c", "/", "a/b/c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.result, normalizePath(c.path, c.separator));
  }
  EXPECT_EQ("x\\y", normalizedPathCopy("\"x/y\""));
}

TEST(TestNames, AreCutAtTheLastColonAndPoint) {
  const struct {
    const char* name;
    const char* lastComponent;
    const char* context;
    const char* shortName;
  } cases[] = {
      {"Pkg::Ctx.tc1", "tc1", "Pkg::Ctx", "tc1"},
      {"Pkg::Ctx", "Ctx", "Pkg::Ctx", "Pkg::Ctx"},
      {"A.B::C", "C", "A", "B::C"},
      {"a.b.c", "c", "a.b", "c"},
      {"tc1", "tc1", "tc1", "tc1"},
      {"x.", "", "x", ""},
      {"Pkg::", "", "Pkg::", "Pkg::"},
      {".x", "x", "", "x"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.lastComponent, lastNameComponent(c.name));
    EXPECT_EQ(c.context, contextPart(c.name));
    EXPECT_EQ(c.shortName, namePart(c.name));
  }
}

TEST(CutField, TakesTheTextBeforeTheSeparatorOrElseTheWholeRest) {
  const struct {
    const char* text;
    char separator;
    const char* field;
    const char* rest;
  } cases[] = {
      {"4,120,1", ',', "4", "120,1"},
      {",120", ',', "", "120"},
      {"4,", ',', "4", ""},
      {"a,,b", ',', "a", ",b"},
      {"1 rest, with commas", ' ', "1", "rest, with commas"},
      {"1,2", ' ', "1,2", "1,2"},  // no separator: the rest stays for the next field
      {"no separator", ',', "no separator", "no separator"},
      {"", ',', "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string_view rest = c.text;
    EXPECT_EQ(c.field, cutField(rest, c.separator));
    EXPECT_EQ(c.rest, rest);
  }
}

TEST(CutField, HandsOutViewsIntoTheTextItCuts) {
  const std::string text = "a,b";
  std::string_view rest = text;
  const std::string_view first = cutField(rest, ',');
  EXPECT_EQ(text.data(), first.data());
  EXPECT_EQ(text.data() + 2, rest.data());
  // Every later field of a text without separators reads the same text again.
  const std::string_view second = cutField(rest, ',');
  const std::string_view third = cutField(rest, ',');
  EXPECT_EQ("b", second);
  EXPECT_EQ("b", third);
  EXPECT_EQ("b", rest);
}

TEST(ReadDecimal, ReadsLikeAtoiWithoutOverflow) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"12", 12},        {"  -7x", -7},        {"+3", 3},          {"\t\n42", 42},
      {"abc", 0},        {"", 0},              {"- 5", 0},         {"0015", 15},
      {"2147483647", INT_MAX},                 {"99999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},                {"-99999999999999999999", INT_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, readDecimal(c.text));
  }
}

TEST(ReadLine, DropsTheCarriageReturnBeforeTheLineFeed) {
  std::istringstream in("a\r\nb\n\r\nc\rd\n\nlast\r");
  std::vector<std::string> lines;
  for (std::string line; readLine(in, line);) lines.push_back(line);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "", "c\rd", "", "last"}), lines);
}

TEST(ReadLine, KeepsNulBytesAndReadsALastLineWithoutLineEnd) {
  std::istringstream in(std::string("x\0y\nz", 5));
  std::string line;
  ASSERT_TRUE(readLine(in, line));
  EXPECT_EQ(std::string("x\0y", 3), line);
  ASSERT_TRUE(readLine(in, line));
  EXPECT_EQ("z", line);
  EXPECT_FALSE(readLine(in, line));
}

// The block reader must cut every input exactly as readLine() does, also
// where a line, or the carriage return and line feed that end it, straddle
// the edge between two of its 64 KiB blocks; told to keep carriage returns,
// exactly as std::getline() does.
TEST(LineReader, CutsLinesAsReadLineDoesAcrossBlockEdges) {
  const std::size_t block = 64 * 1024;
  const std::string longLine(3 * block + 17, 'x');
  const std::vector<std::string> inputs = {
      "",
      "\n",
      "a\r\nb\n\r\nc\rd\n\nlast\r",
      std::string("x\0y\nz", 5),
      "no line end",
      longLine + "\n" + longLine,
      std::string(block - 1, 'a') + "\r\nnext\n",  // CR last in the block, LF first in the next
      std::string(block - 1, 'a') + "\n\n",         // LF last in the block, then an empty line
      std::string(block, 'a') + "\n",                // a full block, its line feed in the next
      std::string(block, 'a'),                       // exactly a block, no line end
      std::string(2 * block - 3, 'b') + "\r\n\r",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes");
    std::istringstream expectedIn(input);
    std::vector<std::string> expected;
    for (std::string line; readLine(expectedIn, line);) expected.push_back(line);

    std::istringstream in(input);
    LineReader reader(in);
    std::vector<std::string> lines;
    for (std::string_view line; reader.next(line);) lines.emplace_back(line);
    EXPECT_EQ(expected, lines);

    std::istringstream wholeIn(input);
    std::vector<std::string> whole;
    for (std::string line; std::getline(wholeIn, line);) whole.push_back(line);
    std::istringstream keptIn(input);
    LineReader keeping(keptIn, LineReader::CarriageReturn::Keep);
    std::vector<std::string> kept;
    for (std::string_view line; keeping.next(line);) kept.emplace_back(line);
    EXPECT_EQ(whole, kept);
  }
}

}  // namespace
}  // namespace quallo
