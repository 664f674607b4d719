#pragma once
// The command line of a report run and the settings it gives. The entry reads
// it once, first thing; everything else reads the settings through
// runSettings() and never changes them.

#include <optional>
#include <string>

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
  // The directory of the program file with its trailing "\": where the
  // stylesheets and a processor shipped with the program lie.
  std::string programDirectory;
};

// The settings of this run.
const RunSettings& runSettings();

// Replaces the settings as a whole: for tests and tools that run one step of
// a report run on its own. Selects no time locale.
void setRunSettings(const RunSettings& settings);

// Reads the arguments (`argv[0]` is the program's own path) into the
// settings, starting from the defaults, and selects the time locale of the
// report language. Returns true when the command line is complete: the three
// paths given and a non-empty test context or test case. Prints nothing.
bool parseCommandLine(int argc, const char* const* argv);

// Writes the usage line and a line feed to standard output.
void printUsage();

}  // namespace quallo
