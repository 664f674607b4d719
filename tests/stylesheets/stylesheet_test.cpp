// Renders the sample reports of tests/stylesheets/samples, and every XML
// report of the end-to-end cases and the examples, with every stylesheet
// through the real xsltproc, the way the renderer calls it, and reads the HTML
// page or the JUnit document back with libxml2.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "markup_doc.h"
#include "run_binary.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace quallo::test {
namespace {

const std::string kSheetDir = std::string(QUALLO_SOURCE_DIR) + "/stylesheets/";
const std::string kSampleDir = std::string(QUALLO_SOURCE_DIR) + "/tests/stylesheets/samples/";

struct Language {
  const char* sheet;
  const char* lang;
  const char* passed;
  const char* failed;
  const char* error;
  const char* undefined;
};

const Language kLanguages[] = {
    {"TestResult2ENU.xslt", "en", "Passed", "Failed", "Error", "Undefined"},
    {"TestResult2CHS.xslt", "zh-Hans", "通过", "失败", "错误", "未定义"},
    {"TestResult2CHT.xslt", "zh-Hant", "通過", "失敗", "錯誤", "未定義"},
    {"TestResult2KOR.xslt", "ko", "통과", "실패", "오류", "미정"},
    {"TestResult2JPN.xslt", "ja", "合格", "不合格", "エラー", "未定"},
};

std::string verdictWord(const Language& language, const std::string& status) {
  if (status == "PASSED") return language.passed;
  if (status == "FAILED") return language.failed;
  if (status == "ERROR") return language.error;
  return language.undefined;
}

std::string xsltproc() { return findProgram("xsltproc", "/usr/bin/xsltproc"); }

// One rendered report: what xsltproc did, its output text, and that text parsed
// for XPath queries (as HTML, or as XML for the JUnit sheet).
class Page {
 public:
  Page(const std::string& sheet, const std::string& sample) : Page(sheet, sample, std::string()) {}

  // Renders `report` (a path) when `sample` is empty.
  Page(const std::string& sheet, const std::string& sample, const std::string& report) {
    ScopedTempDir dir;
    const std::string out = dir.file("page.out");
    run_ = runBinary(xsltproc(), {"-o", out, kSheetDir + sheet, report.empty() ? kSampleDir + sample : report},
                     dir.path());
    text_ = readFile(out);
    doc_ = std::make_unique<MarkupDoc>(
        text_, sheet == "TestResult2JUnit.xslt" ? MarkupDoc::Kind::Xml : MarkupDoc::Kind::Html);
  }

  const RunResult& run() const { return run_; }
  const std::string& text() const { return text_; }
  bool parsed() const { return doc_->parsed(); }
  std::vector<std::string> all(const std::string& expression) const { return doc_->all(expression); }
  std::string value(const std::string& expression) const { return doc_->value(expression); }

 private:
  RunResult run_;
  std::string text_;
  std::unique_ptr<MarkupDoc> doc_;
};

const char* const kTestCaseSections = "//*[contains(concat(' ', normalize-space(@class), ' '), ' testcase ')]";

TEST(StylesheetPage, EveryLanguageRendersEverySample) {
  const struct {
    const char* sample;
    const char* verdict;  // the status of the report's subject
    int testCaseSections;
  } samples[] = {
      {"context_mixed.xml", "FAILED", 8},
      {"context_empty.xml", "UNDEFINED", 0},
      {"context_duplicate_names.xml", "PASSED", 2},
      {"testcase_sd_failed.xml", "FAILED", 1},
      {"testcase_code_not_terminated.xml", "ERROR", 1},
      {"testcase_code_passed.xml", "PASSED", 1},
  };
  for (const Language& language : kLanguages) {
    for (const auto& sample : samples) {
      SCOPED_TRACE(std::string(language.sheet) + " on " + sample.sample);
      Page page(language.sheet, sample.sample);
      EXPECT_EQ(0, page.run().exitCode);
      EXPECT_EQ("", page.run().standardError);
      ASSERT_TRUE(page.parsed());
      EXPECT_EQ(language.lang, page.value("string(/html/@lang)"));
      EXPECT_EQ("utf-8", page.value("string(//meta[@charset]/@charset)"));
      EXPECT_EQ(verdictWord(language, sample.verdict),
                page.value("string(//*[@id='verdict']//*[contains(@class, 'verdict-word')])"));
      EXPECT_EQ(std::to_string(sample.testCaseSections),
                page.value(std::string("count(") + kTestCaseSections + ")"));

      // The page stands on its own: nothing is fetched from anywhere else.
      EXPECT_EQ(std::string::npos, page.text().find("://"));
      EXPECT_EQ("0", page.value("count(//link | //script[@src] | //iframe | //object | //embed)"));
      EXPECT_EQ("1", page.value("count(//script)"));

      // Every anchor is unique, and every link within the page finds its anchor.
      const std::vector<std::string> ids = page.all("//@id");
      EXPECT_EQ(ids.size(), std::set<std::string>(ids.begin(), ids.end()).size());
      for (const std::string& link : page.all("//a[starts-with(@href, '#')]/@href")) {
        EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), decodeLink(link.substr(1)))) << link;
      }
    }
  }
}

TEST(StylesheetPage, ContextListsTestCasesThatDidNotPassFirstAndOpen) {
  // In report order the sample holds: sd_start_ok (passed), sd_stop_broken,
  // code_limits, never_ran, prüfe_größe (passed), sd_timeout, sd_parallel, flow_path.
  const struct {
    const char* id;
    bool open;
    const char* reportPage;  // the test case's own page, beside the context page
  } expected[] = {
      {"tc-sd_stop_broken", true, "sd_stop_broken.html"},
      {"tc-code_limits", true, "code_limits.html"},
      {"tc-never_ran", true, "never_ran.html"},
      {"tc-sd_timeout", true, "sd_timeout.html"},
      {"tc-sd_parallel", true, "sd_parallel.html"},
      {"tc-flow_path", true, "flow_path.html"},
      {"tc-sd_start_ok", false, "sd_start_ok.html"},
      {"tc-prüfe_größe", false, "prüfe_größe.html"},
  };
  Page page("TestResult2ENU.xslt", "context_mixed.xml");
  ASSERT_TRUE(page.parsed());
  const std::vector<std::string> ids = page.all("//details[contains(@class, 'testcase')]/@id");
  ASSERT_EQ(std::size(expected), ids.size());
  const std::vector<std::string> overviewLinks = page.all("//table[contains(@class, 'testcase-table')]//a[starts-with(@href, '#')]/@href");
  ASSERT_EQ(std::size(expected), overviewLinks.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(expected[i].id, ids[i]);
    const std::string section = "//details[@id='" + ids[i] + "']";
    EXPECT_EQ(expected[i].open ? "1" : "0", page.value("count(" + section + "/@open)"));
    EXPECT_EQ(expected[i].reportPage, decodeLink(page.value("string(" + section + "//a[contains(@class, 'report-link')]/@href)")));
    EXPECT_EQ("#" + std::string(expected[i].id), decodeLink(overviewLinks[i]));
  }
}

TEST(StylesheetPage, NamesakesGetAnchorsOfTheirOwn) {
  Page page("TestResult2ENU.xslt", "context_duplicate_names.xml");
  ASSERT_TRUE(page.parsed());
  EXPECT_EQ((std::vector<std::string>{"tc-twin", "tc-twin-2"}),
            page.all("//details[contains(@class, 'testcase')]/@id"));
  EXPECT_EQ((std::vector<std::string>{"#tc-twin", "#tc-twin-2"}),
            page.all("//table[contains(@class, 'testcase-table')]//a[starts-with(@href, '#')]/@href"));
  EXPECT_EQ((std::vector<std::string>{"twin.html", "twin.html"}),
            page.all("//details//a[contains(@class, 'report-link')]/@href"));
}

TEST(StylesheetPage, ContextCountsTestCasesByStatus) {
  const struct {
    const char* sample;
    const char* passed;
    const char* failed;
    const char* error;
    const char* undefined;
    const char* total;
  } cases[] = {
      {"context_mixed.xml", "2", "2", "3", "1", "8"},
      {"context_empty.xml", "0", "0", "0", "0", "0"},
      {"context_duplicate_names.xml", "2", "0", "0", "0", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    Page page("TestResult2KOR.xslt", c.sample);
    ASSERT_TRUE(page.parsed());
    const std::string number = "']//*[contains(@class, 'count-number')])";
    EXPECT_EQ(c.passed, page.value("string(//*[@id='count-PASSED" + number));
    EXPECT_EQ(c.failed, page.value("string(//*[@id='count-FAILED" + number));
    EXPECT_EQ(c.error, page.value("string(//*[@id='count-ERROR" + number));
    EXPECT_EQ(c.undefined, page.value("string(//*[@id='count-UNDEFINED" + number));
    EXPECT_EQ(c.total, page.value("string(//*[@id='count-total" + number));
  }
  Page empty("TestResult2KOR.xslt", "context_empty.xml");
  EXPECT_EQ("이 테스트 컨텍스트에 속한 테스트 케이스가 없습니다.",
            empty.value("normalize-space(//*[contains(@class, 'empty-note')])"));
}

TEST(StylesheetPage, ValuesReachThePageAsTheyStandInTheReport) {
  const struct {
    const char* sample;
    const char* where;  // an XPath string expression over the page
    const char* text;
  } cases[] = {
      {"testcase_sd_failed.xml", "//dl[contains(@class, 'facts')]", "R&D <Motor> \"A\""},
      {"testcase_sd_failed.xml", "//dl[contains(@class, 'facts')]", "jürgen"},
      {"testcase_sd_failed.xml", "//dl[contains(@class, 'facts')]", "測試機-01"},
      {"testcase_sd_failed.xml", "//dl[contains(@class, 'facts')]", "2025年3月4日火曜日 9:41:07"},
      {"testcase_sd_failed.xml", "//table[contains(@class, 'assertions')]",
       "evBrakeEngaged(force < \"max\" && ok)"},
      {"testcase_code_passed.xml", "//table[contains(@class, 'assertions')]",
       "speed & torque < \"limit\" — 速度は正常"},
      {"testcase_code_passed.xml", "//table[contains(@class, 'assertions')]", "C:/work/src/R&D <neu>/Größe.cpp"},
      {"testcase_code_passed.xml", "//h1", "prüfe_größe"},
      {"context_mixed.xml", "//*[@id='tc-code_limits']//table", "torque == 0 after stop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + ": " + c.text);
    Page page("TestResult2JPN.xslt", c.sample);
    ASSERT_TRUE(page.parsed());
    EXPECT_NE(std::string::npos, page.value(std::string("string(") + c.where + ")").find(c.text));
  }
}

TEST(StylesheetPage, PicturesUseBrowserSeparatorsAndLoadLazily) {
  Page page("TestResult2CHT.xslt", "testcase_sd_failed.xml");
  ASSERT_TRUE(page.parsed());
  EXPECT_EQ((std::vector<std::string>{"spec_jpegs/sd_stop_broken.jpg", "result_jpegs/sd_stop_broken.jpg"}),
            page.all("//img/@src"));
  EXPECT_EQ((std::vector<std::string>{"lazy", "lazy"}), page.all("//img/@loading"));

  // On a context page a test case that did not pass shows its pictures, one
  // that passed leaves them to its own page, and one without pictures shows none.
  Page context("TestResult2CHT.xslt", "context_mixed.xml");
  ASSERT_TRUE(context.parsed());
  EXPECT_EQ((std::vector<std::string>{"spec_jpegs/sd_stop_broken.jpg", "result_jpegs/sd_stop_broken.jpg"}),
            context.all("//*[@id='tc-sd_stop_broken']//img/@src"));
  EXPECT_EQ("0", context.value("count(//*[@id='tc-sd_timeout']//img)"));
  EXPECT_EQ("0", context.value("count(//*[@id='tc-sd_start_ok']//img)"));
}

TEST(StylesheetPage, TranslatedPagesShowNoEnglishReportTexts) {
  // The report carries these texts in English; every other page language
  // shows them in its own words. The context sample holds all seven.
  const char* const englishTexts[] = {
      "TestCase did not terminate as expected",
      "Result verification switched off",
      "Statechart contains elements that are not supported for result verification",
      "No result verification for Code TestCases",
      "Result verification currently not supported for SDs with interaction operator parallel",
      "Result verification successful",
      "Result verification failed",
      "PASSED",
      "FAILED",
      "ERROR",
      "UNDEFINED",
      "tt_SD",
      "tt_Code",
  };
  for (const Language& language : kLanguages) {
    if (std::string(language.lang) == "en") continue;
    SCOPED_TRACE(language.sheet);
    for (const char* sample : {"context_mixed.xml", "testcase_sd_failed.xml"}) {
      Page page(language.sheet, sample);
      ASSERT_TRUE(page.parsed());
      const std::string body = page.value("string(/html/body)");
      for (const char* english : englishTexts) {
        EXPECT_EQ(std::string::npos, body.find(english)) << sample << " shows " << english;
      }
    }
  }
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.insert((*it)[1]);
  return found;
}

TEST(StylesheetPage, EveryLanguageSheetSuppliesExactlyTheWordsThePageUses) {
  // xsltproc reports a word that a language sheet lacks only when a page
  // needs it, so compare the declarations with the page's references.
  const std::string page = readFile(kSheetDir + "TestResultPage.xsl");
  ASSERT_FALSE(page.empty());
  std::set<std::string> words = matches(page, std::regex(R"(\$([A-Za-z_][A-Za-z0-9_.\-]*))"));
  for (const std::string& own : matches(page, std::regex(R"(<xsl:(?:variable|param) name="([^"]+)\")"))) {
    words.erase(own);
  }
  ASSERT_TRUE(words.count("lang"));
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.sheet);
    const std::string sheet = readFile(kSheetDir + language.sheet);
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(words, matches(sheet, std::regex(R"(<xsl:variable name="([^"]+)\")")));
    EXPECT_TRUE(matches(sheet, std::regex(R"(select="(''))")).empty()) << "an empty word";
  }
}

TEST(StylesheetPage, ContextShowsTheFirstFailureAndOnlyFailingAssertions) {
  Page page("TestResult2ENU.xslt", "context_mixed.xml");
  ASSERT_TRUE(page.parsed());
  const struct {
    const char* id;
    const char* message;  // of the first failing assertion
    const char* place;
    const char* link;  // its row on the test case page
  } failures[] = {
      {"tc-sd_stop_broken", "itsBrake → m4 evBrakeEngaged()", "C:/work/src/Brake.cpp, line 112", "sd_stop_broken.html#a2"},
      {"tc-code_limits", "torque == 0 after stop", "C:/work/src/Limits.cpp, line 19", "code_limits.html#a2"},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.id);
    const std::string box = "//*[@id='" + std::string(failure.id) + "']//*[@class='first-failure']";
    EXPECT_EQ(failure.message, page.value("normalize-space(" + box + "/a)"));
    EXPECT_EQ(failure.place, page.value("normalize-space(" + box + "/*[@class='first-failure-place'])"));
    EXPECT_EQ(failure.link, page.value("string(" + box + "/a/@href)"));
    // The failing assertion's row keeps the number it has on the test case page.
    EXPECT_EQ(std::string(failure.id) + "-a2", page.value("string(//*[@id='" + std::string(failure.id) + "']//tbody/tr/@id)"));
  }
  // Passed assertions stay on the test case pages; the context page lists
  // the two failing ones of the whole run.
  EXPECT_EQ("2", page.value("count(//table[contains(@class, 'assertions')]//tbody/tr)"));
  EXPECT_EQ("0", page.value("count(//table[contains(@class, 'assertions')]//tr[contains(@class, 'st-PASSED')])"));
  EXPECT_EQ("0", page.value("count(//*[@id='tc-sd_timeout']//*[@class='first-failure'])"));
  // A passed test case still shows its SD summary.
  EXPECT_EQ("StartSequence", page.value("normalize-space(//*[@id='tc-sd_start_ok']//*[contains(@class, 'sd-facts')]/div[2]/dd)"));
}

TEST(StylesheetPage, TestCasePageCountsAndAnchorsEveryAssertion) {
  const struct {
    const char* sample;
    const char* passed;
    const char* failed;
    const char* total;
    std::vector<std::string> rowIds;
    const char* firstFailureLink;  // empty: no failing assertion
  } cases[] = {
      {"testcase_sd_failed.xml", "1", "1", "2", {"a1", "a2"}, "#a2"},
      {"testcase_code_not_terminated.xml", "1", "0", "1", {"a1"}, ""},
      {"testcase_code_passed.xml", "2", "0", "2", {"a1", "a2"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    Page page("TestResult2CHS.xslt", c.sample);
    ASSERT_TRUE(page.parsed());
    const std::string number = "']//*[contains(@class, 'count-number')])";
    EXPECT_EQ(c.passed, page.value("string(//*[@id='count-PASSED" + number));
    EXPECT_EQ(c.failed, page.value("string(//*[@id='count-FAILED" + number));
    EXPECT_EQ(c.total, page.value("string(//*[@id='count-total" + number));
    EXPECT_EQ(c.rowIds, page.all("//table[contains(@class, 'assertions')]//tbody/tr/@id"));
    EXPECT_EQ(c.firstFailureLink, page.value("string(//*[@class='first-failure']/a/@href)"));
  }
}

// The place of the first failure is a word pattern with %1 (the file) and %2
// (the line); a path that itself holds "%2" or "%1" stays as it is, in every
// language, whichever place comes first in the pattern.
TEST(StylesheetPage, PercentPlacesInsideAValueAreNotFilledAgain) {
  ScopedTempDir dir;
  const std::string report = dir.file("percent.xml");
  writeFile(report,
            "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcase\">\n"
            "  <ResultHeader name=\"tc\" fullname=\"Ctx.tc\" time=\"\"><EnvironmentInfo/><ConfigurationInfo/></ResultHeader>\n"
            "  <TestCaseResult name=\"tc\" fullname=\"Ctx.tc\" testType=\"tt_Code\" status=\"FAILED\""
            " verificationResult=\"Result verification successful\">\n"
            "    <ResultForCode>\n"
            "      <AssertionInfo name=\"x == 1\" status=\"FAILED\" dir=\"C:/w %2 x %1\" filename=\"a.c\" fnr=\"1\" lnr=\"7\"/>\n"
            "    </ResultForCode>\n  </TestCaseResult>\n</TestResult>\n");
  const struct {
    const char* sheet;
    const char* place;
  } cases[] = {
      {"TestResult2ENU.xslt", "C:/w %2 x %1/a.c, line 7"},
      {"TestResult2CHS.xslt", "C:/w %2 x %1/a.c，第 7 行"},
      {"TestResult2CHT.xslt", "C:/w %2 x %1/a.c，第 7 行"},
      {"TestResult2KOR.xslt", "C:/w %2 x %1/a.c, 7행"},
      {"TestResult2JPN.xslt", "C:/w %2 x %1/a.c、7 行目"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    Page page(c.sheet, "", report);
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ(c.place, page.value("string(//*[@class='first-failure-place'])"));
  }
}

TEST(StylesheetPage, SdAssertionTableShowsTheStepAndTheGuidOnce) {
  // The region's name, in each page language.
  const std::map<std::string, std::string> tableNames = {
      {"en", "Assertion table"}, {"zh-Hans", "断言表"}, {"zh-Hant", "斷言表"}, {"ko", "어설션 표"}, {"ja", "アサーション表"},
  };
  const struct {
    const char* step;
    const char* guid;
  } rows[] = {
      {"1 / 4", "3f2a9c41-7d0e-4b8a-9e51-0c6d2b7a1f10"},
      {"3 / 4", "c07d41e9-95ab-4f2e-8d13-5a6b0e2f9c37"},
  };
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.sheet);
    Page page(language.sheet, "testcase_sd_failed.xml");
    ASSERT_TRUE(page.parsed());
    const std::string table = "//table[contains(@class, 'sd-assertions')]";
    ASSERT_EQ(std::to_string(std::size(rows)), page.value("count(" + table + "/tbody/tr)"));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(rows[i].guid);
      const std::string row = table + "/tbody/tr[" + std::to_string(i + 1) + "]";
      EXPECT_EQ(rows[i].step, page.value("normalize-space(" + row + "/td[6])"));
      // The whole GUID once, in the text of its own cell and in its title.
      EXPECT_EQ(rows[i].guid, page.value("normalize-space(" + row + "/td[7])"));
      EXPECT_EQ(rows[i].guid, page.value("string(" + row + "/td[7]/span/@title)"));
      const std::string text = page.value("string(" + row + ")");
      EXPECT_EQ(text.find(rows[i].guid), text.rfind(rows[i].guid)) << text;
    }
    // Where the table is wider than the page, its box scrolls: the keyboard
    // reaches it, and a screen reader names it.
    const std::string box = "//*[contains(@class, 'table-wrap')][.//table[contains(@class, 'sd-assertions')]]";
    EXPECT_EQ("0", page.value("string(" + box + "/@tabindex)"));
    EXPECT_EQ("region", page.value("string(" + box + "/@role)"));
    EXPECT_EQ(tableNames.at(language.lang), page.value("string(" + box + "/@aria-label)"));

    Page code(language.sheet, "testcase_code_passed.xml");
    ASSERT_TRUE(code.parsed());
    EXPECT_EQ(tableNames.at(language.lang),
              code.value("string(//*[@role='region'][@tabindex='0'][.//table[contains(@class, 'code-assertions')]]/@aria-label)"));
  }
}

// A context report of `testCases` code test cases with `assertions` each, of
// which the first test case fails its last `failing` assertions.
std::string generatedContext(int testCases, int assertions, int failing) {
  std::string xml =
      "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcontext\"><ResultHeader name=\"Big\" fullname=\"P::Big\" "
      "time=\"t\"><EnvironmentInfo userName=\"u\" machineName=\"m\" osVersion=\"o\" vantorelVersion=\"v\" "
      "lumoVersion=\"l\"/><ConfigurationInfo projectName=\"p\" componentName=\"c\" configurationName=\"h\"/>"
      "</ResultHeader><TestContextResult status=\"" +
      std::string(failing > 0 ? "FAILED" : "PASSED") + "\">\n";
  for (int t = 1; t <= testCases; ++t) {
    const bool fails = t == 1 && failing > 0;
    const std::string name = "tc" + std::to_string(t);
    xml += "<TestCaseResult name=\"" + name + "\" fullname=\"P::Big." + name + "\" testType=\"tt_Code\" status=\"" +
           (fails ? "FAILED" : "PASSED") + "\" verificationResult=\"No result verification for Code TestCases\"><ResultForCode>\n";
    for (int a = 1; a <= assertions; ++a) {
      const bool failed = fails && a > assertions - failing;
      xml += "<AssertionInfo name=\"check " + std::to_string(a) + "\" status=\"" + (failed ? "FAILED" : "PASSED") +
             "\" dir=\"src\" filename=\"T.cpp\" fnr=\"1\" lnr=\"" + std::to_string(a) + "\"/>\n";
    }
    xml += "</ResultForCode></TestCaseResult>\n";
  }
  return xml + "</TestContextResult></TestResult>\n";
}

TEST(StylesheetPage, ContextPageDoesNotGrowWithTheAssertions) {
  ScopedTempDir dir;
  writeFile(dir.file("small.xml"), generatedContext(100, 10, 30));
  writeFile(dir.file("large.xml"), generatedContext(100, 400, 30));
  Page small("TestResult2ENU.xslt", "", dir.file("small.xml"));
  Page large("TestResult2ENU.xslt", "", dir.file("large.xml"));
  ASSERT_TRUE(small.parsed());
  ASSERT_TRUE(large.parsed());
  EXPECT_EQ(0, large.run().exitCode);

  // Forty times the assertions change only the numbers on the page.
  EXPECT_LT(large.text().size(), small.text().size() + 4000);

  // Of the 30 failing assertions the first 10 are shown, in order, each with
  // its number on the test case page; a link leads to the rest there.
  std::vector<std::string> numbers;
  for (int a = 371; a <= 380; ++a) numbers.push_back(std::to_string(a));
  EXPECT_EQ(numbers, large.all("//*[@id='tc-tc1']//table//tbody/tr/td[1]"));
  EXPECT_EQ("tc1.html#a371", large.value("string(//*[@id='tc-tc1']//*[@class='first-failure']/a/@href)"));
  EXPECT_EQ("tc1.html#show=FAILED", large.value("string(//*[@id='tc-tc1']//*[@class='more-note']/a/@href)"));
  EXPECT_EQ("20 more failing assertions on the test case page",
            large.value("normalize-space(//*[@id='tc-tc1']//*[@class='more-note'])"));
  EXPECT_EQ("99", large.value("count(//details[contains(@class, 'st-PASSED') and not(@open)])"));
  EXPECT_EQ("100", large.value("count(//table[contains(@class, 'testcase-table')]/tbody/tr)"));
}

TEST(StylesheetPage, VerificationTextsThatSayTheRunWentWrongStandOut) {
  Page page("TestResult2ENU.xslt", "context_mixed.xml");
  ASSERT_TRUE(page.parsed());
  EXPECT_EQ((std::vector<std::string>{"⚠ The test case did not terminate as expected", "⚠ Result verification failed"}),
            page.all("//table[contains(@class, 'testcase-table')]//*[@class='vr-alert']"));
  EXPECT_EQ("2", page.value("count(//details//summary//*[@class='vr-alert'])"));

  Page testCase("TestResult2JPN.xslt", "testcase_code_not_terminated.xml");
  ASSERT_TRUE(testCase.parsed());
  EXPECT_EQ("⚠ テストケースが想定どおりに終了しませんでした",
            testCase.value("normalize-space(//*[@id='verdict']//*[@class='vr-alert'])"));
}

TEST(StylesheetPage, FilterControlsAreLabelledAndWaitForTheScript) {
  const struct {
    const char* sample;
    std::vector<std::string> chips;  // the statuses that occur, failures first
    std::vector<std::string> counts;
  } cases[] = {
      {"context_mixed.xml", {"FAILED", "ERROR", "UNDEFINED", "PASSED"}, {"2", "3", "1", "2"}},
      {"context_duplicate_names.xml", {"PASSED"}, {"2"}},
      {"testcase_sd_failed.xml", {"FAILED", "PASSED"}, {"1", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    Page page("TestResult2CHT.xslt", c.sample);
    ASSERT_TRUE(page.parsed());
    // Without the script the controls would do nothing, so they start hidden.
    EXPECT_EQ("1", page.value("count(//*[@id='filters'][@hidden])"));
    EXPECT_EQ("搜尋", page.value("normalize-space(//label[@for='filter-text'])"));
    EXPECT_EQ("1", page.value("count(//input[@id='filter-text'][@type='search'])"));
    EXPECT_EQ(c.chips, page.all("//button[contains(@class, 'chip')]/@data-status"));
    EXPECT_EQ(c.counts, page.all("//button[contains(@class, 'chip')]/*[@class='chip-count']"));
    EXPECT_EQ("1", page.value("count(//table[contains(@class, 'filterable')])"));
  }
  Page empty("TestResult2CHT.xslt", "context_empty.xml");
  EXPECT_EQ("0", empty.value("count(//*[@id='filters'])"));
}

// The relative luminance of a colour "#rrggbb", as the contrast rules define it.
double luminance(const std::string& colour) {
  double channels[3];
  for (int i = 0; i < 3; ++i) {
    const double c = std::stoi(colour.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    channels[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}

double contrast(const std::string& one, const std::string& two) {
  const double a = luminance(one), b = luminance(two);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The custom properties "--name: #rrggbb" declared in `block`.
std::map<std::string, std::string> colours(const std::string& block) {
  std::map<std::string, std::string> found;
  const std::regex declaration(R"((--[a-z-]+):\s*(#[0-9a-fA-F]{6})\b)");
  for (std::sregex_iterator it(block.begin(), block.end(), declaration), end; it != end; ++it) {
    found[(*it)[1]] = (*it)[2];
  }
  return found;
}

TEST(StylesheetPage, ColoursKeepReadableContrastInBothSchemes) {
  Page page("TestResult2ENU.xslt", "context_mixed.xml");
  ASSERT_TRUE(page.parsed());
  const std::string css = page.value("string(//style)");
  const std::string::size_type darkStart = css.find("@media (prefers-color-scheme: dark)");
  ASSERT_NE(std::string::npos, darkStart);
  const std::map<std::string, std::string> light = colours(css.substr(0, css.find('}')));
  std::map<std::string, std::string> dark = light;
  for (const auto& [name, colour] : colours(css.substr(darkStart, css.find("}\n}", darkStart) - darkStart))) {
    dark[name] = colour;
  }
  ASSERT_NE(light.at("--page"), dark.at("--page"));
  // Every pair of text and background colour the page puts together.
  const std::pair<const char*, const char*> pairs[] = {
      {"--ink", "--page"},      {"--muted", "--page"},    {"--link", "--page"},     {"--ink", "--soft"},
      {"--muted", "--soft"},    {"--link", "--soft"},     {"--pass", "--page"},     {"--fail", "--page"},
      {"--error", "--page"},    {"--undef", "--page"},    {"--pass", "--pass-bg"},  {"--fail", "--fail-bg"},
      {"--error", "--error-bg"}, {"--undef", "--undef-bg"}, {"--ink", "--fail-bg"}, {"--ink", "--pass-bg"},
      {"--ink", "--fail-row"},  {"--fail", "--fail-row"}, {"--muted", "--fail-row"}, {"--link", "--fail-bg"},
  };
  for (const auto& scheme : {std::make_pair("light", light), std::make_pair("dark", dark)}) {
    for (const auto& [text, background] : pairs) {
      SCOPED_TRACE(std::string(scheme.first) + ": " + text + " on " + background);
      ASSERT_TRUE(scheme.second.count(text) && scheme.second.count(background));
      EXPECT_GE(contrast(scheme.second.at(text), scheme.second.at(background)), 4.5);
    }
  }
}

// ============================================================ JUnit

TEST(StylesheetJUnit, MapsEveryVerdictToItsElement) {
  Page junit("TestResult2JUnit.xslt", "context_mixed.xml");
  ASSERT_TRUE(junit.parsed());
  EXPECT_EQ(0, junit.run().exitCode);
  const std::string suite = "/testsuites/testsuite";
  EXPECT_EQ("1", junit.value("count(" + suite + ")"));
  EXPECT_EQ("Drive.v2::Motor::Suite.MotorTests", junit.value("string(" + suite + "/@name)"));
  for (const char* attribute : {"tests", "failures", "errors", "skipped"}) {
    SCOPED_TRACE(attribute);
    EXPECT_EQ(junit.value("string(/testsuites/@" + std::string(attribute) + ")"),
              junit.value("string(" + suite + "/@" + attribute + ")"));
  }
  EXPECT_EQ("8", junit.value("string(" + suite + "/@tests)"));
  EXPECT_EQ("2", junit.value("string(" + suite + "/@failures)"));
  EXPECT_EQ("3", junit.value("string(" + suite + "/@errors)"));
  EXPECT_EQ("1", junit.value("string(" + suite + "/@skipped)"));

  const struct {
    const char* name;
    const char* child;  // empty: no child
    const char* type;
    const char* assertions;
  } cases[] = {
      {"sd_start_ok", "", "", "2"},
      {"sd_stop_broken", "failure", "FAILED", "3"},
      {"code_limits", "failure", "FAILED", "3"},
      {"never_ran", "error", "ERROR", "0"},
      {"prüfe_größe", "", "", "1"},
      {"sd_timeout", "error", "NOT_TERMINATED", "1"},
      {"sd_parallel", "skipped", "", "0"},
      {"flow_path", "error", "ERROR", "2"},
  };
  ASSERT_EQ(std::size(cases), junit.all(suite + "/testcase").size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::string testcase = suite + "/testcase[" + std::to_string(i + 1) + "]";
    EXPECT_EQ(cases[i].name, junit.value("string(" + testcase + "/@name)"));
    EXPECT_EQ("Drive.v2::Motor::Suite.MotorTests", junit.value("string(" + testcase + "/@classname)"));
    EXPECT_EQ(cases[i].assertions, junit.value("string(" + testcase + "/@assertions)"));
    EXPECT_EQ(cases[i].child, junit.value("name(" + testcase + "/*)"));
    EXPECT_EQ(cases[i].type, junit.value("string(" + testcase + "/*/@type)"));
    EXPECT_EQ(std::string(cases[i].child).empty() ? "0" : "1", junit.value("count(" + testcase + "/*)"));
  }
  // A failure names the first failing assertion with its file and line.
  EXPECT_EQ("C:/work/src/Brake.cpp:112: itsBrake -> m4 evBrakeEngaged()",
            junit.value("string(" + suite + "/testcase[@name='sd_stop_broken']/failure/@message)"));
  EXPECT_EQ("C:/work/src/Limits.cpp:19: torque == 0 after stop",
            junit.value("string(" + suite + "/testcase[@name='code_limits']/failure/@message)"));
}

TEST(StylesheetJUnit, TestCaseReportGivesASuiteOfOne) {
  Page junit("TestResult2JUnit.xslt", "testcase_code_not_terminated.xml");
  ASSERT_TRUE(junit.parsed());
  EXPECT_EQ("1", junit.value("string(/testsuites/testsuite/@tests)"));
  EXPECT_EQ("1", junit.value("string(/testsuites/testsuite/@errors)"));
  EXPECT_EQ("code_hang", junit.value("string(/testsuites/testsuite/testcase/@name)"));
  EXPECT_EQ("NOT_TERMINATED", junit.value("string(/testsuites/testsuite/testcase/error/@type)"));
}

// ============================================= every report of the fixtures

std::vector<std::string> fixtureReports() {
  std::vector<std::string> reports;
  for (const char* root : {"/tests/e2e/cases", "/examples"}) {
    const std::string base = std::string(QUALLO_SOURCE_DIR) + root;
    std::error_code error;
    for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
      const fs::path& path = it->path();
      if (path.extension() == ".xml" && path.string().find("/expected/") != std::string::npos) {
        reports.push_back(path.string());
      }
    }
  }
  std::sort(reports.begin(), reports.end());
  return reports;
}

TEST(StylesheetFixtures, EveryReportRendersWithEverySheet) {
  const std::vector<std::string> reports = fixtureReports();
  ASSERT_GE(reports.size(), 10u);
  for (const std::string& report : reports) {
    SCOPED_TRACE(report);
    const MarkupDoc source(readFile(report), MarkupDoc::Kind::Xml);
    ASSERT_TRUE(source.parsed());
    const std::string status =
        source.value("string(/TestResult/TestContextResult/@status | /TestResult/TestCaseResult/@status)");
    const std::string testCases = source.value("count(//TestCaseResult)");
    for (const Language& language : kLanguages) {
      SCOPED_TRACE(language.sheet);
      Page page(language.sheet, "", report);
      EXPECT_EQ(0, page.run().exitCode);
      EXPECT_EQ("", page.run().standardError);
      ASSERT_TRUE(page.parsed());
      EXPECT_EQ(verdictWord(language, status),
                page.value("string(//*[@id='verdict']//*[contains(@class, 'verdict-word')])"));
      EXPECT_EQ(testCases, page.value(std::string("count(") + kTestCaseSections + ")"));
    }
    Page junit("TestResult2JUnit.xslt", "", report);
    EXPECT_EQ(0, junit.run().exitCode);
    EXPECT_EQ("", junit.run().standardError);
    ASSERT_TRUE(junit.parsed()) << junit.text();
    const std::string suite = "/testsuites/testsuite";
    EXPECT_EQ(testCases, junit.value("string(" + suite + "/@tests)"));
    EXPECT_EQ(testCases, junit.value("count(" + suite + "/testcase)"));
    EXPECT_EQ(junit.value("string(" + suite + "/@failures)"), junit.value("count(" + suite + "/testcase/failure)"));
    EXPECT_EQ(junit.value("string(" + suite + "/@errors)"), junit.value("count(" + suite + "/testcase/error)"));
    EXPECT_EQ(junit.value("string(" + suite + "/@skipped)"), junit.value("count(" + suite + "/testcase/skipped)"));
  }
}

}  // namespace
}  // namespace quallo::test
