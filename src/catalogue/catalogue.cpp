#include "catalogue/catalogue.h"

#include <fstream>
#include <string_view>

#include "platform/files.h"
#include "util/run_settings.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kTestCaseKey = "TESTCASE ";
constexpr std::string_view kSourceFileKey = "FILE";

TestCatalogue catalogue;

struct RunInfoKey {
  std::string_view key;
  std::string RunInfo::*field;
};

// Tested in this order; a line only has to begin with the key.
constexpr RunInfoKey kRunInfoKeys[] = {
    {"LumoVersionNumber", &RunInfo::lumoVersionNumber},
    {"LumoBuildNumber", &RunInfo::lumoBuildNumber},
    {"LumoVantVersionNumber", &RunInfo::lumoVantVersionNumber},
    {"LumoVantBuildNumber", &RunInfo::lumoVantBuildNumber},
    {"ActiveProject", &RunInfo::activeProject},
    {"ActiveComponent", &RunInfo::activeComponent},
    {"ActiveConfiguration", &RunInfo::activeConfiguration},
};

// "TESTCASE <full name> <number> <SD name>". A line that stops early reads the
// missing parts from what is there: without a blank after the full name the
// number is read from the full name's own text.
void readTestCaseLine(std::string_view line) {
  std::string_view rest = line.substr(kTestCaseKey.size());
  std::string_view fullName = rest;
  std::string_view::size_type blank = rest.find(' ');
  if (blank != std::string_view::npos) {
    fullName = rest.substr(0, blank);
    rest.remove_prefix(blank + 1);
  }
  std::string_view numberText = rest;
  std::string_view sdName;
  blank = rest.find(' ');
  if (blank != std::string_view::npos) {
    numberText = rest.substr(0, blank);
    sdName = rest.substr(blank + 1);
  }
  int number = readDecimal(numberText);
  if (catalogue.testCaseTable.count(number) != 0) return;  // the first line of a number wins
  catalogue.testCaseTable.emplace(number, std::string(fullName));
  catalogue.sdNameTable.emplace(number, std::string(sdName));
}

// FILE "<path>" <number>: the one character after the closing quote is the
// separator, whatever it is. A line without both quotes names no path.
void readSourceFileLine(std::string_view line) {
  std::string_view::size_type open = line.find('"');
  if (open == std::string_view::npos) return;
  std::string_view::size_type close = line.find('"', open + 1);
  if (close == std::string_view::npos) return;
  std::string_view path = line.substr(open + 1, close - open - 1);
  std::string_view rest = line.substr(close + 1);
  if (!rest.empty()) rest.remove_prefix(1);
  catalogue.sourceFileTable.emplace(readDecimal(rest), std::string(path));
}

void readRunInfoLine(std::string_view line, std::string RunInfo::*field) {
  std::string_view::size_type blank = line.find(' ');
  std::string_view value = blank == std::string_view::npos ? line : line.substr(blank + 1);
  catalogue.runInfo.*field = std::string(value);
}

void readLineOfInfo(std::string_view line) {
  if (startsWith(line, kTestCaseKey)) return readTestCaseLine(line);
  if (startsWith(line, kSourceFileKey)) return readSourceFileLine(line);
  for (const RunInfoKey& key : kRunInfoKeys) {
    if (startsWith(line, key.key)) return readRunInfoLine(line, key.field);
  }
}

std::string lookUp(const std::map<int, std::string>& table, int number) {
  auto entry = table.find(number);
  return entry == table.end() ? std::string() : entry->second;
}

}  // namespace

const TestCatalogue& testCatalogue() { return catalogue; }

void clearTestCatalogue() { catalogue = TestCatalogue(); }

void readInfo(std::istream& in) {
  clearTestCatalogue();
  std::string line;
  while (readLine(in, line)) readLineOfInfo(line);
}

bool readInfoFile() {
  std::ifstream in;
  if (!openInputFile(normalizedPathCopy(runSettings().infoFile.value_or("")), in)) {
    clearTestCatalogue();
    return false;
  }
  readInfo(in);
  return true;
}

std::optional<int> findTestCase(const std::string& fullName) {
  for (const auto& [number, name] : catalogue.testCaseTable) {
    if (name == fullName) return number;
  }
  return std::nullopt;
}

std::string testCaseName(int testCaseNumber) { return lookUp(catalogue.testCaseTable, testCaseNumber); }
std::string sdName(int testCaseNumber) { return lookUp(catalogue.sdNameTable, testCaseNumber); }
std::string sourceFilePath(int fileNumber) { return lookUp(catalogue.sourceFileTable, fileNumber); }

}  // namespace quallo
