#include "execlog/full_form_log.h"

#include <fstream>
#include <functional>
#include <map>

#include "platform/files.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kFullFormMarker = "FULLASSERTION=";
constexpr std::string_view kStatementMarker = "-----KVT_ASSERT";
constexpr std::size_t kDashes = 5;  // the part of the statement marker that is not the statement's

// Logged path text to the file number text it matched. Every line that logs a
// path logs it the same way, so the walk over the catalogue is done once per
// distinct path and reading stays linear in the log.
using SourceFileMatches = std::map<std::string, std::string, std::less<>>;

const std::string& cachedMatch(SourceFileMatches& matches, const SourceFileTable& sources,
                               std::string_view loggedPath) {
  auto known = matches.find(loggedPath);
  if (known != matches.end()) return known->second;
  return matches.emplace(std::string(loggedPath), matchSourceFile(loggedPath, sources))
      .first->second;
}

void readFullFormLine(RunGrouping& grouping, SourceFileMatches& matches,
                      const SourceFileTable& sources, std::string_view line) {
  // The statement is the end of the line: a line of a run that is not kept
  // is passed over after one look at the whole of it.
  if (!grouping.mayJoin(line)) return;
  std::string_view rest = line.substr(line.find('=') + 1);
  const std::string_view loggedPath = cutField(rest, ',');
  const std::string_view lineText = cutField(rest, ',');
  const std::string_view valueText = cutField(rest, ',');
  std::string_view message = rest;
  std::string_view statement;
  const std::size_t marker = rest.find(kStatementMarker);
  if (marker != std::string_view::npos) {
    message = rest.substr(0, marker);
    statement = rest.substr(marker + kDashes);
  }
  if (!grouping.mayJoin(statement)) return;
  // Only the exact text "0" fails here; the short form tests the number.
  const AssertionStatus status =
      valueText == "0" ? AssertionStatus::Failed : AssertionStatus::Passed;
  grouping.add(statement, readDecimal(valueText), status, cachedMatch(matches, sources, loggedPath),
               lineText, message);
}

}  // namespace

std::string matchSourceFile(std::string_view loggedPath, const SourceFileTable& sources) {
  std::string path(loggedPath);
  replaceAll(path, "\\", "/");
  replaceAll(path, "../", "");
  if (path.find(':') == 1) path.erase(0, 1);  // the drive letter: any drive matches
  if (startsWith(path, "/")) path.erase(0, 1);
  const std::string belowSlash = "/" + path;
  for (const auto& [fileNumber, storedPath] : sources) {
    if (storedPath.find(belowSlash) != std::string::npos || storedPath.find(path) == 1) {
      return std::to_string(fileNumber);
    }
  }
  return {};
}

RunTable readFullFormLog(std::istream& in, const SourceFileTable& sources,
                         const RunSelection& selection) {
  RunTable runs;
  RunGrouping grouping(runs, selection);
  SourceFileMatches matches;
  LineReader lines(in);
  std::string_view line;
  while (lines.next(line)) {
    if (startsWith(line, kFullFormMarker)) readFullFormLine(grouping, matches, sources, line);
  }
  return runs;
}

std::optional<RunTable> readFullFormLogFile(const std::string& path, const SourceFileTable& sources,
                                            const RunSelection& selection) {
  std::ifstream in;
  if (!openInputFile(normalizedPathCopy(path), in)) return std::nullopt;
  return readFullFormLog(in, sources, selection);
}

}  // namespace quallo
