#include "execlog/result_file.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "execlog/assertion_sites.h"
#include "execlog/full_form_log.h"
#include "execlog/short_form_log.h"
#include "platform/files.h"
#include "util/run_settings.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kShortFormMarker = "ASSERTION=";
constexpr std::string_view kFullFormMarker = "FULLASSERTION=";

void printResultFileUnread(const std::string& resultFile) {
  std::printf("resultfile <%s> could not be read correctly.\n", resultFile.c_str());
}

}  // namespace

ResultFileForm detectResultFileForm(std::istream& in) {
  std::string line;
  while (readLine(in, line)) {
    if (startsWith(line, kShortFormMarker)) return ResultFileForm::Short;
    if (startsWith(line, kFullFormMarker)) return ResultFileForm::Full;
  }
  return ResultFileForm::Undetermined;
}

bool readResultFile() {
  const std::string resultFile = runSettings().resultFile.value_or("");
  ResultFileForm form = ResultFileForm::Undetermined;
  {
    std::ifstream in;
    if (openInputFile(normalizedPathCopy(resultFile), in)) form = detectResultFileForm(in);
  }
  // The readers open the file again and read it from its start.
  switch (form) {
    case ResultFileForm::Short:
      if (!collectAssertionSites()) {
        std::fputs("Assertions could not be collected correctly from files specified in infofile.\n",
                   stdout);
      }
      if (!readShortFormLog(resultFile)) printResultFileUnread(resultFile);
      return true;
    case ResultFileForm::Full:
      if (!readFullFormLog(resultFile)) printResultFileUnread(resultFile);
      return true;
    case ResultFileForm::Undetermined:
      break;
  }
  return false;
}

}  // namespace quallo
