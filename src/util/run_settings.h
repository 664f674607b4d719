#pragma once
// The settings of a report run: what the command line asked for and where the
// program lies. The driver fills them once, first thing; every other part of
// the program reads them through runSettings() and never changes them.

#include <optional>
#include <string>

#include "platform/system_info.h"

namespace quallo {

// The report language: it picks the stylesheet and the locale of the report's
// time text. The values are the codes the language has throughout the system.
enum class ReportLanguage { ENU = 1, CHS = 2, CHT = 3, KOR = 4, JPN = 5 };

struct RunSettings {
  // The three paths as given on the command line; an empty argument counts
  // as given, so "not given" is kept apart from "empty".
  std::optional<std::string> infoFile;
  std::optional<std::string> resultFile;
  std::optional<std::string> outDirectory;
  // What to report on; an empty text means the option was not used.
  std::string testContext;
  std::string testCase;
  ReportLanguage language = ReportLanguage::ENU;
  // The locale of the report's time text: the one of the last language on
  // the command line that has one of its own (English has none).
  TimeLocale timeLocale = TimeLocale::EnglishUS;
  // The directory of the program file with its trailing "\": where the
  // stylesheets and a processor shipped with the program lie.
  std::string programDirectory;
};

// The settings of this run.
const RunSettings& runSettings();

// Replaces the settings as a whole: the command line parsing does, and so do
// tests and tools that run one step of a report run on their own.
void setRunSettings(const RunSettings& settings);

}  // namespace quallo
