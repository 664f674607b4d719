#include "platform/text_encoding.h"

#include <string>

#include <windows.h>
#include <gtest/gtest.h>

namespace quallo {
namespace {

using namespace std::string_literals;

const std::string kReplacement = "\xEF\xBF\xBD";

// The texts of a run are in the thread's ANSI code page; these cases are
// those of a Western Windows (1252), which the tests' Wine runs with.
TEST(ToUtf8, ReadsTheTextInTheAnsiCodePage) {
  ASSERT_EQ(GetACP(), 1252u);
  const struct {
    const char* what;
    std::string input;
    std::string expected;
  } cases[] = {
      {"empty", "", ""},
      {"plain ASCII", "Test 1: <ok> & done~", "Test 1: <ok> & done~"},
      {"tab, line feed, carriage return", "a\tb\nc\r\n", "a\tb\nc\r\n"},
      {"NUL inside the text", "a\0b"s, "a" + kReplacement + "b"},
      {"forbidden controls", "\x01\x08\x0B\x0C\x0E\x1F\x7F",
       kReplacement + kReplacement + kReplacement + kReplacement + kReplacement + kReplacement + "\x7F"},
      {"Windows-1252 letters", "caf\xE9 \xA0\xFF", "caf\xC3\xA9 \xC2\xA0\xC3\xBF"},
      {"Windows-1252 0x80-0x9F", "\x80\x82\x8A\x99\x9F",
       "\xE2\x82\xAC\xE2\x80\x9A\xC5\xA0\xE2\x84\xA2\xC5\xB8"},
      // A UTF-8 text is read byte by byte like any other: "é" (C3 A9) is "Ã©".
      {"UTF-8 read as Windows-1252", "caf\xC3\xA9", "caf\xC3\x83\xC2\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(toUtf8(c.input), c.expected) << c.what;
}

}  // namespace
}  // namespace quallo
