/*
 * Turns the text of a case's generate file into files, directories, links and held-open files
 * under a working directory. Each line is cut into a command and its blank-separated fields by a
 * position that moves along the line; whatever follows the last field is the text to write. That
 * text is unescaped once, then numbered anew for each copy. Commands run in file order, and the
 * first one that fails by message ends the run, leaving what earlier lines made in place.
 */
#include "case_inputs.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace quallo::test {

namespace {

std::string unescape(const std::string& text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A backslash that ends the text has nothing to escape and is kept as it is.
    if (text[at] != '\\' || at + 1 == text.size()) {
      bytes += text[at];
      continue;
    }
    const char code = text[++at];
    if (code == 'n') {
      bytes += '\n';
    } else if (code == 'r') {
      bytes += '\r';
    } else if (code == 't') {
      // Needs two characters after the x: `\x41` gives "A", while `\x4` at the end of the text
      // falls through and gives "x4".
      bytes += '\t';
    } else if (code == 'x' && at + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else {
      bytes += code;
    }
  }
  return bytes;
}

// The next blank-separated field of `line` from `at`, which moves past it and
// the blank after it.
std::string nextField(const std::string& line, std::string::size_type& at) {
  std::string::size_type end = line.find(' ', at);
  if (end == std::string::npos) end = line.size();
  std::string field = line.substr(at, end - at);
  // At the end of the line `at` becomes line.size(), so a further call returns an empty field and
  // substr(at) stays valid.
  at = end < line.size() ? end + 1 : end;
  return field;
}

std::string numbered(const std::string& text, long long up, long long down) {
  if (text.find('@') == std::string::npos) return text;
  std::string result = text;
  for (const auto& [mark, value] : {std::pair<const char*, long long>{"@N@", up}, {"@R@", down}}) {
    for (std::string::size_type at = 0; (at = result.find(mark, at)) != std::string::npos;) {
      const std::string number = std::to_string(value);
      result.replace(at, 3, number);
      // Steps over the digits just inserted; 3 above is the length of either mark.
      at += number.size();
    }
  }
  return result;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line feed adds no empty line, and a carriage return stays in its line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string replaceDir(std::string text, const std::string& dir) {
  for (std::string::size_type at = 0; (at = text.find("@DIR@", at)) != std::string::npos;) {
    text.replace(at, 5, dir);
    // Skipping the inserted text keeps a `dir` that itself contains "@DIR@" from being replaced
    // without end.
    at += dir.size();
  }
  return text;
}

std::string generateInputs(const std::string& commands, const std::string& work,
                           std::vector<std::unique_ptr<HeldFile>>& held) {
  for (const std::string& line : splitLines(commands)) {
    if (line.empty() || line[0] == '#') continue;
    std::string::size_type at = 0;
    const std::string command = nextField(line, at);
    long long count = 1;
    if (command == "repeat") count = std::stoll(nextField(line, at));
    // The link's target comes before its path and is used as written, not joined to `work`.
    const std::string target = command == "symlink" ? nextField(line, at) : std::string();
    const fs::path path = fs::path(work) / nextField(line, at);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    if (command == "mkdir") {
      fs::create_directories(path);
    } else if (command == "symlink") {
      fs::create_symlink(target, path);
    } else if (command == "hold") {
      held.push_back(std::make_unique<HeldFile>(path.string()));
    } else if (command == "write" || command == "repeat") {
      const std::string text = unescape(line.substr(at));
      // Appending lets several lines build up one file; no line feed is added, so the text must
      // spell `\n`.
      std::ofstream out(path, std::ios::binary | std::ios::app);
      // For `repeat 3`, "@N@" runs 1, 2, 3 and "@R@" runs 3, 2, 1; for `write` both are 1.
      for (long long number = 1; number <= count; ++number) out << numbered(text, number, count + 1 - number);
      if (!out.good()) return "cannot write " + path.string();
    } else {
      return "unknown command in generate: " + line;
    }
  }
  return {};
}

}  // namespace quallo::test
