#include "driver/run_flow.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "chartverify/description_file.h"
#include "execlog/assertion_sites.h"
#include "execlog/run_table.h"
#include "execlog/short_form_log.h"
#include "sdverify/sd_description.h"
#include "util/run_settings.h"
#include "util/exit_codes.h"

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
  EXPECT_EQ(kExitTestCaseMissing, runWith("Pkg::Ctx", "Pkg::Ctx", &printed));
  EXPECT_EQ("TestCase <Pkg::Ctx> could not be found in inofile.", printed);
}

TEST_F(RunReports, ReportsNothingWhenNeitherATestCaseNorATestContextIsSet) {
  std::string printed;
  EXPECT_EQ(kExitUndefined, runWith("", "", &printed));
  EXPECT_EQ("", printed);
}

TEST(ReleaseRunTables, GivesUpEveryTableTheRunBuilt) {
  std::istringstream sources("KVT_ASSERT_NAME(\"Starting test case\", t);\n");
  collectAssertionSites(4, sources);
  std::istringstream log("ASSERTION=4,1,3\n");
  readShortFormLog(log);
  fillSDDescription(3, {"A"});
  std::istringstream chart("FLOWCHART_TEST\nSTATE_NAME:\nA\n");
  readTestDescription(chart, 5);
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
