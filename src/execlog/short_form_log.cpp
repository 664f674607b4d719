#include "execlog/short_form_log.h"

#include <fstream>
#include <string_view>

#include "execlog/assertion_sites.h"
#include "execlog/run_table.h"
#include "platform/files.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kShortFormMarker = "ASSERTION=";

// The text before the first `separator` of `rest`, which then loses that text
// and the separator. Without a separator the field is the whole rest and the
// rest stays as it is.
std::string_view cutField(std::string_view& rest, char separator) {
  const std::size_t at = rest.find(separator);
  if (at == std::string_view::npos) return rest;
  std::string_view field = rest.substr(0, at);
  rest.remove_prefix(at + 1);
  return field;
}

void readShortFormLine(RunGrouping& grouping, std::string_view line) {
  std::string_view rest = line.substr(line.find('=') + 1);
  const std::string_view fileText = cutField(rest, ',');
  const std::string_view lineText = cutField(rest, ',');
  const AssertionSite* site = lookupAssertionSite(readDecimal(fileText), readDecimal(lineText));
  // While no run is current, only a statement that may start one matters (as
  // mayJoinARun() tells, from what the site knows of its statement).
  if (site == nullptr || (grouping.currentRun == nullptr && !site->mayFrameARun)) return;
  // A blank ends the value; a tab does not.
  const std::string_view valueText = rest.substr(0, rest.find(' '));
  const int value = readDecimal(valueText);
  groupAssertion(grouping, site->statement, value, value != 0 ? "PASSED" : "FAILED", fileText, lineText,
                 std::string_view());
}

}  // namespace

void readShortFormLog(std::istream& in) {
  RunGrouping grouping;
  LineReader lines(in);
  std::string_view line;
  while (lines.next(line)) {
    if (startsWith(line, kShortFormMarker)) readShortFormLine(grouping, line);
  }
}

bool readShortFormLog(const std::string& path) {
  std::ifstream in;
  if (!openInputFile(normalizedPathCopy(path), in)) return false;
  readShortFormLog(in);
  return true;
}

}  // namespace quallo
