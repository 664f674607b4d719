#include "execlog/short_form_log.h"

#include <fstream>
#include <string_view>

#include "platform/files.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kShortFormMarker = "ASSERTION=";

void readShortFormLine(RunGrouping& grouping, const AssertionSites& sites, std::string_view line) {
  std::string_view rest = line.substr(line.find('=') + 1);
  const std::string_view fileText = cutField(rest, ',');
  const std::string_view lineText = cutField(rest, ',');
  const AssertionSite* site = sites.find(readDecimal(fileText), readDecimal(lineText));
  // While no run is current, only a statement that may start one matters (as
  // RunGrouping::mayJoin() tells, from what the site knows of its statement).
  if (site == nullptr || (!grouping.hasCurrentRun() && !site->mayFrameARun)) return;
  // A blank ends the value; a tab does not.
  const std::string_view valueText = rest.substr(0, rest.find(' '));
  const int value = readDecimal(valueText);
  grouping.add(site->statement, value,
               value != 0 ? AssertionStatus::Passed : AssertionStatus::Failed, fileText, lineText,
               std::string_view());
}

}  // namespace

RunTable readShortFormLog(std::istream& in, const AssertionSites& sites,
                          const RunSelection& selection) {
  RunTable runs;
  RunGrouping grouping(runs, selection);
  LineReader lines(in);
  std::string_view line;
  while (lines.next(line)) {
    if (startsWith(line, kShortFormMarker)) readShortFormLine(grouping, sites, line);
  }
  return runs;
}

std::optional<RunTable> readShortFormLogFile(const std::string& path, const AssertionSites& sites,
                                             const RunSelection& selection) {
  std::ifstream in;
  if (!openInputFile(normalizedPathCopy(path), in)) return std::nullopt;
  return readShortFormLog(in, sites, selection);
}

}  // namespace quallo
