#pragma once
// The catalogue of a report run, read from the info file that the test
// environment writes before it starts quallo: the test cases by number with
// the sequence diagram each is built on, the test sources by number, and the
// versions and configuration that the report header shows. Filled once, right
// after the command line, and only read afterwards.

#include <istream>
#include <map>
#include <optional>
#include <string>

namespace quallo {

// Test case number to full name ("Pkg::Ctx.tc1").
using TestCaseTable = std::map<int, std::string>;
// Test case number to the name of its sequence diagram (may be empty). Holds
// the same numbers as the TestCaseTable.
using SDNameTable = std::map<int, std::string>;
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
  SDNameTable sdNameTable;
  SourceFileTable sourceFileTable;
  RunInfo runInfo;
};

// The catalogue of this run; empty until an info file was read.
const TestCatalogue& testCatalogue();

// Reads the info file named by the run settings into the catalogue. False when
// the file cannot be opened; the catalogue is then empty. Once open, no line is
// an error: a line that fits no rule is passed over, and a read error ends the
// reading with what was read so far.
bool readInfoFile();

// Reads info file lines from `in` into the catalogue, which is emptied first.
void readInfo(std::istream& in);

// Empties the catalogue.
void clearTestCatalogue();

// The lowest test case number whose full name is exactly `fullName`, or none.
std::optional<int> findTestCase(const std::string& fullName);

// The entries of the tables by number; an empty text for a number that the
// table does not hold.
std::string testCaseName(int testCaseNumber);
std::string sdName(int testCaseNumber);
std::string sourceFilePath(int fileNumber);

}  // namespace quallo
