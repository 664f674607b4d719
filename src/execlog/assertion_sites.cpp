/*
 * Turns source text into a lookup from file and line number to assertion statement.
 * collectAssertionSites() opens the files one by one and passes each stream to scan(), which joins
 * the lines of a call and fills the map that find() reads afterwards. An unreadable file does not
 * stop the pass.
 */
#include "execlog/assertion_sites.h"

#include <fstream>
#include <map>
#include <string_view>

#include "execlog/run_table.h"
#include "platform/files.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kMacroPrefix = "KVT_ASSERT";

std::string_view withoutLeadingBlanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  // A blank line has to be caught here, since substr(npos) would throw.
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

bool holdsSemicolon(std::string_view text) { return text.find(';') != std::string_view::npos; }

}  // namespace

void AssertionSites::scan(int fileNumber, std::istream& in) {
  // Indexing creates the entry at once, so hasFile() is true even if the loop stores nothing.
  std::map<int, AssertionSite>& sites = files_[fileNumber];
  int lineNumber = 0;
  LineReader lines(in);
  std::string_view line;
  std::string statement;
  while (lines.next(line)) {
    ++lineNumber;
    if (!contains(line, kMacroPrefix)) continue;
    std::string_view start = withoutLeadingBlanks(line);
    if (startsWith(start, "//") || startsWith(start, "/*")) continue;
    statement.assign(start);
    // Continuation lines are taken as they come: they are not tested for the
    // macro name or for comment markers, only for the ";" that ends the call.
    bool ended = holdsSemicolon(start);
    // `ended` is tested first, so a one-line statement does not consume the line after it.
    while (!ended && lines.next(line)) {
      ++lineNumber;
      std::string_view more = withoutLeadingBlanks(line);
      statement.append(more);
      ended = holdsSemicolon(more);
    }
    if (!ended) break;  // the file ended inside the statement
    const bool framing = mayFrameARun(statement);
    sites[lineNumber] = AssertionSite{statement, framing};
  }
}

const AssertionSite* AssertionSites::find(int fileNumber, int lineNumber) const {
  auto file = files_.find(fileNumber);
  if (file == files_.end()) return nullptr;
  auto site = file->second.find(lineNumber);
  return site == file->second.end() ? nullptr : &site->second;
}

SourceScan collectAssertionSites(const SourceFileTable& sources) {
  SourceScan scan;
  for (const auto& [fileNumber, path] : sources) {
    std::ifstream in;
    if (!openInputFile(normalizedPathCopy(path), in)) {
      scan.sites.addEmptyFile(fileNumber);
      continue;
    }
    scan.anyFileOpened = true;
    scan.sites.scan(fileNumber, in);
  }
  return scan;
}

}  // namespace quallo
