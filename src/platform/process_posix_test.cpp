#include "platform/process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "temp_dir.h"

namespace quallo {
namespace {

using test::ownForm;

TEST(RunAndWait, TellsAProgramThatDidNotStartFromOneThatFailed) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("not-executable"), "#!/bin/sh\n");
  const std::string withNul("/bin/true\0x", 11);
  const struct {
    std::string program;
    std::vector<std::string> arguments;
    ProgramOutcome outcome;
  } cases[] = {
      {"/bin/true", {}, ProgramOutcome::Succeeded},
      {"\\bin\\true", {}, ProgramOutcome::Succeeded},
      {"true", {}, ProgramOutcome::Succeeded},  // found on the search path
      {"/bin/false", {}, ProgramOutcome::Failed},
      {"/bin/sh", {"-c", "kill -9 $$"}, ProgramOutcome::Failed},
      {"/no/such/program", {}, ProgramOutcome::NotStarted},
      {"quallo-no-such-program", {}, ProgramOutcome::NotStarted},
      {dir.path(), {}, ProgramOutcome::NotStarted},
      {dir.file("not-executable"), {}, ProgramOutcome::NotStarted},
      // The program would see the argument only up to the NUL.
      {"/bin/true", {std::string("a\0b", 3)}, ProgramOutcome::NotStarted},
      {withNul, {}, ProgramOutcome::NotStarted},
  };
  for (const auto& c : cases) {
    int calls = 0;
    EXPECT_EQ(runAndWait(c.program, c.arguments, [&calls] { ++calls; }), c.outcome) << c.program;
    // Only for a program that started.
    EXPECT_EQ(calls, c.outcome == ProgramOutcome::NotStarted ? 0 : 1) << c.program;
  }
}

TEST(RunAndWait, PassesArgumentsWithoutAShellAndWaitsForTheEnd) {
  test::ScopedTempDir dir;
  // Quotes, blanks and shell words must arrive as they are.
  const std::string source = dir.file("from 'a' $HOME;*.txt");
  const std::string target = dir.file("to \"b\".txt");
  test::writeFile(source, "copied");
  ASSERT_EQ(runAndWait("cp", {ownForm(source), ownForm(target)}), ProgramOutcome::Succeeded);
  EXPECT_EQ(test::readFile(target), "copied");

  const std::string late = dir.file("late.txt");
  bool runningMeanwhile = false;
  ASSERT_EQ(runAndWait("/bin/sh", {"-c", "sleep 0.3; echo done > \"$0\"", late},
                       [&] { runningMeanwhile = !test::pathExists(late); }),
            ProgramOutcome::Succeeded);
  EXPECT_TRUE(runningMeanwhile);  // called while the program still ran
  EXPECT_EQ(test::readFile(late), "done\n");
}

// Swaps this process's standard streams for files while it lives.
class RedirectedStandardStreams {
 public:
  // Flushing first keeps output that is already buffered from ending up in the file. The
  // duplicates in saved_ keep the real streams open until the destructor puts them back.
  RedirectedStandardStreams(const std::string& input, const std::string& output) {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd = 0; fd < 3; ++fd) saved_[fd] = dup(fd);
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    close(in);
    close(out);
  }
  ~RedirectedStandardStreams() {
    for (int fd = 0; fd < 3; ++fd) {
      dup2(saved_[fd], fd);
      close(saved_[fd]);
    }
  }
  // A copy would restore and close the same saved descriptors a second time.
  RedirectedStandardStreams(const RedirectedStandardStreams&) = delete;
  RedirectedStandardStreams& operator=(const RedirectedStandardStreams&) = delete;

 private:
  int saved_[3] = {-1, -1, -1};
};

TEST(RunAndWait, TiesTheChildsStandardStreamsToTheNullDevice) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("input.txt"), "our input\n");
  const std::string seen = dir.file("seen.txt");
  bool started = false;
  {
    RedirectedStandardStreams redirect(dir.file("input.txt"), dir.file("ours.txt"));
    started = runAndWait("/bin/sh", {"-c", "cat > \"$0\"; echo to-stdout; echo to-stderr >&2", seen}) ==
              ProgramOutcome::Succeeded;
  }
  ASSERT_TRUE(started);
  EXPECT_EQ(test::readFile(seen), "");
  EXPECT_EQ(test::readFile(dir.file("ours.txt")), "");
}

TEST(RunAndWait, ChildInheritsNoOtherDescriptor) {
  test::ScopedTempDir dir;
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);  // without O_CLOEXEC, as a careless library would
  // A number far above what the shell opens for itself.
  const int high = 100;
  ASSERT_EQ(dup2(ends[1], high), high);
  const std::string report = dir.file("report.txt");
  const bool started =
      runAndWait("/bin/sh",
                 {"-c", "if [ -e /proc/self/fd/100 ]; then echo open; else echo closed; fi > \"$0\"",
                  report}) == ProgramOutcome::Succeeded;
  close(high);
  close(ends[0]);
  close(ends[1]);
  ASSERT_TRUE(started);
  EXPECT_EQ(test::readFile(report), "closed\n");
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

// The first child cannot end before the test lets it (it waits for a file
// to appear), so the others must come back without it, each as it ended.
TEST(ChildPrograms, GivesBackEachChildAsItEndsWithItsOutcome) {
  test::ScopedTempDir dir;
  const std::string gate = dir.file("gate");
  ChildPrograms children;
  EXPECT_EQ(children.start("/bin/sh", {"-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done", gate}), 0);
  EXPECT_EQ(children.start("/bin/sh", {"-c", "exit 3"}), 1);
  EXPECT_EQ(children.start("/no/such/program", {}), std::nullopt);  // takes no number
  EXPECT_EQ(children.start("/bin/sh", {"-c", "kill -9 $$"}), 2);
  EXPECT_EQ(children.start("true", {}), 3);
  EXPECT_EQ(children.running(), 4);

  EXPECT_EQ(collect(children, 3), (std::map<int, ProgramOutcome>{
                                      {1, ProgramOutcome::Failed},
                                      {2, ProgramOutcome::Failed},
                                      {3, ProgramOutcome::Succeeded},
                                  }));
  EXPECT_EQ(children.running(), 1);
  test::writeFile(gate, "");
  const std::optional<EndedProgram> last = children.waitForAny();
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->child, 0);
  EXPECT_EQ(last->outcome, ProgramOutcome::Succeeded);
  EXPECT_EQ(children.running(), 0);
  EXPECT_EQ(children.waitForAny(), std::nullopt);
  EXPECT_EQ(children.start("/bin/false", {}), 4);
}

TEST(ChildPrograms, GivesBackManyChildrenEachOnce) {
  ChildPrograms children;
  std::map<int, ProgramOutcome> expected;
  for (int i = 0; i < 100; ++i) {
    const std::optional<int> child = children.start(i % 3 == 0 ? "/bin/false" : "/bin/true", {});
    ASSERT_TRUE(child.has_value());
    expected[*child] = i % 3 == 0 ? ProgramOutcome::Failed : ProgramOutcome::Succeeded;
  }
  EXPECT_EQ(collect(children, 100), expected);
  EXPECT_EQ(children.waitForAny(), std::nullopt);
}

// A child that another part of the process started has ended and waits to
// be collected by its owner while ChildPrograms waits for its own.
TEST(ChildPrograms, LeavesOtherChildrenOfTheProcessToTheirOwner) {
  char program[] = "/bin/sh";
  char option[] = "-c";
  char script[] = "exit 7";
  char* argv[] = {program, option, script, nullptr};
  pid_t other = 0;
  ASSERT_EQ(posix_spawn(&other, program, nullptr, nullptr, argv, environ), 0);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(other), &info, WEXITED | WNOWAIT), 0);  // ended, not collected

  ChildPrograms children;
  ASSERT_TRUE(children.start("/bin/sh", {"-c", "sleep 0.05"}).has_value());
  const std::optional<EndedProgram> ours = children.waitForAny();
  ASSERT_TRUE(ours.has_value());
  EXPECT_EQ(ours->outcome, ProgramOutcome::Succeeded);

  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

// The descriptors this process has open.
int openDescriptors() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

// Children still running when their ChildPrograms goes are waited for, and
// nothing of them stays: no process entry, no descriptor.
TEST(ChildPrograms, WaitsForTheRunningOnesWhenItGoesAndLeavesNothingBehind) {
  test::ScopedTempDir dir;
  const int descriptors = openDescriptors();
  {
    ChildPrograms children;
    ASSERT_TRUE(children.start("/bin/true", {}).has_value());
    ASSERT_TRUE(children.waitForAny().has_value());
    EXPECT_EQ(openDescriptors(), descriptors);
    for (const char* name : {"a", "b"}) {
      ASSERT_TRUE(children.start("/bin/sh", {"-c", "sleep 0.2; echo done > \"$0\"", dir.file(name)}).has_value());
    }
    ASSERT_TRUE(children.start("/bin/true", {}).has_value());
  }
  EXPECT_EQ(test::readFile(dir.file("a")), "done\n");
  EXPECT_EQ(test::readFile(dir.file("b")), "done\n");
  EXPECT_EQ(openDescriptors(), descriptors);
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);  // no child of this process, ended or running
  EXPECT_EQ(errno, ECHILD);
}

TEST(RunAndWait, WaitsForTheProgramWhenTheWorkMeanwhileThrows) {
  test::ScopedTempDir dir;
  const std::string late = dir.file("late.txt");
  EXPECT_THROW(runAndWait("/bin/sh", {"-c", "sleep 0.2; echo done > \"$0\"", late},
                          [] { throw std::runtime_error("meanwhile"); }),
               std::runtime_error);
  EXPECT_EQ(test::readFile(late), "done\n");
}

// A child starts with quallo's environment, and with the allocator's fast
// lists off unless quallo's environment sets tunables of its own, which
// the child then gets as they are.
TEST(RunAndWait, ChildGetsTheEnvironmentWithTheAllocatorsFastListsOff) {
  test::ScopedTempDir dir;
  const std::string seen = dir.file("seen");
  const char* const earlier = std::getenv("GLIBC_TUNABLES");
  const std::string kept = earlier != nullptr ? earlier : "";
  const struct {
    const char* own;  // quallo's GLIBC_TUNABLES; nullptr for none
    const char* child;
  } cases[] = {
      {nullptr, "glibc.malloc.mxfast=0"},
      {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2"},
      {"", ""},
  };
  ASSERT_EQ(setenv("QUALLO_TEST_VALUE", "kept", 1), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own != nullptr ? c.own : "(none)");
    if (c.own != nullptr) {
      ASSERT_EQ(setenv("GLIBC_TUNABLES", c.own, 1), 0);
    } else {
      ASSERT_EQ(unsetenv("GLIBC_TUNABLES"), 0);
    }
    ASSERT_EQ(runAndWait("/bin/sh", {"-c", "printf '%s|%s|%s' \"${GLIBC_TUNABLES-unset}\" \"$QUALLO_TEST_VALUE\" \"$HOME\" > \"$0\"", seen}),
              ProgramOutcome::Succeeded);
    const char* const home = std::getenv("HOME");
    EXPECT_EQ(test::readFile(seen), std::string(c.child) + "|kept|" + (home != nullptr ? home : ""));
  }
  unsetenv("QUALLO_TEST_VALUE");
  if (earlier != nullptr) {
    setenv("GLIBC_TUNABLES", kept.c_str(), 1);
  } else {
    unsetenv("GLIBC_TUNABLES");
  }
}

}  // namespace
}  // namespace quallo
