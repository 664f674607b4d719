#pragma once
// Small text operations that the whole program shares: the replace-all, the
// path normalisation every path goes through before its file is opened, the
// cuts of a test case's full name, the decimal reading of number fields and
// the reading of input lines. Texts are byte strings; a byte is a character.

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace quallo {

// Replaces every occurrence of `sought` in `text` by `replacement`, always
// taking the first occurrence of the text as it stands after the previous
// replacement, so an occurrence that only arises through a replacement is
// replaced as well ("aabb" without "ab" is empty, 2 replacements). Returns the
// number of replacements. REQUIRES: `sought` is not empty and the result of
// the replacements can end (`replacement` does not hold `sought`).
int replaceAll(std::string& text, std::string_view sought, std::string_view replacement);

// `path` with every "/" and "\" that differs from `separator` (a backslash
// when empty) turned into `separator`, and every double quote removed.
// Nothing else changes: repeated separators, "..", letter case all stay.
std::string normalizePath(const std::string& path, const std::string& separator = "");

// normalizePath() with the default separator: the form in which every path
// of the program is opened.
std::string normalizedPathCopy(const std::string& path);

// The base name of a test's files: the text after the last colon, and of that
// the text after the last point. "Pkg::Ctx.tc1" gives "tc1", "Pkg::Ctx"
// gives "Ctx"; a name ending with a colon or a point gives an empty text.
std::string lastNameComponent(const std::string& name);

// The test context of a test case: its full name before the last point, or
// the whole name when it has none.
std::string contextPart(const std::string& fullName);

// The short name of a test case: its full name after the last point, or the
// whole name when it has none.
std::string namePart(const std::string& fullName);

// The text before the first `separator` of `rest`, which then loses that text
// and the separator. Without a separator the field is the whole rest and the
// rest stays as it is, so a later field reads the same text again.
std::string_view cutField(std::string_view& rest, char separator);

// Reads a number field as the C library's atoi does: leading white space, an
// optional sign, then the digits up to the first other character; no digits
// give 0. A value beyond the int range is clamped to its nearest end.
int readDecimal(std::string_view text);

// Reads the next line of `in` into `line`: a line ends at a line feed, and a
// carriage return right before it (or at the end of a last line that has no
// line feed) is not part of the line. False at the end of the input.
bool readLine(std::istream& in, std::string& line);

// Reads the lines of a stream as readLine() cuts them, in large blocks: a
// line is handed out as a view into the block that holds it whole, and
// copied only when it spans two blocks. For the logs and sources of a run,
// which may have millions of lines, and the test descriptions.
class LineReader {
 public:
  // Whether the carriage return right before a line feed (or at the end of a
  // last line) is cut off, as readLine() does, or left to the caller.
  enum class CarriageReturn { Cut, Keep };

  explicit LineReader(std::istream& in, CarriageReturn carriageReturn = CarriageReturn::Cut);

  // The next line, valid until the next call. False at the end of the input.
  bool next(std::string_view& line);

 private:
  bool fillBlock();
  std::string_view cut(std::string_view line) const {
    if (cutCarriageReturn_ && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  std::istream& in_;
  std::unique_ptr<char[]> block_;
  std::size_t begin_ = 0;  // the unread part of the block
  std::size_t end_ = 0;
  std::string spanning_;  // a line that began in an earlier block
  bool cutCarriageReturn_;
};

// True when `text` holds `part` anywhere (an empty part is held by every text).
inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// True when `text` begins with `prefix`.
inline bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace quallo
