/*
 * Checks which exit code and message runReports() gives for a selection, that runQuallo() leaves
 * no thread running, and that releaseRunTables() empties the run's tables. The settings, the
 * catalogue and those tables are shared by the whole process, so what one test sets would reach
 * the next. The fixture fills and clears them around its tests; the tests outside it clean up for
 * themselves.
 */
#include "driver/run_flow.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "chartverify/description_file.h"
#include "execlog/assertion_sites.h"
#include "execlog/run_table.h"
#include "execlog/short_form_log.h"
#include "sdverify/sd_description.h"
#include "util/exit_codes.h"
#include "util/run_settings.h"

namespace quallo {
namespace {

class RunReports : public ::testing::Test {
 protected:
  void SetUp() override {
    std::istringstream info("TESTCASE Pkg::Ctx.tc1 1 sd\nTESTCASE Pkg::Other.tc2 2 sd\n");
    readInfo(info);
  }
  void TearDown() override {
    releaseRunTables();
    // Releasing the run tables leaves the catalogue and the settings in place, so each needs its
    // own reset.
    clearTestCatalogue();
    setRunSettings(RunSettings());
  }
  static int runWith(const std::string& testContext, const std::string& testCase,
                     std::string* printed) {
    RunSettings settings;
    settings.outDirectory = "out";
    settings.testContext = testContext;
    settings.testCase = testCase;
    setRunSettings(settings);
    ::testing::internal::CaptureStdout();
    int code = runReports();
    *printed = ::testing::internal::GetCapturedStdout();
    return code;
  }
};

TEST_F(RunReports, NamesATestCaseTheCatalogueDoesNotHoldWithoutALineFeed) {
  std::string printed;
  // A set test case name decides alone: "Pkg::Ctx" is the context of tc1 but no test case, so the
  // run gives 22 and never falls back to the context's reports.
  EXPECT_EQ(kExitTestCaseMissing, runWith("Pkg::Ctx", "Pkg::Ctx", &printed));
  EXPECT_EQ("TestCase <Pkg::Ctx> could not be found in inofile.", printed);
}

TEST_F(RunReports, ReportsNothingWhenNeitherATestCaseNorATestContextIsSet) {
  std::string printed;
  EXPECT_EQ(kExitUndefined, runWith("", "", &printed));
  EXPECT_EQ("", printed);
}

// The threads of this process, as the system lists them; -1 where it lists none.
int threadCount() {
  std::error_code error;
  int count = 0;
  // With an error code passed in, a missing directory sets `error` instead of throwing, and the
  // count becomes -1.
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
  // Compared with a count taken beforehand, not with 1, since the test process may have threads of
  // its own.
  const int before = threadCount();
  if (before < 0) GTEST_SKIP() << "the system does not list the threads of a process";
  // The command line has to parse, or the run would end with kExitUsage before it tries the info
  // file.
  const std::vector<const char*> argv = {"quallo", "-infofile", "no such info file", "-resultfile", "r",
                                         "-outdirectory", "out", "-tcontext", "Pkg::Ctx", "-language", "JPN"};
  ::testing::internal::CaptureStdout();
  const int code = runQuallo(static_cast<int>(argv.size()), argv.data());
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(kExitInfoFile, code);
  EXPECT_EQ(before, threadCount());
  setRunSettings(RunSettings());
}

TEST(ReleaseRunTables, GivesUpEveryTableTheRunBuilt) {
  std::istringstream sources("KVT_ASSERT_NAME(\"Starting test case\", t);\n");
  collectAssertionSites(4, sources);
  std::istringstream log("ASSERTION=4,1,3\n");
  readShortFormLog(log);
  fillSDDescription(3, {"A"});
  std::istringstream chart("FLOWCHART_TEST\nSTATE_NAME:\nA\n");
  readTestDescription(chart, 5);
  // Without these checks, a table that was never filled would pass as released.
  ASSERT_NE(nullptr, findTestRun(3));
  ASSERT_NE(nullptr, findChartElements(5));

  releaseRunTables();
  EXPECT_EQ(nullptr, lookupAssertionSite(4, 1));
  EXPECT_EQ(nullptr, findTestRun(3));
  EXPECT_EQ(nullptr, findSDDescription(3));
  EXPECT_EQ(nullptr, findChartElements(5));
}

}  // namespace
}  // namespace quallo
