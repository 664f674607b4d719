#pragma once
// The settings of a report run: what the command line asked for and where the
// program lies. The driver reads them from the command line, first thing, and
// hands them down by const reference; nothing changes them afterwards.

#include <string>

#include "platform/system_info.h"
#include "util/report_language.h"

namespace quallo {

struct RunSettings {
  // The three paths as the command line gave them (each one is given, maybe
  // empty).
  std::string infoFile;
  std::string resultFile;
  std::string outDirectory;
  // What to report on; an empty text means the option was not used.
  std::string testContext;
  std::string testCase;
  // The report language picks the stylesheet. The locale of the report time
  // is the last one a chosen language selected (see LanguageFacts), and the
  // first language's while none did.
  ReportLanguage language = kReportLanguages[0].language;
  TimeLocale timeLocale = kReportLanguages[0].timeLocale;
  // The directory of the program file with its trailing "\": where the
  // stylesheets and a processor shipped with the program lie.
  std::string programDirectory;
};

}  // namespace quallo
