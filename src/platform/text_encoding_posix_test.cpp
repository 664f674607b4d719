/*
 * Pins down toUtf8 byte by byte: well-formed UTF-8 passes through, other bytes are read as
 * Windows-1252, and what XML forbids becomes U+FFFD. A table gives exact outputs for chosen
 * inputs, one test guards the end of the view, and a random one checks a property that must hold
 * for whatever input comes.
 */
#include "platform/text_encoding.h"

#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace quallo {
namespace {

using namespace std::string_literals;

const std::string kReplacement = "\xEF\xBF\xBD";

struct Conversion {
  const char* what;
  // A std::string carries its length, so an input can hold a NUL, provided its literal has the s
  // suffix; a plain literal would end there.
  std::string input;
  std::string expected;
};

TEST(ToUtf8, ConvertsEachKindOfByteSequence) {
  // A rejected sequence is not dropped as a whole: its first byte is converted alone and reading
  // resumes at the next. E2 82 at the end lacks a third byte, so E2 becomes U+00E2 (C3 A2) and 82
  // becomes U+201A (E2 80 9A). In new cases, a \x escape swallows all hex digits that follow it.
  const Conversion cases[] = {
      {"empty", "", ""},
      {"plain ASCII", "Test 1: <ok> & done~", "Test 1: <ok> & done~"},
      {"tab, line feed, carriage return", "a\tb\nc\r\n", "a\tb\nc\r\n"},
      {"NUL inside the text", "a\0b"s, "a" + kReplacement + "b"},
      {"forbidden controls", "\x01\x08\x0B\x0C\x0E\x1F\x7F",
       kReplacement + kReplacement + kReplacement + kReplacement + kReplacement + kReplacement + "\x7F"},
      {"two-byte UTF-8", "caf\xC3\xA9 \xC2\x80 \xDF\xBF", "caf\xC3\xA9 \xC2\x80 \xDF\xBF"},
      {"three-byte UTF-8", "\xE0\xA0\x80 \xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBD",
       "\xE0\xA0\x80 \xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBD"},
      {"four-byte UTF-8", "\xF0\x90\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
       "\xF0\x90\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
      {"U+FFFE and U+FFFF", "\xEF\xBF\xBE|\xEF\xBF\xBF", kReplacement + "|" + kReplacement},
      {"Windows-1252 letters", "caf\xE9 \xA0\xFF", "caf\xC3\xA9 \xC2\xA0\xC3\xBF"},
      {"Windows-1252 0x80-0x9F", "\x80\x82\x8A\x99\x9F",
       "\xE2\x82\xAC\xE2\x80\x9A\xC5\xA0\xE2\x84\xA2\xC5\xB8"},
      {"unassigned Windows-1252 bytes", "\x81\x8D\x8F\x90\x9D",
       kReplacement + kReplacement + kReplacement + kReplacement + kReplacement},
      {"lone continuation byte", "a\xA9z", "a\xC2\xA9z"},
      {"sequence cut off at the end", "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A"},
      {"sequences cut off by ASCII", "\xC3x\xE2\x82y\xF0\x9F\x98z",
       "\xC3\x83x\xC3\xA2\xE2\x80\x9Ay\xC3\xB0\xC5\xB8\xCB\x9Cz"},
      {"overlong two-byte form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"overlong three-byte form", "\xE0\x9F\xBF", "\xC3\xA0\xC5\xB8\xC2\xBF"},
      {"overlong four-byte form", "\xF0\x8F\xBF\xBF", "\xC3\xB0" + kReplacement + "\xC2\xBF\xC2\xBF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4" + kReplacement + "\xE2\x82\xAC\xE2\x82\xAC"},
      {"lead byte that UTF-8 never uses", "\xF5\x80", "\xC3\xB5\xE2\x82\xAC"},
      {"valid sequence right after an invalid byte", "\xE9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(toUtf8(c.input), c.expected) << c.what;
  }
}

TEST(ToUtf8, ReadsOnlyTheBytesOfTheView) {
  const std::string text = "abc\xC3\xA9";
  // The view ends between C3 and A9, yet A9 still lies right behind it in memory. Reading past the
  // end would find a whole "é"; the lone C3 must become U+00C3 (C3 83).
  EXPECT_EQ(toUtf8(std::string_view(text).substr(0, 4)), "abc\xC3\x83");
}

// Whatever comes in, what comes out is well-formed UTF-8 free of characters
// that XML forbids, so a second conversion must leave it alone.
TEST(ToUtf8, OutputIsStableUnderASecondConversion) {
  // The fixed seed repeats the same inputs on each run with the same library, so a reported round
  // can be reproduced.
  std::mt19937 random(20240305);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> length(0, 64);
  for (int round = 0; round < 2000; ++round) {
    std::string input(static_cast<size_t>(length(random)), '\0');
    for (char& byte : input) byte = static_cast<char>(anyByte(random));
    const std::string once = toUtf8(input);
    // A stray byte from 0x80 up would grow to two or three bytes in the second pass, and a
    // forbidden character would turn into U+FFFD, so equality rules out both. Whether the
    // characters are the right ones is left to the table.
    EXPECT_EQ(toUtf8(once), once) << "round " << round;
  }
}

}  // namespace
}  // namespace quallo
