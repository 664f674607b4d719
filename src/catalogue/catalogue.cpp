#include "catalogue/catalogue.h"

#include <fstream>
#include <string_view>

#include "platform/files.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kTestCaseKey = "TESTCASE ";
constexpr std::string_view kSourceFileKey = "FILE";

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
void readTestCaseLine(TestCatalogue& catalogue, std::string_view line) {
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
  catalogue.testCaseTable.emplace(
      number, CatalogueEntry{number, std::string(fullName), std::string(sdName)});
}

// FILE "<path>" <number>: the one character after the closing quote is the
// separator, whatever it is. A line without both quotes names no path.
void readSourceFileLine(TestCatalogue& catalogue, std::string_view line) {
  std::string_view::size_type open = line.find('"');
  if (open == std::string_view::npos) return;
  std::string_view::size_type close = line.find('"', open + 1);
  if (close == std::string_view::npos) return;
  std::string_view path = line.substr(open + 1, close - open - 1);
  std::string_view rest = line.substr(close + 1);
  if (!rest.empty()) rest.remove_prefix(1);
  catalogue.sourceFileTable.emplace(readDecimal(rest), std::string(path));
}

void readRunInfoLine(RunInfo& runInfo, std::string_view line, std::string RunInfo::*field) {
  std::string_view::size_type blank = line.find(' ');
  std::string_view value = blank == std::string_view::npos ? line : line.substr(blank + 1);
  runInfo.*field = std::string(value);
}

void readLineOfInfo(TestCatalogue& catalogue, std::string_view line) {
  if (startsWith(line, kTestCaseKey)) return readTestCaseLine(catalogue, line);
  if (startsWith(line, kSourceFileKey)) return readSourceFileLine(catalogue, line);
  for (const RunInfoKey& key : kRunInfoKeys) {
    if (startsWith(line, key.key)) return readRunInfoLine(catalogue.runInfo, line, key.field);
  }
}

}  // namespace

TestCatalogue readInfo(std::istream& in) {
  TestCatalogue catalogue;
  std::string line;
  while (readLine(in, line)) readLineOfInfo(catalogue, line);
  return catalogue;
}

std::optional<TestCatalogue> readInfoFile(const std::string& path) {
  std::ifstream in;
  if (!openInputFile(normalizedPathCopy(path), in)) return std::nullopt;
  return readInfo(in);
}

const CatalogueEntry* TestCatalogue::findTestCase(const std::string& fullName) const {
  for (const auto& [number, entry] : testCaseTable) {
    if (entry.fullName == fullName) return &entry;
  }
  return nullptr;
}

}  // namespace quallo
