#include "driver/run.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"
#include "util/exit_codes.h"

namespace quallo {
namespace {

// Runs quallo in this process on `arguments` (the program name is added) and
// gives its exit code; what it printed goes to `printed`.
int runWith(const std::vector<std::string>& arguments, std::string* printed) {
  std::vector<const char*> argv = {"quallo"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  ::testing::internal::CaptureStdout();
  const int code = runQuallo(static_cast<int>(argv.size()), argv.data());
  *printed = ::testing::internal::GetCapturedStdout();
  return code;
}

TEST(RunQuallo, NamesATestCaseTheCatalogueDoesNotHoldWithoutALineFeed) {
  const test::ScopedTempDir dir;
  test::writeFile(dir.file("info.txt"), "TESTCASE Pkg::Ctx.tc1 1 sd\n");
  test::writeFile(dir.file("result.txt"), "FULLASSERTION=a.cpp,1,1,-----KVT_ASSERT(x);\n");
  std::string printed;
  EXPECT_EQ(kExitTestCaseMissing,
            runWith({"-infofile", dir.file("info.txt"), "-resultfile", dir.file("result.txt"), "-outdirectory",
                     dir.file("out"), "-tcase", "Pkg::Ctx"},
                    &printed));
  EXPECT_EQ("TestCase <Pkg::Ctx> could not be found in inofile.", printed);
  EXPECT_FALSE(test::pathExists(dir.file("out")));
}

// A malformed SD description ends the run where the verification meets it:
// the exception is caught in one place, the report being built leaves no
// empty file, and the reports written before it stay.
TEST(RunQuallo, EndsWithItsMessageWhereTheRunCannotGoOn) {
  const test::ScopedTempDir dir;
  test::writeFile(dir.file("info.txt"), "TESTCASE Pkg::Ctx.tc1 1 sd\n");
  test::writeFile(dir.file("result.txt"),
                  "FULLASSERTION=a.cpp,1,1,-----KVT_ASSERT_NAME(\"Starting test case: tc1\");\n"
                  "FULLASSERTION=a.cpp,2,1,go - progress 2/2-----KVT_ASSERT_SD(\"i\", \"m\", \"go\");\n"
                  "FULLASSERTION=a.cpp,3,1,-----KVT_ASSERT_NAME(\"Finished test case: tc1\");\n");
  test::writeFile(dir.file("out/tc1.ver"), "SD_TEST\nALT_OPERAND_BEGIN\n1\n2\n");
  std::string printed;
  EXPECT_EQ(kExitUnexpected,
            runWith({"-infofile", dir.file("info.txt"), "-resultfile", dir.file("result.txt"), "-outdirectory",
                     dir.file("out"), "-tcase", "Pkg::Ctx.tc1"},
                    &printed));
  EXPECT_EQ("Unexpected error in quallo", printed);
  EXPECT_FALSE(test::pathExists(dir.file("out/tc1.xml")));
  EXPECT_TRUE(test::pathExists(dir.file("out/tc1.ver")));
}

// The threads of this process, as the system lists them; -1 where it lists none.
int threadCount() {
  std::error_code error;
  int count = 0;
  for (std::filesystem::directory_iterator entry("/proc/self/task", error), end; !error && entry != end;
       entry.increment(error)) {
    ++count;
  }
  return error || count == 0 ? -1 : count;
}

// A program that embeds the report run, and the fuzzer that checks each run for
// leaks as it returns, must find no work of the run still going on: a run that
// ends early, before its first report, too.
TEST(RunQuallo, LeavesNoThreadBehindWhenItReturns) {
  const int before = threadCount();
  if (before < 0) GTEST_SKIP() << "the system does not list the threads of a process";
  std::string printed;
  const int code = runWith({"-infofile", "no such info file", "-resultfile", "r", "-outdirectory", "out",
                            "-tcontext", "Pkg::Ctx", "-language", "JPN"},
                           &printed);
  EXPECT_EQ(kExitInfoFile, code);
  EXPECT_EQ("infofile <no such info file> could not be read correctly.\n", printed);
  EXPECT_EQ(before, threadCount());
}

}  // namespace
}  // namespace quallo
