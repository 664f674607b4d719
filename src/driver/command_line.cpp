#include "driver/command_line.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/files.h"
#include "util/report_language.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

// The directory the program file lies in, with its trailing separator. The OS
// is asked for the program's own file; only when it cannot tell, the path the
// program was started by is cut after its last separator (a bare name gives
// an empty directory, so the current directory is searched).
std::string findProgramDirectory(const char* startedAs) {
  std::string path = executablePath();
  if (path.empty() && startedAs != nullptr) path = startedAs;
  path = normalizedPathCopy(path);
  std::string::size_type lastSeparator = path.rfind('\\');
  return lastSeparator == std::string::npos ? std::string() : path.substr(0, lastSeparator + 1);
}

// A value that is no language's code changes nothing.
void chooseLanguage(RunSettings& settings, const std::string& value) {
  const LanguageFacts* chosen = findLanguageByCode(value);
  if (chosen == nullptr) return;
  settings.language = chosen->language;
  if (chosen->selectsTimeLocale) settings.timeLocale = chosen->timeLocale;
}

// The three paths as the options give them: an empty argument counts as
// given, so "not given" is kept apart from "empty".
struct GivenPaths {
  std::optional<std::string> infoFile;
  std::optional<std::string> resultFile;
  std::optional<std::string> outDirectory;
};

// Reads the options into `settings` and `paths`; false when an option lacks
// its value.
bool readOptions(int argc, const char* const* argv, RunSettings& settings, GivenPaths& paths) {
  // Fewer than seven arguments cannot name the three paths and a test, so
  // none of them is looked at.
  if (argc - 1 >= 7) {
    for (int index = 1; index < argc; ++index) {
      const char* option = argv[index];
      std::optional<std::string>* path = nullptr;
      std::string* name = nullptr;
      bool isLanguage = false;
      if (std::strcmp(option, "-infofile") == 0) {
        path = &paths.infoFile;
      } else if (std::strcmp(option, "-resultfile") == 0) {
        path = &paths.resultFile;
      } else if (std::strcmp(option, "-outdirectory") == 0) {
        path = &paths.outDirectory;
      } else if (std::strcmp(option, "-tcontext") == 0) {
        name = &settings.testContext;
      } else if (std::strcmp(option, "-tcase") == 0) {
        name = &settings.testCase;
      } else if (std::strcmp(option, "-language") == 0) {
        isLanguage = true;
      } else {
        continue;  // not an option: skipped on its own
      }
      if (index + 1 >= argc) return false;  // an option without its value
      const char* value = argv[++index];
      if (path != nullptr) *path = value;
      if (name != nullptr) *name = value;
      if (isLanguage) chooseLanguage(settings, value);
    }
  }
  return true;
}

}  // namespace

std::optional<RunSettings> parseCommandLine(int argc, const char* const* argv) {
  RunSettings settings;
  settings.programDirectory = findProgramDirectory(argc > 0 ? argv[0] : nullptr);
  GivenPaths paths;
  const bool complete = readOptions(argc, argv, settings, paths) && paths.infoFile &&
                        paths.resultFile && paths.outDirectory &&
                        (!settings.testContext.empty() || !settings.testCase.empty());
  if (!complete) return std::nullopt;
  settings.infoFile = std::move(*paths.infoFile);
  settings.resultFile = std::move(*paths.resultFile);
  settings.outDirectory = std::move(*paths.outDirectory);
  return settings;
}

void printUsage() {
  std::string usage =
      "quallo -infofile <infofile> -resultfile <resultfile> -outdirectory <outdirectory> "
      "[-tcontext <testContext> | -tcase <testCase>] [- language <";
  const char* separator = "";
  for (const LanguageFacts& facts : kReportLanguages) {
    usage += separator;
    usage += facts.code;
    separator = " | ";
  }
  usage += ">]\n";
  std::fputs(usage.c_str(), stdout);
}

}  // namespace quallo
