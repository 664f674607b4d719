#pragma once
// The catalogue of a report run, read from the info file that the test
// environment writes before it starts quallo: the test cases by number with
// the sequence diagram each is built on, the test sources by number, and the
// versions and configuration that the report header shows. The driver reads
// it right after the command line and hands it down; nothing changes it.

#include <istream>
#include <map>
#include <optional>
#include <string>

namespace quallo {

// One test case of the catalogue.
struct CatalogueEntry {
  int number = 0;
  std::string fullName;  // "Pkg::Ctx.tc1"
  std::string sdName;    // the name of its sequence diagram; may be empty
};

// Test case number to its entry.
using TestCaseTable = std::map<int, CatalogueEntry>;
// File number to the source file's path exactly as written in the info file.
using SourceFileTable = std::map<int, std::string>;

// The run's facts, each named after its key in the info file.
struct RunInfo {
  std::string lumoVersionNumber;      // LumoVersionNumber: the test product's version
  std::string lumoBuildNumber;        // LumoBuildNumber
  std::string lumoVantVersionNumber;  // LumoVantVersionNumber: the modelling tool's version
  std::string lumoVantBuildNumber;    // LumoVantBuildNumber
  std::string activeProject;          // ActiveProject
  std::string activeComponent;        // ActiveComponent
  std::string activeConfiguration;    // ActiveConfiguration
};

struct TestCatalogue {
  TestCaseTable testCaseTable;
  SourceFileTable sourceFileTable;
  RunInfo runInfo;

  // The test case with the lowest number whose full name is exactly
  // `fullName`, or nullptr. Valid as long as the catalogue.
  const CatalogueEntry* findTestCase(const std::string& fullName) const;
};

// Reads info file lines from `in`. No line is an error: a line that fits no
// rule is passed over, and a read error ends the reading with what was read
// so far.
TestCatalogue readInfo(std::istream& in);

// Reads the info file at `path` (normalised here before it is opened); none
// when the file cannot be opened.
std::optional<TestCatalogue> readInfoFile(const std::string& path);

}  // namespace quallo
