#include "platform/process.h"

#include <map>
#include <optional>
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

// Run only as a child of the tests below (its name keeps it out of a plain
// run of the tests): ends with status 0 once the file named after
// "--quallo-gate=" on its command line exists.
TEST(ChildProgramsChild, DISABLED_EndsOnceTheGateIsThere) {
  const std::string flag = "--quallo-gate=";
  std::string gate;
  for (const std::string& argument : ::testing::internal::GetArgvs()) {
    if (argument.compare(0, flag.size(), flag) == 0) gate = argument.substr(flag.size());
  }
  ASSERT_FALSE(gate.empty());
  while (!fileExists(gate)) Sleep(10);
}

// This test program started as a child that ends once `gate` exists.
std::optional<int> startGated(ChildPrograms& children, const std::string& gate) {
  return children.start(executablePath(), {"--gtest_also_run_disabled_tests",
                                           "--gtest_filter=ChildProgramsChild.DISABLED_EndsOnceTheGateIsThere",
                                           "--quallo-gate=" + gate});
}

// The outcomes that waitForAny gave, by child number, until `count` children
// were returned.
std::map<int, ProgramOutcome> collect(ChildPrograms& children, int count) {
  std::map<int, ProgramOutcome> ended;
  for (int i = 0; i < count; ++i) {
    const std::optional<EndedProgram> next = children.waitForAny();
    if (!next) break;
    EXPECT_TRUE(ended.emplace(next->child, next->outcome).second) << "child " << next->child << " came twice";
  }
  return ended;
}

const std::vector<std::string> kFailingQuery = {"query", "HKCU\\Software\\quallo-no-such-key"};

// The first child cannot end before the test lets it, so the others must
// come back without it, each as it ended.
TEST(ChildPrograms, GivesBackEachChildAsItEndsWithItsOutcome) {
  test::ScopedTempDir dir;
  const std::string gate = ownForm(dir.file("gate"));
  const std::string written = ownForm(dir.file("result.xml"));
  ChildPrograms children;
  EXPECT_EQ(startGated(children, gate), 0);
  EXPECT_EQ(children.start(systemProgram("reg.exe"), kFailingQuery), 1);
  EXPECT_EQ(children.start(ownForm(dir.file("missing.exe")), {}), std::nullopt);  // takes no number
  EXPECT_EQ(children.start(executablePath(), {"--gtest_filter=-*", "--gtest_output=xml:" + written}), 2);
  EXPECT_EQ(children.running(), 3);

  EXPECT_EQ(collect(children, 2),
            (std::map<int, ProgramOutcome>{{1, ProgramOutcome::Failed}, {2, ProgramOutcome::Succeeded}}));
  EXPECT_TRUE(fileExists(written));
  EXPECT_EQ(children.running(), 1);
  test::writeFile(dir.file("gate"), "");
  const std::optional<EndedProgram> last = children.waitForAny();
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->child, 0);
  EXPECT_EQ(last->outcome, ProgramOutcome::Succeeded);
  EXPECT_EQ(children.waitForAny(), std::nullopt);
}

// More children than the system waits for at once: the first 64 cannot end
// before the test lets them, so the ones after them must be seen to end
// while all are waited for.
TEST(ChildPrograms, GivesBackChildrenBeyondTheSixtyFourthWhileTheFirstRun) {
  test::ScopedTempDir dir;
  const std::string gate = ownForm(dir.file("gate"));
  ChildPrograms children;
  std::map<int, ProgramOutcome> late;
  for (int i = 0; i < 64; ++i) {
    const std::optional<int> child = startGated(children, gate);
    ASSERT_TRUE(child.has_value());
    late[*child] = ProgramOutcome::Succeeded;
  }
  std::map<int, ProgramOutcome> early;
  for (int i = 0; i < 6; ++i) {
    const std::optional<int> child = i % 2 == 0 ? children.start(systemProgram("reg.exe"), kFailingQuery)
                                                : children.start(executablePath(), {"--gtest_filter=-*"});
    ASSERT_TRUE(child.has_value());
    early[*child] = i % 2 == 0 ? ProgramOutcome::Failed : ProgramOutcome::Succeeded;
  }
  EXPECT_EQ(collect(children, 6), early);
  test::writeFile(dir.file("gate"), "");
  EXPECT_EQ(collect(children, 64), late);
  EXPECT_EQ(children.waitForAny(), std::nullopt);
}

// Children still running when their ChildPrograms goes are waited for.
TEST(ChildPrograms, WaitsForTheRunningOnesWhenItGoes) {
  test::ScopedTempDir dir;
  const std::string result = ownForm(dir.file("result.xml"));
  {
    ChildPrograms children;
    ASSERT_TRUE(children.start(executablePath(), {"--gtest_filter=-*", "--gtest_output=xml:" + result}));
  }
  EXPECT_TRUE(fileExists(result));
}

}  // namespace
}  // namespace quallo
