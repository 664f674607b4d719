#include "render/report_files.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "chartverify/description_file.h"
#include "execlog/full_form_log.h"
#include "execlog/run_table.h"
#include "sdverify/sd_description.h"
#include "temp_dir.h"
#include "util/run_settings.h"
#include "util/text_utils.h"

namespace quallo {
namespace {

const char* const kStylesheets[] = {"TestResult2ENU.xslt", "TestResult2CHS.xslt",
                                    "TestResult2CHT.xslt", "TestResult2KOR.xslt",
                                    "TestResult2JPN.xslt", "TestResultPage.xsl"};

// Puts the shipped stylesheets into `directory`, as an installation places
// them beside the program.
void copyStylesheets(const std::string& directory) {
  for (const char* name : kStylesheets) {
    test::writeFile(directory + "/" + name,
                    test::readFile(std::string(QUALLO_SOURCE_DIR) + "/stylesheets/" + name));
  }
}

// Sets PATH for the lifetime of the object and puts the old value back.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& value) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", value.c_str(), 1);
  }
  ~ScopedPath() {
    if (old_) {
      setenv("PATH", old_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::optional<std::string> old_;
};

// A test context Pkg::Ctx with one passing test case, Pkg::Ctx.tc1, and the
// reports going to out/ of a fresh directory; the program directory is prog/.
class ReportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::istringstream info("TESTCASE Pkg::Ctx.tc1 1 sdMain\n");
    readInfo(info);
    std::istringstream log(
        "FULLASSERTION=tc.cpp,1,1,-----KVT_ASSERT_NAME(\"Starting test case: tc1\");\n"
        "FULLASSERTION=tc.cpp,2,1,motor runs-----KVT_ASSERT(motor.running());\n"
        "FULLASSERTION=tc.cpp,3,1,-----KVT_ASSERT_NAME(\"Finished test case: tc1\");\n");
    readFullFormLog(log);
    test::writeFile(dir_.file("out/tc1.ver"), "CODE_TEST\n");
    test::writeFile(dir_.file("prog/readme.txt"), "the program directory\n");
    settings_.outDirectory = dir_.file("out");
    settings_.testContext = "Pkg::Ctx";
    settings_.programDirectory = dir_.file("prog/");
    setRunSettings(settings_);
  }
  void TearDown() override {
    releaseTestRuns();
    releaseSDDescriptions();
    releaseChartElements();
    clearTestCatalogue();
    setRunSettings(RunSettings());
  }

  // Writes the reports of the test context as a report run does: its test
  // case's first, then its own, whose code counts.
  static int writeContextReports() {
    writeReport("Pkg::Ctx.tc1", 1);
    return writeReport("Pkg::Ctx", -1);
  }

  // Runs `report` and gives back what it printed.
  template <typename Report>
  std::string printedBy(Report report) {
    testing::internal::CaptureStdout();
    report();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }

  test::ScopedTempDir dir_;
  RunSettings settings_;
};

TEST_F(ReportFiles, MissingStylesheetLeavesNeitherFileAndGives25) {
  // A page from an earlier run must not pass for this run's report.
  test::writeFile(dir_.file("out/tc1.html"), "<html>earlier run</html>");
  int code = -1;
  std::string printed = printedBy([&] { code = writeReport("Pkg::Ctx.tc1", 1); });

  EXPECT_EQ(25, code);
  EXPECT_EQ("HTML report <" + normalizePath(dir_.file("out/tc1.html")) +
                "> could not be created correctly.",
            printed);
  EXPECT_FALSE(test::pathExists(dir_.file("out/tc1.xml")));
  EXPECT_FALSE(test::pathExists(dir_.file("out/tc1.html")));
}

TEST_F(ReportFiles, MissingProcessorKeepsTheXmlReportsAndTheVerdict) {
  copyStylesheets(dir_.file("prog"));
  test::writeFile(dir_.file("out/tc1.html"), "<html>earlier run</html>");
  test::writeFile(dir_.file("empty/readme.txt"), "no programs here\n");
  ScopedPath path(dir_.file("empty"));

  int code = -1;
  std::string printed = printedBy([&] { code = writeContextReports(); });

  EXPECT_EQ(0, code);  // the context's verdict: its one test case passed
  EXPECT_EQ("", printed);
  EXPECT_NE("", test::readFile(dir_.file("out/tc1.xml")));
  EXPECT_NE(std::string::npos,
            test::readFile(dir_.file("out/Ctx.xml")).find("<TestContextResult status=\"PASSED\">"));
  EXPECT_FALSE(test::pathExists(dir_.file("out/tc1.html")));
  EXPECT_FALSE(test::pathExists(dir_.file("out/Ctx.html")));
}

TEST_F(ReportFiles, ProcessorRendersBothReportsOfAContext) {
  copyStylesheets(dir_.file("prog"));
  int code = -1;
  std::string printed = printedBy([&] { code = writeContextReports(); });

  EXPECT_EQ(0, code);
  EXPECT_EQ("", printed);
  for (const char* name : {"out/tc1.xml", "out/tc1.html", "out/Ctx.xml", "out/Ctx.html"}) {
    SCOPED_TRACE(name);
    EXPECT_NE("", test::readFile(dir_.file(name)));
  }
}

TEST_F(ReportFiles, EachLanguageLooksForItsOwnStylesheet) {
  test::writeFile(dir_.file("out/tc1.xml"), "<TestResult kind=\"rk_testcase\"/>\n");
  test::writeFile(dir_.file("empty/readme.txt"), "no programs here\n");
  ScopedPath path(dir_.file("empty"));  // nothing is rendered, only looked for
  const ReportLanguage languages[] = {ReportLanguage::ENU, ReportLanguage::CHS,
                                      ReportLanguage::CHT, ReportLanguage::KOR,
                                      ReportLanguage::JPN};
  for (int present = 0; present < 5; ++present) {
    test::ScopedTempDir program;
    test::writeFile(program.file(kStylesheets[present]), "<xsl:stylesheet/>\n");
    for (int chosen = 0; chosen < 5; ++chosen) {
      SCOPED_TRACE(std::string(kStylesheets[present]) + " present, language " +
                   std::to_string(static_cast<int>(languages[chosen])));
      RunSettings settings = settings_;
      settings.programDirectory = program.path() + "/";
      settings.language = languages[chosen];
      setRunSettings(settings);
      EXPECT_EQ(present == chosen,
                renderHtml(dir_.file("out/tc1.xml"), dir_.file("out/tc1.html")));
    }
  }
}

TEST_F(ReportFiles, MissingXmlFileFailsTheRendering) {
  copyStylesheets(dir_.file("prog"));
  EXPECT_FALSE(renderHtml(dir_.file("out/none.xml"), dir_.file("out/none.html")));
  EXPECT_FALSE(test::pathExists(dir_.file("out/none.html")));
}

}  // namespace
}  // namespace quallo
