#include "driver/reports.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "execlog/full_form_log.h"
#include "processor_setup.h"
#include "render/report_files.h"
#include "temp_dir.h"
#include "util/exit_codes.h"
#include "util/text_utils.h"

namespace quallo {
namespace {

using test::copyStylesheets;

TestCatalogue catalogueOf(const std::string& infoLines) {
  std::istringstream in(infoLines);
  return readInfo(in);
}

// A test context Pkg::Ctx with one passing test case, Pkg::Ctx.tc1, and the
// reports going to out/ of a fresh directory; the program directory is prog/,
// and the pages are rendered by the processor the run would find for it
// (the system's) unless a test names another.
class WriteReport : public ::testing::Test {
 protected:
  WriteReport() : catalogue_(catalogueOf("TESTCASE Pkg::Ctx.tc1 1 sdMain\n")) {
    std::istringstream log(
        "FULLASSERTION=tc.cpp,1,1,-----KVT_ASSERT_NAME(\"Starting test case: tc1\");\n"
        "FULLASSERTION=tc.cpp,2,1,motor runs-----KVT_ASSERT(motor.running());\n"
        "FULLASSERTION=tc.cpp,3,1,-----KVT_ASSERT_NAME(\"Finished test case: tc1\");\n");
    runs_ = readFullFormLog(log, catalogue_.sourceFileTable, RunSelection());
    test::writeFile(dir_.file("out/tc1.ver"), "CODE_TEST\n");
    test::writeFile(dir_.file("prog/readme.txt"), "the program directory\n");
    settings_.outDirectory = dir_.file("out");
    settings_.testContext = "Pkg::Ctx";
    settings_.programDirectory = dir_.file("prog/");
    processor_ = pageProcessor(settings_.programDirectory);
  }

  // The report of the test case tc1 in a run of its test context, whose
  // report reads its run again.
  ReportRequest testCaseRequest() {
    ReportRequest request;
    request.name = "Pkg::Ctx.tc1";
    request.testCase = &catalogue_.testCaseTable.at(1);
    request.use = RunUse::Shared;
    return request;
  }
  ReportRequest contextRequest() {
    ReportRequest request;
    request.name = "Pkg::Ctx";
    return request;
  }

  // Runs `write` on the run's values and gives back what it printed.
  template <typename Write>
  std::string printedBy(Write write) {
    ReportRun run{settings_, catalogue_, runs_, processor_};
    testing::internal::CaptureStdout();
    write(run);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }

  test::ScopedTempDir dir_;
  TestCatalogue catalogue_;
  RunTable runs_;
  RunSettings settings_;
  std::string processor_;
};

TEST_F(WriteReport, MissingStylesheetLeavesNoReportOfThatNameAndGives25) {
  // Not even the previous run's report and page stay: a caller that finds
  // a report after 25 would take it for this run's.
  test::writeFile(dir_.file("out/tc1.xml"), "<TestResult>earlier run</TestResult>\n");
  test::writeFile(dir_.file("out/tc1.html"), "<html>earlier run</html>");
  int code = -1;
  const std::string printed = printedBy([&](ReportRun& run) {
    code = writeReport(run, testCaseRequest()).code;
  });

  EXPECT_EQ(kExitReportFiles, code);
  EXPECT_EQ("HTML report <" + normalizePath(dir_.file("out/tc1.html")) + "> could not be created correctly.",
            printed);
  EXPECT_EQ(test::listTree(dir_.file("out")), (std::vector<std::string>{"tc1.ver"}));
}

TEST_F(WriteReport, MissingProcessorKeepsTheXmlReportsAndTheVerdict) {
  copyStylesheets(dir_.file("prog"));
  test::writeFile(dir_.file("out/tc1.html"), "<html>earlier run</html>");
  processor_ = dir_.file("none/xsltproc");

  int code = -1;
  const std::string printed = printedBy([&](ReportRun& run) { code = writeReports(run); });

  EXPECT_EQ(kExitPassed, code);  // the context's verdict: its one test case passed
  EXPECT_EQ("", printed);
  EXPECT_NE("", test::readFile(dir_.file("out/tc1.xml")));
  EXPECT_NE(std::string::npos,
            test::readFile(dir_.file("out/Ctx.xml")).find("<TestContextResult status=\"PASSED\">"));
  EXPECT_FALSE(test::pathExists(dir_.file("out/tc1.html")));
  EXPECT_FALSE(test::pathExists(dir_.file("out/Ctx.html")));
}

TEST_F(WriteReport, ProcessorRendersBothReportsOfAContext) {
  copyStylesheets(dir_.file("prog"));
  int code = -1;
  const std::string printed = printedBy([&](ReportRun& run) { code = writeReports(run); });

  EXPECT_EQ(kExitPassed, code);
  EXPECT_EQ("", printed);
  for (const char* name : {"out/tc1.xml", "out/tc1.html", "out/Ctx.xml", "out/Ctx.html"}) {
    SCOPED_TRACE(name);
    EXPECT_NE("", test::readFile(dir_.file(name)));
  }
}

// The pages' style file goes into the output directory with the run's first
// page, once a run: a style that changes meanwhile waits for the next run.
TEST_F(WriteReport, TheFirstPageOfARunBringsTheStyleFile) {
  copyStylesheets(dir_.file("prog"));
  test::writeFile(dir_.file("prog/quallo-report.css"), "h1 { color: red; }\n");
  ReportRun run{settings_, catalogue_, runs_, processor_};
  testing::internal::CaptureStdout();
  const ReportOutcome first = writeReport(run, testCaseRequest());
  EXPECT_TRUE(first.placedPageStyle);
  EXPECT_TRUE(first.pageWritten);
  EXPECT_EQ("h1 { color: red; }\n", test::readFile(dir_.file("out/quallo-report.css")));
  test::writeFile(dir_.file("prog/quallo-report.css"), "h1 { color: blue; }\n");
  ReportRequest context = contextRequest();
  context.placesPageStyle = false;
  const ReportOutcome second = writeReport(run, std::move(context));
  EXPECT_EQ(kExitPassed, second.code);
  EXPECT_FALSE(second.placedPageStyle);
  std::fflush(stdout);
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  EXPECT_EQ("h1 { color: red; }\n", test::readFile(dir_.file("out/quallo-report.css")));

  printedBy([&](ReportRun& next) { writeReports(next); });
  EXPECT_EQ("h1 { color: blue; }\n", test::readFile(dir_.file("out/quallo-report.css")));
}

// A run that renders no page brings no style file; one that cannot write it
// ends, prints and reports as it would with it.
TEST_F(WriteReport, TheStyleFileChangesNothingElse) {
  test::writeFile(dir_.file("prog/quallo-report.css"), "h1 { color: red; }\n");
  int code = -1;
  std::string printed = printedBy([&](ReportRun& run) { code = writeReports(run); });
  EXPECT_EQ(kExitReportFiles, code);  // no stylesheet, so no page
  EXPECT_FALSE(test::pathExists(dir_.file("out/quallo-report.css")));

  copyStylesheets(dir_.file("prog"));
  const auto blanked = [](const std::string& report) {
    return std::regex_replace(report, std::regex(" time=\"[^\"]*\""), " time=\"\"");
  };
  printed = printedBy([&](ReportRun& run) { code = writeReports(run); });
  const std::string context = blanked(test::readFile(dir_.file("out/Ctx.xml")));
  const std::string testCase = blanked(test::readFile(dir_.file("out/tc1.xml")));
  ASSERT_EQ("h1 { color: red; }\n", test::readFile(dir_.file("out/quallo-report.css")));

  settings_.outDirectory = dir_.file("taken");
  test::writeFile(dir_.file("taken/tc1.ver"), "CODE_TEST\n");
  test::writeFile(dir_.file("taken/quallo-report.css/inner"), "x");
  int takenCode = -1;
  EXPECT_EQ(printed, printedBy([&](ReportRun& run) { takenCode = writeReports(run); }));
  EXPECT_EQ(code, takenCode);
  EXPECT_EQ(context, blanked(test::readFile(dir_.file("taken/Ctx.xml"))));
  EXPECT_EQ(testCase, blanked(test::readFile(dir_.file("taken/tc1.xml"))));
  EXPECT_EQ(test::listTree(dir_.file("taken")),
            (std::vector<std::string>{"Ctx.html", "Ctx.xml", "history/Ctx.xml", "history/tc1.xml",
                                      "quallo-report.css/inner", "tc1.html", "tc1.ver", "tc1.xml"}));
}

// A report whose name holds a folder lies in that folder of the output
// directory; the style file stays in the output directory, where the next
// run also takes away what a killed one left, and the page links it there.
TEST_F(WriteReport, AReportInAFolderLinksTheStyleFileAbove) {
  catalogue_ = catalogueOf("TESTCASE Pkg::Ctx.sub/tc1 1 sdMain\n");
  std::istringstream log("FULLASSERTION=tc.cpp,1,1,-----KVT_ASSERT_NAME(\"Starting test case: sub/tc1\");\n");
  runs_ = readFullFormLog(log, catalogue_.sourceFileTable, RunSelection());
  settings_.testCase = "Pkg::Ctx.sub/tc1";
  copyStylesheets(dir_.file("prog"));
  test::writeFile(dir_.file("prog/quallo-report.css"), "h1 { color: red; }\n");
  test::writeFile(dir_.file("out/sub/tc1.ver"), "CODE_TEST\n");
  for (const char* left : {"out/quallo-report.css.999999999.part", "out/sub/tc1.xml.999999999.part"}) {
    test::writeFile(dir_.file(left), "left by a killed run");
  }
  printedBy([&](ReportRun& run) { writeReports(run); });
  EXPECT_EQ(test::listTree(dir_.file("out")),
            (std::vector<std::string>{"quallo-report.css", "sub/history/tc1.xml", "sub/tc1.html",
                                      "sub/tc1.ver", "sub/tc1.xml", "tc1.ver"}));
  EXPECT_NE(std::string::npos,
            test::readFile(dir_.file("out/sub/tc1.html")).find("<link rel=\"stylesheet\" href=\"../quallo-report.css\">"));
}

// The last report to read a run takes it out of the table: a test context's
// report after its test cases' own, a test case's report in a run of that
// test case alone.
TEST_F(WriteReport, TheLastReportOfARunTakesItsRuns) {
  copyStylesheets(dir_.file("prog"));
  processor_ = dir_.file("none/xsltproc");  // the XML reports stay for a look
  printedBy([&](ReportRun& run) { writeReport(run, testCaseRequest()); });
  EXPECT_EQ(1u, runs_.count(1));  // a test context's run: its report comes later
  printedBy([&](ReportRun& run) { writeReport(run, contextRequest()); });
  EXPECT_EQ(0u, runs_.count(1));
  EXPECT_NE(std::string::npos, test::readFile(dir_.file("out/Ctx.xml")).find("motor runs"));

  settings_.testCase = "Pkg::Ctx.tc1";
  std::istringstream log("FULLASSERTION=tc.cpp,1,1,-----KVT_ASSERT_NAME(\"Starting test case: tc1\");\n");
  runs_ = readFullFormLog(log, catalogue_.sourceFileTable, RunSelection());
  printedBy([&](ReportRun& run) { writeReports(run); });
  EXPECT_EQ(0u, runs_.count(1));
}

// In a test context's run the context report reports each test case with
// the verdict of the test case's own report, without reading its model
// again; a test case without an own report it verifies itself.
TEST_F(WriteReport, TheContextReportTakesTheVerdictOfEachTestCasesOwnReport) {
  copyStylesheets(dir_.file("prog"));
  const RunTable logged = runs_;
  const auto verificationIn = [&](const char* report) {
    std::smatch found;
    const std::string text = test::readFile(dir_.file(report));
    return std::regex_search(text, found, std::regex("verificationResult=\"([^\"]*)\""))
               ? found[1].str()
               : std::string("none");
  };

  ReportRun run{settings_, catalogue_, runs_, processor_};
  testing::internal::CaptureStdout();
  ReportOutcome own = writeReport(run, testCaseRequest());
  ASSERT_EQ(kExitPassed, own.code);
  ASSERT_TRUE(own.verdict.has_value());
  // Were the model read again, the context report would find none now.
  ASSERT_EQ(0, std::remove(dir_.file("out/tc1.ver").c_str()));
  ReportRequest context = contextRequest();
  context.verdicts.push_back(std::move(own.verdict));
  const ReportOutcome contextOutcome = writeReport(run, std::move(context));
  EXPECT_EQ(kExitPassed, contextOutcome.code);
  EXPECT_FALSE(contextOutcome.verdict.has_value());
  EXPECT_EQ(verificationIn("out/tc1.xml"), verificationIn("out/Ctx.xml"));

  runs_ = logged;
  ReportRun contextAlone{settings_, catalogue_, runs_, processor_};
  writeReport(contextAlone, contextRequest());
  std::fflush(stdout);
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  EXPECT_EQ("Result verification switched off", verificationIn("out/Ctx.xml"));
  EXPECT_NE(verificationIn("out/tc1.xml"), verificationIn("out/Ctx.xml"));
}

// The test case pages of a context render side by side and end in any
// order: here the earlier ones take longest and the second leaves no page.
// What each report ends with is still its own, the test context page is
// started only once every test case page has ended, and it and its history
// link exactly the pages that are in place.
TEST_F(WriteReport, PagesRenderedSideBySideEndInAnyOrderAndTheContextPageComesLast) {
  catalogue_ = catalogueOf("TESTCASE Pkg::Ctx.tc1 1 sdMain\nTESTCASE Pkg::Ctx.tc2 2 sdMain\n"
                           "TESTCASE Pkg::Ctx.tc3 3 sdMain\nTESTCASE Pkg::Ctx.tc4 4 sdMain\n");
  copyStylesheets(dir_.file("prog"));
  const std::string log = dir_.file("processor.log");
  processor_ = dir_.file("fake-xsltproc");
  test::writeFile(processor_,
                  "#!/bin/sh\n"
                  "for a; do xml=$a; done\n"
                  "name=$(basename \"$xml\" .xml)\n"
                  "echo \"start $name\" >> \"" + log + "\"\n"
                  "case $name in tc1) sleep 0.6 ;; tc2) sleep 0.3 ;; tc3) sleep 0.1 ;; esac\n"
                  "echo \"end $name\" >> \"" + log + "\"\n"
                  "[ \"$name\" = tc2 ] || echo '<html></html>' > \"$2\"\n");
  std::filesystem::permissions(processor_, std::filesystem::perms::owner_all);
  test::writeFile(dir_.file("out/tc2.html"), "<html>earlier run</html>");

  int code = -1;
  const std::string printed = printedBy([&](ReportRun& run) {
    run.sideBySide = 3;
    code = writeReports(run);
  });
  EXPECT_EQ("", printed);
  EXPECT_NE(kExitReportFiles, code);

  std::istringstream lines(test::readFile(log));
  std::vector<std::string> events;
  int running = 0, most = 0;
  for (std::string line; std::getline(lines, line);) {
    events.push_back(line);
    running += line.rfind("start ", 0) == 0 ? 1 : -1;
    most = std::max(most, running);
  }
  EXPECT_EQ(3, most);
  // The later pages end first: tc3 before tc2 before tc1.
  const auto at = [&](const std::string& event) {
    return std::find(events.begin(), events.end(), event) - events.begin();
  };
  EXPECT_LT(at("end tc3"), at("end tc2"));
  EXPECT_LT(at("end tc2"), at("end tc1"));
  // The context page starts last, its processor the only one left.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ((std::vector<std::string>{"start Ctx", "end Ctx"}),
            std::vector<std::string>(events.end() - 2, events.end()));
  EXPECT_EQ(3, std::count(events.begin(), events.end(), "start tc2"));  // run again twice

  EXPECT_EQ(test::listTree(dir_.file("out")),
            (std::vector<std::string>{"Ctx.html", "Ctx.xml", "history/Ctx.xml", "history/tc1.xml",
                                      "history/tc2.xml", "history/tc3.xml", "history/tc4.xml",
                                      "tc1.html", "tc1.ver", "tc1.xml", "tc2.xml", "tc3.html",
                                      "tc3.xml", "tc4.html", "tc4.xml"}));
  const std::string history = test::readFile(dir_.file("out/history/Ctx.xml"));
  for (const char* page : {"tc1.html", "tc3.html", "tc4.html"}) {
    EXPECT_NE(std::string::npos, history.find("page=\"" + std::string(page) + "\"")) << page;
  }
  EXPECT_EQ(std::string::npos, history.find("tc2.html"));
}

TEST_F(WriteReport, ReportsNothingWhenNeitherATestCaseNorATestContextIsSet) {
  settings_.testContext.clear();
  int code = -1;
  const std::string printed = printedBy([&](ReportRun& run) { code = writeReports(run); });
  EXPECT_EQ(kExitUndefined, code);
  EXPECT_EQ("", printed);
  EXPECT_FALSE(test::pathExists(dir_.file("out/.xml")));
}

TEST_F(WriteReport, NamesATestCaseTheCatalogueDoesNotHoldWithoutALineFeed) {
  settings_.testCase = "Pkg::Ctx";
  int code = -1;
  const std::string printed = printedBy([&](ReportRun& run) { code = writeReports(run); });
  EXPECT_EQ(kExitTestCaseMissing, code);
  EXPECT_EQ("TestCase <Pkg::Ctx> could not be found in inofile.", printed);
}

TEST(ReportedTestCases, AreTheRunsTheSelectedReportsRead) {
  const TestCatalogue catalogue = catalogueOf(
      "TESTCASE Pkg::Ctx.tc1 1 sd\nTESTCASE Pkg::Ctx.tc2 2 sd\nTESTCASE Pkg::Ctx.tc0 0 sd\n"
      "TESTCASE Pkg::Other.tc3 3 sd\nTESTCASE Pkg::Ctx.tc1 4 sd\n");
  const struct {
    const char* testContext;
    const char* testCase;
    std::set<int> numbers;
  } cases[] = {
      {"", "Pkg::Ctx.tc2", {2}},
      {"", "Pkg::Ctx.tc1", {1}},  // the lowest number of a name
      {"Pkg::Ctx", "Pkg::None", {}},
      {"Pkg::Ctx", "", {0, 1, 2, 4}},
      {"Pkg::Other", "", {3}},
      // Reported through a test context document, which reads the context's runs.
      {"Pkg::Other", "Pkg::Ctx.tc0", {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.testContext) + " / " + c.testCase);
    RunSettings settings;
    settings.testContext = c.testContext;
    settings.testCase = c.testCase;
    EXPECT_EQ(c.numbers, reportedTestCases(settings, catalogue));
  }
}

}  // namespace
}  // namespace quallo
