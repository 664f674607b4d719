#pragma once
// The settings of a report run: what the command line asked for and where the
// program lies. The driver reads them from the command line, first thing, and
// hands them down by const reference; nothing changes them afterwards.

#include <string>

#include "platform/system_info.h"

namespace quallo {

// The report language: it picks the stylesheet and the locale of the report's
// time text. The values are the codes the language has throughout the system.
enum class ReportLanguage { ENU = 1, CHS = 2, CHT = 3, KOR = 4, JPN = 5 };

struct RunSettings {
  // The three paths as the command line gave them (each one is given, maybe
  // empty).
  std::string infoFile;
  std::string resultFile;
  std::string outDirectory;
  // What to report on; an empty text means the option was not used.
  std::string testContext;
  std::string testCase;
  ReportLanguage language = ReportLanguage::ENU;
  // The locale of the report time. Every language but ENU selects its own;
  // ENU selects none, so a later "-language ENU" keeps an earlier choice.
  TimeLocale timeLocale = TimeLocale::EnglishUS;
  // The directory of the program file with its trailing "\": where the
  // stylesheets and a processor shipped with the program lie.
  std::string programDirectory;
};

}  // namespace quallo
