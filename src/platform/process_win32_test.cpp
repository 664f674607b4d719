#include "platform/process.h"

#include <string>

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

TEST(RunAndWait, FailsOnlyWhenTheProgramCannotBeStarted) {
  test::ScopedTempDir dir;
  EXPECT_FALSE(runAndWait(ownForm(dir.file("missing.exe")), {}));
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
  ASSERT_TRUE(runAndWait(executablePath(), {"--gtest_filter=-*", "--gtest_output=xml:" + result},
                         [&] { calledMeanwhile = true; }));
  EXPECT_TRUE(calledMeanwhile);
  EXPECT_TRUE(fileExists(result));
}

}  // namespace
}  // namespace quallo
