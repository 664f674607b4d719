#include "platform/process.h"

#include <string>
#include <vector>

#include <windows.h>
#include <gtest/gtest.h>

#include "platform/files.h"
#include "temp_dir.h"

namespace quallo {
namespace {

using test::ownForm;

TEST(ProgramLocation, IsTheExeInTheDirectoryOnly) {
  EXPECT_EQ(programLocation("C:\\Tools\\", "xsltproc"), "C:\\Tools\\xsltproc.exe");
  EXPECT_EQ(programLocation("", "xsltproc"), "xsltproc.exe");
}

std::string systemProgram(const char* name) {
  char folder[MAX_PATH];
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  return std::string(folder, length) + "\\" + name;
}

// What the program's exit status says, and a program that is never started:
// missing, or with an argument that the system would cut at its NUL (the
// result file of the cut name is never written).
TEST(RunAndWait, TellsHowTheProgramEnded) {
  test::ScopedTempDir dir;
  const std::string cut = ownForm(dir.file("cut.xml"));
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
    ProgramOutcome outcome;
  } cases[] = {
      {"missing", ownForm(dir.file("missing.exe")), {}, ProgramOutcome::NotStarted},
      {"ends with 0", executablePath(), {"--gtest_filter=-*"}, ProgramOutcome::Succeeded},
      {"ends with 1", systemProgram("reg.exe"), {"query", "HKCU\\Software\\quallo-no-such-key"},
       ProgramOutcome::Failed},
      {"no arguments", systemProgram("reg.exe"), {}, ProgramOutcome::Failed},
      {"a NUL in an argument", executablePath(),
       {"--gtest_filter=-*", "--gtest_output=xml:" + cut + std::string("\0.other", 7)},
       ProgramOutcome::NotStarted},
      {"a NUL in the program", executablePath() + std::string("\0.exe", 5), {"--gtest_filter=-*"},
       ProgramOutcome::NotStarted},
  };
  for (const auto& c : cases) {
    bool calledMeanwhile = false;
    EXPECT_EQ(runAndWait(c.program, c.arguments, [&] { calledMeanwhile = true; }), c.outcome) << c.what;
    EXPECT_EQ(calledMeanwhile, c.outcome != ProgramOutcome::NotStarted) << c.what;
  }
  EXPECT_FALSE(fileExists(cut));
}

// This test program started again, running none of its tests: it writes its
// result file to the path it is given (quoted, with a blank and a backslash
// before the closing quote's place) before it ends, so the file is there when
// runAndWait returns.
TEST(RunAndWait, PassesEachArgumentWholeAndWaitsForTheEnd) {
  test::ScopedTempDir dir;
  const std::string result = ownForm(dir.file("a b/result.xml"));
  test::writeFile(dir.file("a b/old.txt"), "x");
  bool calledMeanwhile = false;
  ASSERT_EQ(runAndWait(executablePath(), {"--gtest_filter=-*", "--gtest_output=xml:" + result},
                       [&] { calledMeanwhile = true; }),
            ProgramOutcome::Succeeded);
  EXPECT_TRUE(calledMeanwhile);
  EXPECT_TRUE(fileExists(result));
}

}  // namespace
}  // namespace quallo
