#include "platform/process.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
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

}  // namespace
}  // namespace quallo
