/*
 * Opens a result file twice: first to find its form from the first marked line, then through the
 * reader of that form. The short form needs a scan of the sources in between, because its lines
 * give file and line numbers but no statement text. An input that cannot be opened or recognised
 * shows in the fields of the returned reading.
 */
#include "execlog/result_file.h"

#include <fstream>
#include <optional>
#include <string_view>

#include "execlog/assertion_sites.h"
#include "execlog/full_form_log.h"
#include "execlog/short_form_log.h"
#include "platform/files.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kShortFormMarker = "ASSERTION=";
constexpr std::string_view kFullFormMarker = "FULLASSERTION=";

}  // namespace

ResultFileForm detectResultFileForm(std::istream& in) {
  std::string line;
  while (readLine(in, line)) {
    // The order of these two tests is free: "FULLASSERTION=" holds "ASSERTION=" but does not begin
    // with it.
    if (startsWith(line, kShortFormMarker)) return ResultFileForm::Short;
    if (startsWith(line, kFullFormMarker)) return ResultFileForm::Full;
  }
  return ResultFileForm::Undetermined;
}

ResultFileReading readResultFile(const std::string& path, const SourceFileTable& sources,
                                 const RunSelection& selection) {
  ResultFileReading reading;
  {
    std::ifstream in;
    if (openInputFile(normalizedPathCopy(path), in)) reading.form = detectResultFileForm(in);
  }
  // The readers open the file again and read it from its start.
  std::optional<RunTable> runs;
  switch (reading.form) {
    case ResultFileForm::Short: {
      const SourceScan scan = collectAssertionSites(sources);
      reading.sourcesScanned = scan.anyFileOpened;
      runs = readShortFormLogFile(path, scan.sites, selection);
      break;
    }
    case ResultFileForm::Full: runs = readFullFormLogFile(path, sources, selection); break;
    case ResultFileForm::Undetermined: break;
  }
  // With an undetermined form no reader ran, so this gives false there too.
  reading.logRead = runs.has_value();
  if (runs) reading.runs = std::move(*runs);
  return reading;
}

}  // namespace quallo
