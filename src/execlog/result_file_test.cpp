#include "execlog/result_file.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "execlog/assertion_sites.h"
#include "execlog/run_table.h"
#include "temp_dir.h"
#include "util/run_settings.h"

namespace quallo {
namespace {

TEST(DetectResultFileForm, TakesTheFirstLineThatBeginsWithAMarker) {
  const struct {
    const char* text;
    ResultFileForm form;
  } cases[] = {
      {"", ResultFileForm::Undetermined},
      {"ASSERTION=1,2,3", ResultFileForm::Short},
      {"header\r\nFULLASSERTION=a,1,1,m\r\nASSERTION=1,2,3\r\n", ResultFileForm::Full},
      {"\n\nASSERTION=\nFULLASSERTION=", ResultFileForm::Short},
      {" ASSERTION=1,2,3\n\tFULLASSERTION=a\nassertion=1\nXASSERTION=1\n",
       ResultFileForm::Undetermined},
      {"ASSERTION", ResultFileForm::Undetermined},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    EXPECT_EQ(c.form, detectResultFileForm(in));
  }
}

// Runs readResultFile on files of a temporary directory, with the info file's
// source files in the catalogue, and keeps what it printed.
class ReadResultFile : public ::testing::Test {
 protected:
  void TearDown() override {
    releaseAssertionSites();
    releaseTestRuns();
    clearTestCatalogue();
    setRunSettings(RunSettings());
  }
  void useSourceFiles(const std::string& fileLines) {
    std::istringstream info(fileLines);
    readInfo(info);
  }
  bool readWith(const std::string& resultFile) {
    RunSettings settings;
    settings.resultFile = resultFile;
    setRunSettings(settings);
    ::testing::internal::CaptureStdout();
    bool read = readResultFile();
    printed = ::testing::internal::GetCapturedStdout();
    return read;
  }

  test::ScopedTempDir dir;
  std::string printed;
};

TEST_F(ReadResultFile, FailsQuietlyWhenTheFormCannotBeTold) {
  std::string binary = "\x7f" "ELF\x02\x01\x01";
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) % 256);
  binary += std::string(1, '\0') + "ASSERTION=1,2,3";  // not at the start of a line
  test::writeFile(dir.file("binary.bin"), binary);
  test::writeFile(dir.file("empty.txt"), "");
  test::writeFile(dir.file("plain.txt"), " ASSERTION=1,1,1\nlog line\n");
  for (const std::string name : {"missing.txt", "binary.bin", "empty.txt", "plain.txt", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(readWith(name.empty() ? dir.path() : dir.file(name)));
    EXPECT_EQ("", printed);  // the run flow prints the message
    EXPECT_TRUE(testRunNumbers().empty());
  }
}

TEST_F(ReadResultFile, ReadsAFullFormFile) {
  useSourceFiles("FILE \"C:/work/src/drv.c\" 4\n");
  // Written with forward slashes and quotes as a command line may give it.
  test::writeFile(dir.file("result.txt"),
                  "FULLASSERTION=..\\src\\drv.c,1,2,-----KVT_ASSERT_NAME(\"Starting test case\", t);\n"
                  "ASSERTION=4,1,1\n"
                  "FULLASSERTION=..\\src\\drv.c,120,0,m-----KVT_ASSERT(speed > 0);\n");
  EXPECT_TRUE(readWith("\"" + dir.file("result.txt") + "\""));
  EXPECT_EQ("", printed);
  const TestCaseRun* run = findTestRun(2);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  EXPECT_EQ("4", (*run)[1].fileNumber);
  EXPECT_EQ("FAILED", (*run)[1].status);
}

TEST_F(ReadResultFile, ScansTheSourcesBeforeReadingAShortFormFile) {
  test::writeFile(dir.file("drv.c"),
                  "KVT_ASSERT_NAME(\"Starting test case\", t);\n"
                  "KVT_ASSERT(speed > 0);\n");
  useSourceFiles("FILE \"" + dir.file("drv.c") + "\" 4\n");
  test::writeFile(dir.file("result.txt"), "ASSERTION=4,1,3\nFULLASSERTION=x\nASSERTION=4,2,1\n");
  EXPECT_TRUE(readWith(dir.file("result.txt")));
  EXPECT_EQ("", printed);
  const TestCaseRun* run = findTestRun(3);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  EXPECT_EQ("KVT_ASSERT(speed > 0);", (*run)[1].statement);
}

TEST_F(ReadResultFile, GoesOnWhenNoSourceFileCanBeScanned) {
  useSourceFiles("FILE \"" + dir.file("gone.c") + "\" 4\n");
  test::writeFile(dir.file("result.txt"), "ASSERTION=4,1,3\nASSERTION=4,2,1\n");
  EXPECT_TRUE(readWith(dir.file("result.txt")));
  EXPECT_EQ("Assertions could not be collected correctly from files specified in infofile.\n",
            printed);
  EXPECT_TRUE(testRunNumbers().empty());
}

}  // namespace
}  // namespace quallo
