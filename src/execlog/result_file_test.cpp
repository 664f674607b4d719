/*
 * Checks the telling of a result file's form on strings, and the whole reading on files in a
 * temporary directory. The file tests write a log, set `sources` where the log needs it, call
 * readWith() and check the fields that come back. The real readers run, so a log yields records
 * only once a start statement has opened a run.
 */
#include "execlog/result_file.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"
#include "temp_dir.h"

namespace quallo {
namespace {

TEST(DetectResultFileForm, TakesTheFirstLineThatBeginsWithAMarker) {
  // The third and fourth texts hold both markers, in opposite orders, so the earlier line must
  // win. The fifth shows near misses: a leading blank or tab, lower case, and a letter before the
  // marker.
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

// Runs readResultFile on files of a temporary directory against the source
// files of `sources`, and checks that the reading itself prints nothing: what
// it found is told by its fields, and the run prints the messages.
class ReadResultFile : public ::testing::Test {
 protected:
  ResultFileReading readWith(const std::string& resultFile,
                             const RunSelection& selection = RunSelection()) const {
    ::testing::internal::CaptureStdout();
    ResultFileReading reading = readResultFile(resultFile, sources, selection);
    // Fetching the output also ends the capture. gtest allows one stdout capture at a time, so a
    // test that calls readWith() in a loop depends on this.
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
    return reading;
  }

  test::ScopedTempDir dir;
  // Empty until a test sets it; gtest builds a new fixture for each test, so no entry carries
  // over.
  SourceFileTable sources;
};

// The run of `testCaseNumber`, or nullptr when the table holds none.
const TestCaseRun* findRun(const RunTable& runs, int testCaseNumber) {
  auto found = runs.find(testCaseNumber);
  return found == runs.end() ? nullptr : &found->second;
}

TEST_F(ReadResultFile, ReadsNothingWhenTheFormCannotBeTold) {
  std::string binary = "\x7f" "ELF\x02\x01\x01";
  // 7919 is odd, so any 256 successive bytes hold every byte value once, line feeds included: the
  // reading meets many line ends and zero bytes before the marker.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) % 256);
  binary += std::string(1, '\0') + "ASSERTION=1,2,3";  // not at the start of a line
  test::writeFile(dir.file("binary.bin"), binary);
  test::writeFile(dir.file("empty.txt"), "");
  test::writeFile(dir.file("plain.txt"), " ASSERTION=1,1,1\nlog line\n");
  for (const std::string name : {"missing.txt", "binary.bin", "empty.txt", "plain.txt", ""}) {
    SCOPED_TRACE(name);
    // The empty name stands for the directory itself, a path that exists but is no file to read.
    const ResultFileReading reading = readWith(name.empty() ? dir.path() : dir.file(name));
    EXPECT_EQ(ResultFileForm::Undetermined, reading.form);
    EXPECT_FALSE(reading.logRead);
    EXPECT_TRUE(reading.runs.empty());
  }
}

// The first line starts test case 2, its logged value; the last one, with value 0, is the failed
// record. The short-form line between them adds nothing, hence two records.
TEST_F(ReadResultFile, ReadsAFullFormFile) {
  sources = {{4, "C:/work/src/drv.c"}};
  // Quoted, as a command line may give it.
  test::writeFile(dir.file("result.txt"),
                  "FULLASSERTION=..\\src\\drv.c,1,2,-----KVT_ASSERT_NAME(\"Starting test case\", t);\n"
                  "ASSERTION=4,1,1\n"
                  "FULLASSERTION=..\\src\\drv.c,120,0,m-----KVT_ASSERT(speed > 0);\n");
  // readResultFile() hands the path on as given, so the quotes have to be coped with twice: when
  // the form is told and when the reader opens the file.
  const ResultFileReading reading = readWith("\"" + dir.file("result.txt") + "\"");
  EXPECT_EQ(ResultFileForm::Full, reading.form);
  EXPECT_TRUE(reading.logRead);
  const TestCaseRun* run = findRun(reading.runs, 2);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  // The log names a relative path with backslashes, so this number can only come from the entry in
  // `sources`.
  EXPECT_EQ("4", (*run)[1].fileNumber);
  EXPECT_EQ(AssertionStatus::Failed, (*run)[1].status);
}

TEST_F(ReadResultFile, ScansTheSourcesBeforeReadingAShortFormFile) {
  test::writeFile(dir.file("drv.c"),
                  "KVT_ASSERT_NAME(\"Starting test case\", t);\n"
                  "KVT_ASSERT(speed > 0);\n");
  sources = {{4, dir.file("drv.c")}};
  test::writeFile(dir.file("result.txt"), "ASSERTION=4,1,3\nFULLASSERTION=x\nASSERTION=4,2,1\n");
  const ResultFileReading reading = readWith(dir.file("result.txt"));
  EXPECT_EQ(ResultFileForm::Short, reading.form);
  EXPECT_TRUE(reading.sourcesScanned);
  EXPECT_TRUE(reading.logRead);
  const TestCaseRun* run = findRun(reading.runs, 3);
  ASSERT_NE(nullptr, run);
  ASSERT_EQ(2u, run->size());
  // The short form logs no statement, so this text shows that the source scan ran before the log
  // was read.
  EXPECT_EQ("KVT_ASSERT(speed > 0);", (*run)[1].statement);
}

TEST_F(ReadResultFile, GoesOnWhenNoSourceFileCanBeScanned) {
  sources = {{4, dir.file("gone.c")}};
  test::writeFile(dir.file("result.txt"), "ASSERTION=4,1,3\nASSERTION=4,2,1\n");
  const ResultFileReading reading = readWith(dir.file("result.txt"));
  EXPECT_EQ(ResultFileForm::Short, reading.form);
  EXPECT_FALSE(reading.sourcesScanned);
  EXPECT_TRUE(reading.logRead);  // the log itself was read, and found no statement it knows
  EXPECT_TRUE(reading.runs.empty());
}

TEST_F(ReadResultFile, HandsTheSelectionToTheReaderOfEitherForm) {
  test::writeFile(dir.file("drv.c"),
                  "KVT_ASSERT_NAME(\"Starting test case\", t);\n"
                  "KVT_ASSERT(speed > 0);\n");
  sources = {{4, dir.file("drv.c")}};
  // Both texts log the same two runs: test case 1 passes, test case 2 fails with value 0. Neither
  // has a finish, so the start of 2 is what ends 1.
  const struct {
    const char* name;
    const char* text;
    ResultFileForm form;
  } cases[] = {
      {"short.txt", "ASSERTION=4,1,1\nASSERTION=4,2,1\nASSERTION=4,1,2\nASSERTION=4,2,0\n",
       ResultFileForm::Short},
      {"full.txt",
       "FULLASSERTION=drv.c,1,1,-----KVT_ASSERT_NAME(\"Starting test case\", t);\n"
       "FULLASSERTION=drv.c,2,1,-----KVT_ASSERT(speed > 0);\n"
       "FULLASSERTION=drv.c,1,2,-----KVT_ASSERT_NAME(\"Starting test case\", t);\n"
       "FULLASSERTION=drv.c,2,0,-----KVT_ASSERT(speed > 0);\n",
       ResultFileForm::Full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::writeFile(dir.file(c.name), c.text);
    const ResultFileReading reading = readWith(dir.file(c.name), RunSelection({2}));
    EXPECT_EQ(c.form, reading.form);
    EXPECT_EQ(nullptr, findRun(reading.runs, 1));
    const TestCaseRun* run = findRun(reading.runs, 2);
    ASSERT_NE(nullptr, run);
    ASSERT_EQ(2u, run->size());
    // The short form logs this number itself, while the full form names drv.c and gets 4 from
    // `sources`.
    EXPECT_EQ("4", (*run)[1].fileNumber);
    EXPECT_EQ(AssertionStatus::Failed, (*run)[1].status);
  }
}

}  // namespace
}  // namespace quallo
