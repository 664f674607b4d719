#include "driver/run_flow.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/test_catalogue.h"
#include "driver/command_line.h"
#include "driver/exit_codes.h"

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

}  // namespace
}  // namespace quallo
