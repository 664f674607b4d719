// Runs the built program on every case folder below tests/e2e/cases and
// examples/, the way the test environment runs it, and compares what it did
// with what the folder expects:
//
//   args            the arguments, one a line; @DIR@ stands for the case's
//                   working directory (a fresh copy of in/)
//   in/             the input files, copied into the working directory
//   expected/exit_code   the exit code
//   expected/stdout      the exact bytes written to standard output (@DIR@ as above)
//   expected/files       the files below the working directory that the run made
//                        or rewrote, one a line, sorted
//   expected/gone        the files that in/ (or generate) brought and the run
//                        removed, one a line, sorted; none when it is absent
//   expected/<path>.xml  a report the run must have written at <path>, equal
//                        once the values that vary by machine and moment are blanked
//
//   generate        optional: files too large to keep in the repository (or
//                   that git cannot hold), made in the working directory after
//                   in/ was copied and before the program runs, one command a
//                   line; they count as brought by in/. Blank lines and lines
//                   beginning with "#" are skipped.
//                     write <file> <text>           appends <text> to <file>
//                     repeat <count> <file> <text>  appends <text> <count> times;
//                                                   @N@ in it is the repetition's
//                                                   number counting up from 1,
//                                                   @R@ the same counting down to 1
//                     mkdir <path>                  makes the directory <path>
//                     symlink <target> <path>       makes <path> a symbolic link
//                     hold <path>                   keeps <path> open until the
//                                                   program has ended, shared with
//                                                   no other opener: Windows then
//                                                   refuses the program the file;
//                                                   POSIX has no such lock
//                   Paths are relative to the working directory, with their
//                   parent directories made as needed. In <text>, \n, \r, \t,
//                   \\ and \xHH stand for a line feed, a carriage return, a
//                   tab, a backslash and the byte HH.
//
//   not-on-windows  optional: why the case cannot exist on Windows (it needs a
//                   symbolic link loop, /dev/full); the Windows run skips it.
//   expected-windows/    optional: any of the files of expected/ as Windows
//                   gives it, where the rules make it differ: the texts are
//                   read in the ANSI code page there (so a UTF-8 name becomes
//                   another name, and the five bytes Windows-1252 leaves
//                   unassigned are the C1 controls of the same number), and a
//                   file name cannot hold a control character.
//
// Standard error must stay empty in every case, and every XML file the run
// leaves must parse.
//
// The same cases run against quallo.exe under Wine. What Windows changes
// legitimately is accounted for here and nowhere else:
//   - @DIR@ stands for the working directory written with "\" separators, as
//     the test environment writes paths there (in args and expected/stdout);
//   - standard output is written by the C runtime in text mode, so each line
//     feed of expected/stdout arrives as a carriage return and a line feed;
//   - the header's machine facts (userName, machineName, osVersion) and the
//     time are blanked on both platforms, as are the times of the runs in a
//     report's history (time, reportTime).
//
// With QUALLO_PROGRAM in the environment the cases run that program file
// instead of the built one (the test command runs the examples so with the
// quallo.exe of the unpacked zip).
//
// With QUALLO_E2E_UPDATE=1 in the environment the runner writes what the
// program did into expected/ instead of comparing, and on Windows into
// expected-windows/ what differs from expected/ (review the diff before
// committing it).

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include "case_inputs.h"
#include "run_binary.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace quallo::test {
namespace {

struct CaseFolder {
  std::string name;  // the folder's path below the source tree
  std::string path;
  std::string testName;  // the name of its test: unique, of letters, digits and "_" only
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
                         entry.path().string(), {}});
      }
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const CaseFolder& a, const CaseFolder& b) { return a.name < b.name; });

  // A test's name may hold letters, digits and "_" only, so every other byte
  // of the folder's path becomes "_". A path of letters, digits, "_" and "/"
  // keeps its name that way; of the others, one whose name comes out as a
  // name already given takes the first free number after it.
  const auto nameOf = [](std::string name) {
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
  };
  const auto isPlain = [](const std::string& path) {
    return std::all_of(path.begin(), path.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/';
    });
  };
  std::set<std::string> taken;
  for (CaseFolder& folder : cases) {
    if (isPlain(folder.name)) taken.insert(folder.testName = nameOf(folder.name));
  }
  for (CaseFolder& folder : cases) {
    if (isPlain(folder.name)) continue;
    const std::string name = nameOf(folder.name);
    folder.testName = name;
    for (int number = 2; !taken.insert(folder.testName).second; ++number) {
      folder.testName = name + "_" + std::to_string(number);
    }
  }
  return cases;
}

void ignoreXmlError(void*, const char*, ...) {}

bool parsesAsXml(const std::string& path) {
  xmlSetGenericErrorFunc(nullptr, ignoreXmlError);
  xmlDoc* document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
  if (document == nullptr) return false;
  xmlFreeDoc(document);
  return true;
}

// The report values that differ from machine to machine and from run to run.
std::string blankVaryingValues(const std::string& xml) {
  static const std::regex varying(R"re(\b(time|reportTime|userName|machineName|osVersion)="[^"]*")re");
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

// What the C runtime of Windows makes of `text` written to standard output.
std::string asWrittenToStandardOutput(const std::string& text) {
  if (!onWindows()) return text;
  std::string result;
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

// The text written to standard output as expected/stdout holds it.
std::string asExpectedStandardOutput(const std::string& text) {
  if (!onWindows()) return text;
  std::string result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "\r\n") != 0) result += text[at];
  }
  return result;
}

// The expected file `name` of the case folder: on Windows the one of
// expected-windows/ when the case has it.
std::string expectedFile(const std::string& folder, const std::string& name) {
  if (onWindows() && pathExists(folder + "/expected-windows/" + name))
    return readFile(folder + "/expected-windows/" + name);
  return readFile(folder + "/expected/" + name);
}

void writeExpected(const std::string& folder, const std::string& work, const RunResult& run,
                   const std::vector<std::string>& made, const std::vector<std::string>& gone) {
  std::vector<std::pair<std::string, std::string>> expected = {
      {"exit_code", std::to_string(run.exitCode) + "\n"},
      {"stdout", restoreDir(asExpectedStandardOutput(run.standardOutput), work)}};
  std::string files;
  for (const std::string& file : made) {
    files += file + "\n";
    if (isXml(file)) expected.emplace_back(file, blankVaryingValues(readFile(work + "/" + file)));
  }
  expected.emplace_back("files", files);
  if (!gone.empty()) {
    std::string lines;
    for (const std::string& file : gone) lines += file + "\n";
    expected.emplace_back("gone", lines);
  }

  if (!onWindows()) {
    fs::remove_all(folder + "/expected");
    for (const auto& [name, content] : expected) writeFile(folder + "/expected/" + name, content);
    return;
  }
  fs::remove_all(folder + "/expected-windows");
  for (const auto& [name, content] : expected) {
    if (readFile(folder + "/expected/" + name) != content) writeFile(folder + "/expected-windows/" + name, content);
  }
}

// On Windows the processor's standard error is the run's own, and a page
// whose history is not there yet (a test case numbered below 1, whose page
// is a test context document, looks for the context's, which the context
// report writes later) makes it warn that it found no such file. Those
// warnings, and only those, are the processor's, not the run's.
std::string withoutMissingHistoryWarnings(const std::string& text) {
  if (!onWindows()) return text;
  static const std::regex warning(
      R"re(warning: failed to load external entity "[^"\n]*/history/[^"\n]*"\r?\n)re");
  return std::regex_replace(text, warning, "");
}

class EndToEnd : public ::testing::TestWithParam<CaseFolder> {};

TEST_P(EndToEnd, BehavesAsTheCaseExpects) {
  const std::string& folder = GetParam().path;
  if (onWindows() && fs::exists(folder + "/not-on-windows")) {
    GTEST_SKIP() << readFile(folder + "/not-on-windows");
  }
  ScopedTempDir work;
  const std::string dir = nativePath(work.path());
  std::vector<std::string> brought;
  std::vector<std::unique_ptr<HeldFile>> held;
  if (fs::exists(folder + "/in")) {
    copyTree(folder + "/in", work.path());
  }
  if (fs::exists(folder + "/generate")) {
    const std::string failed = generateInputs(readFile(folder + "/generate"), work.path(), held);
    ASSERT_EQ("", failed);
  }
  brought = listTree(work.path());
  // A brought file that the run rewrites (a report's history) counts as made.
  std::map<std::string, std::string> broughtBytes;
  for (const std::string& file : brought) {
    // Only plain files: a brought link may lead to a device or nowhere.
    const fs::file_status status = fs::symlink_status(work.file(file));
    if (fs::is_regular_file(status)) broughtBytes[file] = readFile(work.file(file));
  }

  std::vector<std::string> arguments;
  for (const std::string& line : splitLines(readFile(folder + "/args"))) {
    arguments.push_back(replaceDir(line, dir));
  }
  const char* program = std::getenv("QUALLO_PROGRAM");
  RunResult run = runBinary(program != nullptr && *program != '\0' ? program : QUALLO_BINARY, arguments, work.path());

  std::vector<std::string> made;
  const std::vector<std::string> left = listTree(work.path());
  for (const std::string& file : left) {
    if (!std::binary_search(brought.begin(), brought.end(), file)) {
      made.push_back(file);
    } else if (auto was = broughtBytes.find(file);
               was != broughtBytes.end() && readFile(work.file(file)) != was->second) {
      made.push_back(file);
    }
  }
  // Nothing that was there may go unless the case says so (an empty folder
  // that the run filled is still there).
  std::vector<std::string> gone;
  std::set_difference(brought.begin(), brought.end(), left.begin(), left.end(), std::back_inserter(gone));
  gone.erase(std::remove_if(gone.begin(), gone.end(),
                            [&](const std::string& file) {
                              std::error_code ignored;
                              return file.back() == '/' && fs::is_directory(work.file(file), ignored);
                            }),
             gone.end());

  EXPECT_EQ(withoutMissingHistoryWarnings(run.standardError), "");
  for (const std::string& file : made) {
    if (isXml(file)) {
      EXPECT_TRUE(parsesAsXml(work.file(file))) << file << " does not parse";
    }
  }
  if (const char* update = std::getenv("QUALLO_E2E_UPDATE"); update != nullptr && *update == '1') {
    writeExpected(folder, dir, run, made, gone);
    return;
  }

  std::string expectedExit = expectedFile(folder, "exit_code");
  EXPECT_EQ(std::to_string(run.exitCode), expectedExit.substr(0, expectedExit.find('\n')));
  EXPECT_EQ(run.standardOutput,
            asWrittenToStandardOutput(replaceDir(expectedFile(folder, "stdout"), dir)));
  if (fs::exists(folder + "/expected/files")) {
    const std::vector<std::string> expectedFiles = splitLines(expectedFile(folder, "files"));
    EXPECT_EQ(made, expectedFiles);
    // Long lists print cut short: the files that differ, in full.
    std::vector<std::string> unexpected;
    std::vector<std::string> missing;
    std::set_difference(made.begin(), made.end(), expectedFiles.begin(), expectedFiles.end(),
                        std::back_inserter(unexpected));
    std::set_difference(expectedFiles.begin(), expectedFiles.end(), made.begin(), made.end(),
                        std::back_inserter(missing));
    for (const std::string& file : unexpected) ADD_FAILURE() << "made, not expected: " << file;
    for (const std::string& file : missing) ADD_FAILURE() << "expected, not made: " << file;
  }
  const std::vector<std::string> expectedGone =
      fs::exists(folder + "/expected/gone") ? splitLines(expectedFile(folder, "gone")) : std::vector<std::string>();
  EXPECT_EQ(gone, expectedGone);
  std::vector<std::string> reports = listTree(folder + "/expected");
  if (onWindows() && fs::exists(folder + "/expected-windows")) {
    // A report that Windows writes under another name stands in expected-windows/ alone.
    for (const std::string& file : listTree(folder + "/expected-windows")) reports.push_back(file);
    std::sort(reports.begin(), reports.end());
    reports.erase(std::unique(reports.begin(), reports.end()), reports.end());
    const std::vector<std::string> windowsFiles = splitLines(expectedFile(folder, "files"));
    reports.erase(std::remove_if(reports.begin(), reports.end(),
                                 [&](const std::string& file) {
                                   return std::find(windowsFiles.begin(), windowsFiles.end(), file) ==
                                          windowsFiles.end();
                                 }),
                  reports.end());
  }
  for (const std::string& file : reports) {
    if (!isXml(file)) continue;
    SCOPED_TRACE(file);
    ASSERT_TRUE(pathExists(work.file(file))) << "the run wrote no " << file;
    EXPECT_EQ(blankVaryingValues(readFile(work.file(file))),
              blankVaryingValues(expectedFile(folder, file)));
  }
}

// A report's history, however damaged, is only ever set aside: the cases
// that bring one expect the same exit code, standard output and reports,
// byte for byte, as the case they were made from, which brings none.
TEST(EndToEndHistory, DamagedHistoriesLeaveTheRunAsWithout) {
  const std::string cases = std::string(QUALLO_SOURCE_DIR) + "/tests/e2e/cases/";
  const std::string plain = cases + "context_fails_when_one_test_case_does_not_pass/expected/";
  for (const char* withHistory :
       {"history_damaged_in_every_way_is_set_aside", "history_naming_test_cases_that_are_gone_is_kept"}) {
    const std::string expected = cases + withHistory + "/expected/";
    for (const std::string& file : listTree(plain)) {
      if (file.rfind("history/", 0) == 0 || file == "files") continue;
      EXPECT_EQ(readFile(expected + file), readFile(plain + file)) << withHistory << ": " << file;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(findCaseFolders()),
                         [](const ::testing::TestParamInfo<CaseFolder>& info) { return info.param.testName; });

}  // namespace
}  // namespace quallo::test
