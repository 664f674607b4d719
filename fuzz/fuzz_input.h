#pragma once
// The layout of a fuzz input that stands for several texts at once: the input
// is cut at every line that begins with "@@@". The text before the first such
// line is the first part (its name is empty); each marker line starts a new
// part named by the rest of that line, blanks around it dropped. A part's text
// runs up to, not including, the line feed before the next marker line.
//
//   <text of part 0>
//   @@@ <name of part 1>
//   <text of part 1>
//   ...

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quallo::fuzz {

struct InputPart {
  std::string name;
  std::string text;
};

inline std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

inline std::vector<InputPart> splitInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<InputPart> parts(1);
  std::size_t lineStart = 0;
  std::size_t partStart = 0;
  auto closePart = [&](std::size_t end) {
    // The line feed that ends the part's last line belongs to the marker.
    if (end > partStart && input[end - 1] == '\n') --end;
    parts.back().text.assign(input.substr(partStart, end - partStart));
  };
  while (lineStart < size) {
    std::size_t lineEnd = input.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = size;
    const std::string_view line = input.substr(lineStart, lineEnd - lineStart);
    if (line.substr(0, 3) == "@@@") {
      closePart(lineStart);
      parts.push_back({std::string(trimBlanks(line.substr(3))), std::string()});
      partStart = lineEnd < size ? lineEnd + 1 : size;
    }
    lineStart = lineEnd + 1;
  }
  closePart(size);
  return parts;
}

// The lines of `text`, split at line feeds, as quallo's readers split them.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.emplace_back(text, start, end - start);
    start = end + 1;
  }
  return lines;
}

}  // namespace quallo::fuzz
