// Runs the built program on every case folder below tests/e2e/cases and
// examples/, the way the test environment runs it, and compares what it did
// with what the folder expects:
//
//   args            the arguments, one a line; @DIR@ stands for the case's
//                   working directory (a fresh copy of in/)
//   in/             the input files, copied into the working directory
//   expected/exit_code   the exit code
//   expected/stdout      the exact bytes written to standard output (@DIR@ as above)
//   expected/files       the files below the working directory after the run
//                        that in/ did not bring, one a line, sorted
//   expected/<path>.xml  a report the run must have written at <path>, equal
//                        once the values that vary by machine and moment are blanked
//
// Standard error must stay empty in every case.
//
// With QUALLO_E2E_UPDATE=1 in the environment the runner writes what the
// program did into expected/ instead of comparing (review the diff before
// committing it).

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_binary.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace quallo::test {
namespace {

struct CaseFolder {
  std::string name;  // the folder's path below the source tree
  std::string path;
};

void PrintTo(const CaseFolder& folder, std::ostream* out) { *out << folder.name; }

std::vector<CaseFolder> findCaseFolders() {
  std::vector<CaseFolder> cases;
  for (const char* root : {"tests/e2e/cases", "examples"}) {
    fs::path base = fs::path(QUALLO_SOURCE_DIR) / root;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(base, error)) {
      if (entry.is_directory() && fs::exists(entry.path() / "args")) {
        cases.push_back({std::string(root) + "/" + entry.path().filename().string(),
                         entry.path().string()});
      }
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const CaseFolder& a, const CaseFolder& b) { return a.name < b.name; });
  return cases;
}

std::string replaceDir(std::string text, const std::string& dir) {
  for (std::string::size_type at = 0; (at = text.find("@DIR@", at)) != std::string::npos;) {
    text.replace(at, 5, dir);
    at += dir.size();
  }
  return text;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The report values that differ from machine to machine and from run to run.
std::string blankVaryingValues(const std::string& xml) {
  static const std::regex varying(R"re(\b(time|userName|machineName|osVersion)="[^"]*")re");
  return std::regex_replace(xml, varying, "$1=\"\"");
}

bool isXml(const std::string& file) {
  return file.size() >= 4 && file.compare(file.size() - 4, 4, ".xml") == 0;
}

std::string restoreDir(std::string text, const std::string& dir) {
  for (std::string::size_type at = 0; (at = text.find(dir, at)) != std::string::npos;) {
    text.replace(at, dir.size(), "@DIR@");
  }
  return text;
}

void writeExpected(const std::string& folder, const std::string& work, const RunResult& run,
                   const std::vector<std::string>& made) {
  const std::string expected = folder + "/expected";
  fs::remove_all(expected);
  writeFile(expected + "/exit_code", std::to_string(run.exitCode) + "\n");
  writeFile(expected + "/stdout", restoreDir(run.standardOutput, work));
  std::string files;
  for (const std::string& file : made) {
    files += file + "\n";
    if (isXml(file)) writeFile(expected + "/" + file, blankVaryingValues(readFile(work + "/" + file)));
  }
  writeFile(expected + "/files", files);
}

class EndToEnd : public ::testing::TestWithParam<CaseFolder> {};

TEST_P(EndToEnd, BehavesAsTheCaseExpects) {
  const std::string& folder = GetParam().path;
  ScopedTempDir work;
  std::vector<std::string> brought;
  if (fs::exists(folder + "/in")) {
    copyTree(folder + "/in", work.path());
    brought = listTree(work.path());
  }

  std::vector<std::string> arguments;
  for (const std::string& line : splitLines(readFile(folder + "/args"))) {
    arguments.push_back(replaceDir(line, work.path()));
  }
  RunResult run = runBinary(QUALLO_BINARY, arguments, work.path());

  std::vector<std::string> made;
  for (const std::string& file : listTree(work.path())) {
    if (!std::binary_search(brought.begin(), brought.end(), file)) made.push_back(file);
  }

  EXPECT_EQ(run.standardError, "");
  if (const char* update = std::getenv("QUALLO_E2E_UPDATE"); update != nullptr && *update == '1') {
    writeExpected(folder, work.path(), run, made);
    return;
  }

  std::string expectedExit = readFile(folder + "/expected/exit_code");
  EXPECT_EQ(std::to_string(run.exitCode), expectedExit.substr(0, expectedExit.find('\n')));
  EXPECT_EQ(run.standardOutput, replaceDir(readFile(folder + "/expected/stdout"), work.path()));
  if (fs::exists(folder + "/expected/files")) {
    EXPECT_EQ(made, splitLines(readFile(folder + "/expected/files")));
  }
  for (const std::string& file : listTree(folder + "/expected")) {
    if (!isXml(file)) continue;
    SCOPED_TRACE(file);
    ASSERT_TRUE(pathExists(work.file(file))) << "the run wrote no " << file;
    EXPECT_EQ(blankVaryingValues(readFile(work.file(file))),
              blankVaryingValues(readFile(folder + "/expected/" + file)));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(findCaseFolders()),
                         [](const ::testing::TestParamInfo<CaseFolder>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace quallo::test
