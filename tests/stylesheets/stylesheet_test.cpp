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
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "markup_doc.h"
#include "run_binary.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace quallo::test {
namespace {

const std::string kSheetDir = std::string(QUALLO_SOURCE_DIR) + "/stylesheets/";
// kHistoryDir further down is built from this string. That works because objects in one
// translation unit are initialised in the order of their definitions, so this one has to stay
// above it.
const std::string kSampleDir = std::string(QUALLO_SOURCE_DIR) + "/tests/stylesheets/samples/";

// One language sheet with the lang attribute its pages carry and the four verdict words they show.
// The words are compared literally with the page text, so a changed word in a sheet needs the same
// change here.
struct Language {
  const char* sheet;
  const char* lang;
  const char* passed;
  const char* failed;
  const char* error;
  const char* undefined;
};

// The first entry doubles as the fallback of languageOf. A language added here also needs an entry
// in the tableNames map of the SD assertion table test, whose at() throws for an unknown key.
const Language kLanguages[] = {
    {"TestResult2ENU.xslt", "en", "Passed", "Failed", "Error", "Undefined"},
    {"TestResult2CHS.xslt", "zh-Hans", "通过", "失败", "错误", "未定义"},
    {"TestResult2CHT.xslt", "zh-Hant", "通過", "失敗", "錯誤", "未定義"},
    {"TestResult2KOR.xslt", "ko", "통과", "실패", "오류", "미정"},
    {"TestResult2JPN.xslt", "ja", "合格", "不合格", "エラー", "未定"},
};

// Translates the status attribute of a report into the word a page shows. Any status besides the
// three tested ones, an empty one included, gives the word for undefined.
std::string verdictWord(const Language& language, const std::string& status) {
  if (status == "PASSED") return language.passed;
  if (status == "FAILED") return language.failed;
  if (status == "ERROR") return language.error;
  return language.undefined;
}

// PATH is searched on each call; the fixed path is used when no PATH directory holds the program.
std::string xsltproc() { return findProgram("xsltproc", "/usr/bin/xsltproc"); }

// One rendered report: what xsltproc did, its output text, and that text parsed
// for XPath queries (as HTML, or as XML for the JUnit sheet).
class Page {
 public:
  // The empty third argument selects the sample branch of the constructor below, which puts
  // kSampleDir in front of the name.
  Page(const std::string& sheet, const std::string& sample) : Page(sheet, sample, std::string()) {}

  // Renders `report` (a path) when `sample` is empty.
  Page(const std::string& sheet, const std::string& sample, const std::string& report) {
    // The directory object lives until the end of this constructor. Whatever a test needs later
    // must therefore be in run_, text_ or doc_ by then; the output path means nothing afterwards.
    ScopedTempDir dir;
    const std::string out = dir.file("page.out");
    // xsltproc takes its options first, then the stylesheet, then the document. A non-empty report
    // path wins over the sample and is used as it stands, without kSampleDir.
    run_ = runBinary(xsltproc(), {"-o", out, kSheetDir + sheet, report.empty() ? kSampleDir + sample : report},
                     dir.path());
    // The output is read whatever the exit code was. A failed run does not stop the constructor,
    // so the tests check run().exitCode and parsed() themselves.
    text_ = readFile(out);
    // The XML parser rejects a JUnit document that is not well formed, while libxml2's HTML parser
    // repairs much of what it meets. A page that parses is thus a weaker statement than a JUnit
    // document that does.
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
  // Held by pointer because MarkupDoc has no default constructor and can be built only once the
  // output text has been read.
  std::unique_ptr<MarkupDoc> doc_;
};

// What xsltproc says on its standard error when a report has no history
// beside it: the page reads history/<base>.xml, and the processor warns of
// every file it could not load. Nothing else may appear there.
bool warnsOfNothingButAMissingHistory(const std::string& standardError) {
  // Every matching warning is cut out and the remainder has to be empty. A path ending in
  // "/history/MotorTests.xml" matches; one ending in "/other.xml" does not and stays in the
  // remainder. The last part excludes slashes, so the file must lie directly in the history
  // folder. Empty input passes too.
  static const std::regex missingHistory(R"(warning: failed to load external entity "[^"]*history/[^"/]*\.xml"\n?)");
  std::string rest = std::regex_replace(standardError, missingHistory, "");
  return rest.empty();
}

// Matches testcase as a whole class word. The class "testcase st-FAILED" is padded to " testcase
// st-FAILED " and contains " testcase ", while "testcase-table" does not. A plain contains() would
// count the overview table as well.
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
      EXPECT_TRUE(warnsOfNothingButAMissingHistory(page.run().standardError)) << page.run().standardError;
      ASSERT_TRUE(page.parsed());
      EXPECT_EQ(language.lang, page.value("string(/html/@lang)"));
      // One character set declaration, UTF-8, where a browser looks for it:
      // in the page's first 1024 bytes.
      EXPECT_EQ("0", page.value("count(//meta[@charset])"));
      EXPECT_EQ("1", page.value("count(//meta[@http-equiv])"));
      EXPECT_LT(page.text().find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"), 1024u);
      EXPECT_EQ(verdictWord(language, sample.verdict),
                page.value("string(//*[@id='verdict']//*[contains(@class, 'verdict-word')])"));
      EXPECT_EQ(std::to_string(sample.testCaseSections),
                page.value(std::string("count(") + kTestCaseSections + ")"));

      // The page stands on its own: nothing is fetched from anywhere else;
      // it links only the style file beside it, which holds the rules it
      // carries inline.
      EXPECT_EQ(std::string::npos, page.text().find("://"));
      EXPECT_EQ("0", page.value("count(//link[not(@rel = 'stylesheet' and @href = 'quallo-report.css')] | "
                                "//script[@src] | //iframe | //object | //embed)"));
      EXPECT_EQ("1", page.value("count(//script)"));

      // Every anchor is unique, and every link within the page finds its anchor.
      const std::vector<std::string> ids = page.all("//@id");
      EXPECT_EQ(ids.size(), std::set<std::string>(ids.begin(), ids.end()).size());
      for (const std::string& link : page.all("//a[starts-with(@href, '#')]/@href")) {
        EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), link.substr(1))) << link;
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
      // An anchor is written as its link names it. Without the history the
      // page cannot know the bytes of a name that is not ASCII: no link.
      {"tc-pr%C3%BCfe_gr%C3%B6%C3%9Fe", false, ""},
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
    EXPECT_EQ("#" + std::string(expected[i].id), overviewLinks[i]);
  }
}

TEST(StylesheetPage, NamesakesGetAnchorsOfTheirOwn) {
  Page page("TestResult2ENU.xslt", "context_duplicate_names.xml");
  ASSERT_TRUE(page.parsed());
  EXPECT_EQ((std::vector<std::string>{"tc-twin", "tc-twin:2"}),
            page.all("//details[contains(@class, 'testcase')]/@id"));
  EXPECT_EQ((std::vector<std::string>{"#tc-twin", "#tc-twin:2"}),
            page.all("//table[contains(@class, 'testcase-table')]//a[starts-with(@href, '#')]/@href"));
  EXPECT_EQ((std::vector<std::string>{"twin.html", "twin.html"}),
            page.all("//details//a[contains(@class, 'report-link')]/@href"));
}

// The numbers in the summary have to add up: for the mixed sample 2 + 2 + 3 + 1 makes the total of
// 8.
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
    // The expected side is a const char* and the other a std::string, so gtest compares the
    // characters and not two pointers.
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

// A fact the info file does not name shows as a dash, the versions too
// (which the report writes as ", build " without their numbers).
TEST(StylesheetPage, FactsThatTheInfoFileLacksShowAsADash) {
  Page empty("TestResult2ENU.xslt", "context_empty.xml");
  ASSERT_TRUE(empty.parsed());
  const std::string facts = "//dl[contains(@class, 'facts')]/div[dt='";
  for (const char* fact : {"Vantorel version", "Lumo version"}) {
    SCOPED_TRACE(fact);
    EXPECT_EQ("\u2014", empty.value("normalize-space(" + facts + fact + "']/dd)"));
  }
  Page full("TestResult2ENU.xslt", "context_mixed.xml");
  EXPECT_EQ("7.5, build 1234", full.value("normalize-space(" + facts + "Vantorel version']/dd)"));
}

// Each page links the style file that quallo puts in the output directory,
// beside its inline style: from a report whose file name holds folders, by
// as many steps up.
TEST(StylesheetPage, LinksTheStyleFileOfTheOutputDirectory) {
  const std::string sample = readFile(kSampleDir + "testcase_code_passed.xml");
  const std::string fullname = "fullname=\"Drive.v2::Motor::Suite.MotorTests.pr&#xFC;fe_gr&#xF6;&#xDF;e\" time=";
  ASSERT_NE(std::string::npos, sample.find(fullname));
  const struct {
    const char* fullname;  // of the report's header, whose last component names its file
    const char* link;
  } cases[] = {
      {"Drive::Motor.startStop", "quallo-report.css"},
      {"Drive::Motor.sub/startStop", "../quallo-report.css"},
      {"Drive::Motor.a\\b/startStop", "../../quallo-report.css"},
      {"Drive::Motor.a//startStop", "../quallo-report.css"},
      {"Drive::Motor./startStop", "quallo-report.css"},
      {"Drive::Motor.a/", "../quallo-report.css"},
      {"Drive::a/b.c/startStop", "../quallo-report.css"},  // the last component only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fullname);
    ScopedTempDir dir;
    std::string report = sample;
    report.replace(report.find(fullname), fullname.size(), "fullname=\"" + std::string(c.fullname) + "\" time=");
    writeFile(dir.file("report.xml"), report);
    Page page("TestResult2ENU.xslt", "", dir.file("report.xml"));
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ((std::vector<std::string>{c.link}), page.all("/html/head/link[@rel='stylesheet']/@href"));
    EXPECT_EQ("1", page.value("count(/html/head/style[contains(., '.status-bar')])"));
  }
}

// The shares of the status bar and the coverage bar are rectangles of an SVG
// drawing, placed and sized by attributes, which a policy that refuses inline
// style lets through.
TEST(StylesheetPage, BarsTakeTheirSharesFromAttributes) {
  const struct {
    const char* sample;
    std::string viewBox;                // of the status bar: its width is the total
    std::vector<std::string> parts;     // class, start and width of each part of the status bar
    std::vector<std::string> coverage;  // the width of each coverage bar, of 100
  } cases[] = {
      {"context_mixed.xml", "0 0 8 10",
       {"st-PASSED 0 2", "st-FAILED 2 2", "st-ERROR 4 3", "st-UNDEFINED 7 1"},
       {"60", "75", "0", "100"}},  // the test cases that did not pass first
      {"testcase_sd_failed.xml", "0 0 2 10", {"st-PASSED 0 1", "st-FAILED 1 1"}, {"60"}},
      {"context_empty.xml", "", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    Page page("TestResult2CHT.xslt", c.sample);
    ASSERT_TRUE(page.parsed());
    // (The HTML parser of the test reads attribute names in lower case.)
    EXPECT_EQ(c.viewBox, page.value("string(//svg[@class='status-bar']/@viewbox)"));
    std::vector<std::string> parts;
    for (const std::string& part : page.all("//svg[@class='status-bar']/rect/@class")) parts.push_back(part);
    const std::vector<std::string> starts = page.all("//svg[@class='status-bar']/rect/@x");
    const std::vector<std::string> widths = page.all("//svg[@class='status-bar']/rect/@width");
    ASSERT_EQ(parts.size(), widths.size());
    ASSERT_EQ(parts.size(), starts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i] += " " + starts[i] + " " + widths[i];
    EXPECT_EQ(c.parts, parts);
    EXPECT_EQ(c.coverage, page.all("//div[@class='coverage-bar']/svg/rect/@width"));
  }
}

// The page names no icon: a data: address breaks the policy of a CI server
// that allows images of its own origin only, and the favicon.ico the
// browser then asks for beside the page is a request that policy allows.
TEST(StylesheetPage, NamesNoIconThatAPolicyWouldRefuse) {
  for (const Language& language : kLanguages) {
    Page page(language.sheet, "testcase_code_passed.xml");
    EXPECT_EQ("0", page.value("count(//link[contains(concat(' ', @rel, ' '), ' icon ')])")) << language.sheet;
  }
}

// Looks for values with markup characters, quotes and non-ASCII letters in the parsed page, not in
// the raw HTML. The parser has undone one level of escaping by then, so a value escaped twice
// would show up as "R&amp;D" and fail.
TEST(StylesheetPage, ValuesReachThePageAsTheyStandInTheReport) {
  const struct {
    const char* sample;
    // Wrapped in string() below, which takes the first selected node in document order. The text
    // must therefore be in the first match; a second table of the same class is not searched.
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
    // A substring search, since the table or list holds other values around the one looked for.
    EXPECT_NE(std::string::npos, page.value(std::string("string(") + c.where + ")").find(c.text));
  }
}

// The expected paths use forward slashes. Comparing the whole list of src values also fixes the
// number of pictures and their order, the specified one before the result.
TEST(StylesheetPage, PicturesUseBrowserSeparatorsAndLoadLazily) {
  Page page("TestResult2CHT.xslt", "testcase_sd_failed.xml");
  ASSERT_TRUE(page.parsed());
  EXPECT_EQ((std::vector<std::string>{"spec_jpegs/sd_stop_broken.jpg", "result_jpegs/sd_stop_broken.jpg"}),
            page.all("//img/@src"));
  // One entry per picture: a picture without the attribute would make this list shorter than two.
  EXPECT_EQ((std::vector<std::string>{"lazy", "lazy"}), page.all("//img/@loading"));

  // On a context page a test case that did not pass shows its pictures, one
  // that passed leaves them to its own page, and one without pictures shows none.
  Page context("TestResult2CHT.xslt", "context_mixed.xml");
  ASSERT_TRUE(context.parsed());
  EXPECT_EQ((std::vector<std::string>{"spec_jpegs/sd_stop_broken.jpg", "result_jpegs/sd_stop_broken.jpg"}),
            context.all("//*[@id='tc-sd_stop_broken']//img/@src"));
  // Both zeros have different causes: sd_timeout did not pass but has no pictures, while
  // sd_start_ok passed and leaves its pictures to its own page.
  EXPECT_EQ("0", context.value("count(//*[@id='tc-sd_timeout']//img)"));
  EXPECT_EQ("0", context.value("count(//*[@id='tc-sd_start_ok']//img)"));
}

// Checks 13 report texts on two samples in each of the four translated languages. The last six are
// raw status and type values, which also must not reach the reader.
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
    // The English page shows several of these texts by design, so it is left out.
    if (std::string(language.lang) == "en") continue;
    SCOPED_TRACE(language.sheet);
    for (const char* sample : {"context_mixed.xml", "testcase_sd_failed.xml"}) {
      Page page(language.sheet, sample);
      ASSERT_TRUE(page.parsed());
      // The string value holds text nodes and no attributes. Classes and ids such as st-PASSED or
      // count-FAILED may therefore keep the raw status values.
      const std::string body = page.value("string(/html/body)");
      for (const char* english : englishTexts) {
        EXPECT_EQ(std::string::npos, body.find(english)) << sample << " shows " << english;
      }
    }
  }
}

// Collects what capture group 1 of the pattern matched, each value once. The pattern needs at
// least one group. The strings are copied, so the result may outlive both arguments, which the
// iterator itself refers to while the loop runs.
std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.insert((*it)[1]);
  return found;
}

TEST(StylesheetPage, EveryLanguageSheetSuppliesExactlyTheWordsThePageUses) {
  // xsltproc reports a word that a language sheet lacks only when a page
  // needs it, so compare the declarations with the page's references.
  const std::string page = readFile(kSheetDir + "TestResultPage.xsl");
  // An unreadable or empty page sheet would otherwise leave nothing to compare.
  ASSERT_FALSE(page.empty());
  // Gathers every $name reference in the page sheet. Those that the sheet declares itself are
  // taken out next, and what remains has to come from the language sheet.
  std::set<std::string> words = matches(page, std::regex(R"(\$([A-Za-z_][A-Za-z0-9_.\-]*))"));
  // The backslash before the last quote is needed by C++ and not by the regex: a closing
  // parenthesis directly followed by a quote would end the raw string. The regex reads the escaped
  // quote as a plain one.
  for (const std::string& own : matches(page, std::regex(R"(<xsl:(?:variable|param) name="([^"]+)\")"))) {
    words.erase(own);
  }
  // A check on the extraction itself: lang is one of the words the language sheets supply, so if
  // it is not found the patterns above no longer fit the page sheet.
  ASSERT_TRUE(words.count("lang"));
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.sheet);
    const std::string sheet = readFile(kSheetDir + language.sheet);
    ASSERT_FALSE(sheet.empty());
    // Comparing the sets finds errors in both directions: a word the page uses but the sheet
    // lacks, and a word the sheet declares but the page never refers to.
    EXPECT_EQ(words, matches(sheet, std::regex(R"(<xsl:variable name="([^"]+)\")")));
    // The group captures the two single quotes of an empty XPath literal, so a declaration with
    // select="''" puts one entry in the set.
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
    EXPECT_EQ(std::string(failure.id) + ":a2", page.value("string(//*[@id='" + std::string(failure.id) + "']//tbody/tr/@id)"));
  }
  // Passed assertions stay on the test case pages; the context page lists
  // the two failing ones of the whole run.
  EXPECT_EQ("2", page.value("count(//table[contains(@class, 'assertions')]//tbody/tr)"));
  EXPECT_EQ("0", page.value("count(//table[contains(@class, 'assertions')]//tr[contains(@class, 'st-PASSED')])"));
  EXPECT_EQ("0", page.value("count(//*[@id='tc-sd_timeout']//*[@class='first-failure'])"));
  // A passed test case still shows its SD summary.
  EXPECT_EQ("StartSequence", page.value("normalize-space(//*[@id='tc-sd_start_ok']//*[contains(@class, 'sd-facts')]/div[2]/dd)"));
}

// On a test case page the counters count assertions, not test cases.
// testcase_code_not_terminated.xml has the verdict ERROR and still shows one passed and none
// failed, because its single assertion passed.
TEST(StylesheetPage, TestCasePageCountsAndAnchorsEveryAssertion) {
  const struct {
    const char* sample;
    const char* passed;
    const char* failed;
    const char* total;
    std::vector<std::string> rowIds;
    // An XPath string() over an empty node-set is the empty string, so a page without the box
    // compares equal to "".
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
    // The ids are numbered from 1 in table order, and passed assertions take a number too. The
    // links from the context page depend on this.
    EXPECT_EQ(c.rowIds, page.all("//table[contains(@class, 'assertions')]//tbody/tr/@id"));
    EXPECT_EQ(c.firstFailureLink, page.value("string(//*[@class='first-failure']/a/@href)"));
  }
}

// The place of the first failure is a word pattern with %1 (the file) and %2
// (the line); a path that itself holds "%2" or "%1" stays as it is, in every
// language, whichever place comes first in the pattern.
TEST(StylesheetPage, PercentPlacesInsideAValueAreNotFilledAgain) {
  // Holds the report for all five renderings, so it is declared outside the loop.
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
    // The empty sample name selects the report path given as the third argument.
    Page page(c.sheet, "", report);
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ(c.place, page.value("string(//*[@class='first-failure-place'])"));
  }
}

// Checks the two assertion rows of the failed SD sample cell by cell, and then that the scrolling
// box around the table can be focused and has a name in the page's language.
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
    // The row count is fixed before the loop: on a missing row each query would return an empty
    // string, which is harder to read as a failure.
    ASSERT_EQ(std::to_string(std::size(rows)), page.value("count(" + table + "/tbody/tr)"));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(rows[i].guid);
      // XPath counts positions from 1 and the array from 0, hence i + 1.
      const std::string row = table + "/tbody/tr[" + std::to_string(i + 1) + "]";
      EXPECT_EQ(rows[i].step, page.value("normalize-space(" + row + "/td[6])"));
      // The whole GUID once, in the text of its own cell and in its title.
      EXPECT_EQ(rows[i].guid, page.value("normalize-space(" + row + "/td[7])"));
      // The title is an attribute and so does not add to the row text taken next, in which the
      // GUID has to occur once.
      EXPECT_EQ(rows[i].guid, page.value("string(" + row + "/td[7]/span/@title)"));
      const std::string text = page.value("string(" + row + ")");
      // First and last position agree when the text occurs once. They would also agree if it were
      // absent, both being npos, but the comparison with the cell above already fails in that
      // case.
      EXPECT_EQ(text.find(rows[i].guid), text.rfind(rows[i].guid)) << text;
    }
    // Where the table is wider than the page, its box scrolls: the keyboard
    // reaches it, and a screen reader names it.
    const std::string box = "//*[contains(@class, 'table-wrap')][.//table[contains(@class, 'sd-assertions')]]";
    EXPECT_EQ("0", page.value("string(" + box + "/@tabindex)"));
    EXPECT_EQ("region", page.value("string(" + box + "/@role)"));
    // at() throws when a language has no entry in the map, so a new language cannot go unnoticed
    // here.
    EXPECT_EQ(tableNames.at(language.lang), page.value("string(" + box + "/@aria-label)"));

    // The code assertion table has the same region name as the SD table but is found by its own
    // class.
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
    // With failing at 0 or below no test case fails, and the status in the header is PASSED to
    // match.
    const bool fails = t == 1 && failing > 0;
    const std::string name = "tc" + std::to_string(t);
    xml += "<TestCaseResult name=\"" + name + "\" fullname=\"P::Big." + name + "\" testType=\"tt_Code\" status=\"" +
           (fails ? "FAILED" : "PASSED") + "\" verificationResult=\"No result verification for Code TestCases\"><ResultForCode>\n";
    for (int a = 1; a <= assertions; ++a) {
      // Counts from the end: with 400 assertions and 30 failing, a > 370 marks 371 to 400. When
      // failing exceeds the number of assertions the limit is negative and all of them fail.
      const bool failed = fails && a > assertions - failing;
      // The number a serves as part of the name and as the line, so each assertion in the report
      // can be told from the others.
      xml += "<AssertionInfo name=\"check " + std::to_string(a) + "\" status=\"" + (failed ? "FAILED" : "PASSED") +
             "\" dir=\"src\" filename=\"T.cpp\" fnr=\"1\" lnr=\"" + std::to_string(a) + "\"/>\n";
    }
    xml += "</ResultForCode></TestCaseResult>\n";
  }
  return xml + "</TestContextResult></TestResult>\n";
}

TEST(StylesheetPage, ContextPageDoesNotGrowWithTheAssertions) {
  ScopedTempDir dir;
  // Asking for 30 failures out of 10 assertions makes all ten fail. The small page therefore lists
  // ten rows just like the large one, and the two sizes can be compared.
  writeFile(dir.file("small.xml"), generatedContext(100, 10, 30));
  // The large report holds 40,000 assertions against 1,000 in the small one. Those 39,000 more may
  // add less than 4,000 bytes to the page, so not even one byte for each of them.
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
  // The first failing assertion is 400 - 30 + 1 = 371, and ten are shown, so the rows end at 380.
  for (int a = 371; a <= 380; ++a) numbers.push_back(std::to_string(a));
  EXPECT_EQ(numbers, large.all("//*[@id='tc-tc1']//table//tbody/tr/td[1]"));
  EXPECT_EQ("tc1.html#a371", large.value("string(//*[@id='tc-tc1']//*[@class='first-failure']/a/@href)"));
  // The fragment differs from an anchor: it carries a filter, so the link opens the test case page
  // on the failed assertions and not at one row.
  EXPECT_EQ("tc1.html#show=FAILED", large.value("string(//*[@id='tc-tc1']//*[@class='more-note']/a/@href)"));
  // 30 failing assertions less the 10 shown leave 20.
  EXPECT_EQ("20 more failing assertions on the test case page",
            large.value("normalize-space(//*[@id='tc-tc1']//*[@class='more-note'])"));
  // All test cases but the first passed, and their sections start closed.
  EXPECT_EQ("99", large.value("count(//details[contains(@class, 'st-PASSED') and not(@open)])"));
  // The overview still has a row for each test case; it is the assertions that are left out.
  EXPECT_EQ("100", large.value("count(//table[contains(@class, 'testcase-table')]/tbody/tr)"));
}

// Of the verification texts in the mixed sample two get the warning mark. They are expected in the
// overview table and again in the summary lines of the sections, which makes two in each place.
TEST(StylesheetPage, VerificationTextsThatSayTheRunWentWrongStandOut) {
  Page page("TestResult2ENU.xslt", "context_mixed.xml");
  ASSERT_TRUE(page.parsed());
  EXPECT_EQ((std::vector<std::string>{"⚠ The test case did not terminate as expected", "⚠ Result verification failed"}),
            page.all("//table[contains(@class, 'testcase-table')]//*[@class='vr-alert']"));
  EXPECT_EQ("2", page.value("count(//details//summary//*[@class='vr-alert'])"));

  // On a test case page the alert belongs to the verdict box, and its text is the translated one.
  Page testCase("TestResult2JPN.xslt", "testcase_code_not_terminated.xml");
  ASSERT_TRUE(testCase.parsed());
  EXPECT_EQ("⚠ テストケースが想定どおりに終了しませんでした",
            testCase.value("normalize-space(//*[@id='verdict']//*[@class='vr-alert'])"));
}

// The filter offers one chip for each status that occurs in the report, so a report with passed
// test cases alone has a single chip.
TEST(StylesheetPage, FilterControlsAreLabelledAndWaitForTheScript) {
  const struct {
    const char* sample;
    // Compared as a list, so the order is part of the expectation: FAILED, ERROR, UNDEFINED,
    // PASSED.
    std::vector<std::string> chips;  // the statuses that occur, failures first
    // Parallel to chips: in the mixed sample 2 failed, 3 errors, 1 undefined and 2 passed give the
    // 8 test cases.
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
    // The page may hold several tables, but exactly one is marked for filtering.
    EXPECT_EQ("1", page.value("count(//table[contains(@class, 'filterable')])"));
  }
  Page empty("TestResult2CHT.xslt", "context_empty.xml");
  // With no rows there is nothing to filter, and the controls are left out altogether instead of
  // being hidden.
  EXPECT_EQ("0", empty.value("count(//*[@id='filters'])"));
}

// The relative luminance of a colour "#rrggbb", as the contrast rules define it.
double luminance(const std::string& colour) {
  // Expects "#" and six hex digits; std::stoi throws on anything that does not start with a
  // number. The colours() function below lets only that form through.
  double channels[3];
  for (int i = 0; i < 3; ++i) {
    const double c = std::stoi(colour.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    // Undoes the sRGB gamma curve, with a straight line near black. For "80" the value is 128 /
    // 255 = 0.502, which becomes about 0.216.
    channels[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  // The weights add up to 1, so white gives 1 and black gives 0.
  return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}

double contrast(const std::string& one, const std::string& two) {
  const double a = luminance(one), b = luminance(two);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The custom properties "--name: #rrggbb" declared in `block`.
std::map<std::string, std::string> colours(const std::string& block) {
  std::map<std::string, std::string> found;
  // Values in another notation, such as "#fff" or var(), are passed over. The word boundary also
  // rejects eight-digit colours, where a further hex digit follows the sixth. The regex is a named
  // variable because the iterator keeps a pointer to it.
  const std::regex declaration(R"((--[a-z-]+):\s*(#[0-9a-fA-F]{6})\b)");
  for (std::sregex_iterator it(block.begin(), block.end(), declaration), end; it != end; ++it) {
    // A property declared twice keeps its last value, as in CSS within one rule.
    found[(*it)[1]] = (*it)[2];
  }
  return found;
}

// Reads the custom properties out of the page's own style element, builds one colour table for
// each scheme and measures every listed pair in both, 42 checks in all.
TEST(StylesheetPage, ColoursKeepReadableContrastInBothSchemes) {
  Page page("TestResult2ENU.xslt", "context_mixed.xml");
  ASSERT_TRUE(page.parsed());
  const std::string css = page.value("string(//style)");
  const std::string::size_type darkStart = css.find("@media (prefers-color-scheme: dark)");
  ASSERT_NE(std::string::npos, darkStart);
  // Takes the text up to the first closing brace, so the light colours have to stand in the first
  // rule of the style sheet.
  const std::map<std::string, std::string> light = colours(css.substr(0, css.find('}')));
  // Starts as a copy because a property that the dark block does not set keeps its light value in
  // the browser too.
  std::map<std::string, std::string> dark = light;
  // The dark block ends where the brace of its inner rule is followed by the brace of the media
  // query on a line of its own. A different layout of the style sheet would move this end.
  for (const auto& [name, colour] : colours(css.substr(darkStart, css.find("}\n}", darkStart) - darkStart))) {
    dark[name] = colour;
  }
  // If no dark colour had been read, dark would still equal light and the loop would test the
  // light scheme twice without notice.
  ASSERT_NE(light.at("--page"), dark.at("--page"));
  // Every pair of text and background colour the page puts together.
  const std::pair<const char*, const char*> pairs[] = {
      {"--ink", "--page"},      {"--muted", "--page"},    {"--link", "--page"},     {"--ink", "--soft"},
      {"--muted", "--soft"},    {"--link", "--soft"},     {"--pass", "--page"},     {"--fail", "--page"},
      {"--error", "--page"},    {"--undef", "--page"},    {"--pass", "--pass-bg"},  {"--fail", "--fail-bg"},
      {"--error", "--error-bg"}, {"--undef", "--undef-bg"}, {"--ink", "--fail-bg"}, {"--ink", "--pass-bg"},
      {"--ink", "--fail-row"},  {"--fail", "--fail-row"}, {"--muted", "--fail-row"}, {"--link", "--fail-bg"},
      {"--ink", "--error-bg"},
  };
  for (const auto& scheme : {std::make_pair("light", light), std::make_pair("dark", dark)}) {
    for (const auto& [text, background] : pairs) {
      SCOPED_TRACE(std::string(scheme.first) + ": " + text + " on " + background);
      // Checked before the lookup, since at() would throw on a missing name and end the test
      // without saying which pair was meant.
      ASSERT_TRUE(scheme.second.count(text) && scheme.second.count(background));
      // 4.5 is the lowest ratio that WCAG level AA allows for text of normal size.
      EXPECT_GE(contrast(scheme.second.at(text), scheme.second.at(background)), 4.5);
    }
  }
}

// ====================================================== earlier runs

const std::string kHistoryDir = kSampleDir + "histories/";

// `text` with the first `from` after `marker` replaced by `to`.
std::string replacedAfter(std::string text, const std::string& marker, const std::string& from, const std::string& to) {
  // When the marker is missing, the inner find gives npos and the outer search starts beyond the
  // end, so it finds nothing.
  const std::string::size_type at = text.find(from, text.find(marker));
  // If marker or from is not there, the text comes back unchanged and nothing reports it. The
  // strings passed in must match the fixture files to the letter, or a test runs on unedited
  // input.
  if (at != std::string::npos && text.find(marker) != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
  // The empty marker is found at position 0, so the search covers the whole text; still, one
  // occurrence is replaced and not all.
  return replacedAfter(text, "", from, to);
}

// `pattern` with %1 and %2 filled in, as the page fills its words.
std::string filled(std::string pattern, const std::string& one, const std::string& two = "") {
  // Both positions are taken before anything is inserted, so a "%1" or "%2" inside a value is not
  // filled again. In "%1, line %2" the %2 is replaced first. With neither place present the
  // pattern comes back as it is.
  const std::string::size_type first = pattern.find("%1"), second = pattern.find("%2");
  // The later place first, so that the earlier one stays where it was.
  if (second != std::string::npos && (first == std::string::npos || second > first)) pattern.replace(second, 2, two);
  if (first != std::string::npos) pattern.replace(first, 2, one);
  // Handles patterns that have %2 in front, such as the Chinese "%2 个测试用例中有 %1 个通过": %1 was
  // replaced just before, which left the position of %2 valid.
  if (second != std::string::npos && first != std::string::npos && second < first) pattern.replace(second, 2, two);
  return pattern;
}

// Renders a sample report from a folder of its own, with `history` (when not
// empty) beside it as history/<base>.xml, the way quallo leaves them.
Page pageWithHistory(const std::string& sheet, const std::string& sample, const std::string& base,
                     const std::string& history) {
  // xsltproc runs inside the constructor of the returned Page, while this directory still exists.
  // The Page keeps the output in memory and does not need the folder afterwards.
  ScopedTempDir dir;
  // The sample is copied so that the sheet looks for the history in this folder and not beside the
  // original samples.
  writeFile(dir.file(sample), readFile(kSampleDir + sample));
  if (!history.empty()) {
    fs::create_directories(dir.file("history"));
    // base need not resemble the sample's file name: context_mixed.xml reads
    // history/MotorTests.xml and testcase_sd_failed.xml reads history/sd_stop_broken.xml. With a
    // wrong base the page would show no history at all.
    writeFile(dir.file("history/" + base + ".xml"), history);
  }
  return Page(sheet, "", dir.file(sample));
}

Page mixedContext(const std::string& sheet, const std::string& history) {
  return pageWithHistory(sheet, "context_mixed.xml", "MotorTests", history);
}

// The words of the comparison in each page language.
struct HistoryWords {
  // Also the key by which languageOf finds the matching verdict words in kLanguages.
  const char* sheet;
  const char* since;  // %1: the previous run's time
  const char* sinceNone;
  // The order is that of the groups on the page, and tests use it by index: groups[2] is the label
  // for those still failing, and the last one is the group without links.
  std::vector<std::string> groups;  // new failures, fixed, still failing, new, gone
  const char* noEarlier;
  const char* noChange;  // %1 passed of %2
  // Has to stay in step with the reasons array of the test on restarted histories, which uses the
  // same index for both.
  const char* restart[4];  // unreadable, foreign, newer, inconsistent
  const char* keptAs;  // %1: the file
  // Takes the place of keptAs when the history names no kept file.
  const char* notKept;
  const char* startsAgain;
  const char* runsLabel;  // %1: the number of runs
  const char* mark;  // %1: the run, %2: its verdict
  const char* thisRun;
  const char* absent;
  // The second value is the number of failing runs in a row, this one included.
  const char* failingSince;  // %1: the time, %2: the runs
  const char* newFailure;
  const char* unstable;
  const char* unstableRule;
  const char* previousFailure;
  const char* atLine;  // %1: the file, %2: the line
};

// The entries are filled by position, so a new field in the middle of HistoryWords has to be added
// at the same place in all five. Patterns may have %2 before %1, which filled() allows for.
const HistoryWords kHistoryWords[] = {
    {"TestResult2ENU.xslt", "Since the previous run (%1)", "Since the previous run",
     {"New failures", "Fixed", "Still failing", "New test cases", "Gone test cases"},
     "No earlier run of this report in this folder.",
     "No change since the previous run: %1 of %2 test cases passed.",
     {"The earlier history of this report could not be read: the file was damaged, cut short or empty.",
      "The earlier history file could not be used: it is not the history of this report.",
      "The earlier history could not be read: a newer version of quallo wrote it.",
      "The earlier history could not be used: its runs contradicted one another."},
     "It was kept as %1.", "It could not be kept.", "The history starts again with this run.",
     "Last %1 runs, oldest first", "%1: %2", "This run", "Not run", "Failing since %1, %2 runs", "New failure",
     "Unstable", "The verdict changed between passed and failing at least 3 times in the last 10 runs.",
     "In the previous run the first failure was:", "%1, line %2"},
    {"TestResult2CHS.xslt", "自上次运行（%1）以来", "自上次运行以来",
     {"新增失败", "已修复", "仍然失败", "新增测试用例", "已移除的测试用例"},
     "此文件夹中没有此报告的更早运行记录。", "自上次运行以来没有变化：%2 个测试用例中有 %1 个通过。",
     {"无法读取此报告之前的历史记录：文件已损坏、不完整或为空。", "无法使用之前的历史记录文件：它不是此报告的历史记录。",
      "无法读取之前的历史记录：它由更新版本的 quallo 写入。", "无法使用之前的历史记录：其中的运行记录相互矛盾。"},
     "旧文件已保存为 %1。", "旧文件未能保存。", "历史记录从本次运行重新开始。", "最近 %1 次运行，从早到晚", "%1：%2",
     "本次运行", "未运行", "自 %1 起失败，已连续 %2 次运行", "新增失败", "不稳定",
     "在最近 10 次运行中，结果在通过与失败之间至少变化了 3 次。", "上次运行中的第一个失败是：", "%1，第 %2 行"},
    {"TestResult2CHT.xslt", "自上次執行（%1）以來", "自上次執行以來",
     {"新增失敗", "已修正", "仍然失敗", "新增測試案例", "已移除的測試案例"},
     "此資料夾中沒有此報告的較早執行記錄。", "自上次執行以來沒有變化：%2 個測試案例中有 %1 個通過。",
     {"無法讀取此報告先前的歷史記錄：檔案已損毀、不完整或為空。", "無法使用先前的歷史記錄檔案：它不是此報告的歷史記錄。",
      "無法讀取先前的歷史記錄：它由較新版本的 quallo 寫入。", "無法使用先前的歷史記錄：其中的執行記錄互相矛盾。"},
     "舊檔案已保留為 %1。", "舊檔案無法保留。", "歷史記錄從本次執行重新開始。", "最近 %1 次執行，由舊到新", "%1：%2",
     "本次執行", "未執行", "自 %1 起失敗，已連續 %2 次執行", "新增失敗", "不穩定",
     "在最近 10 次執行中，結果在通過與失敗之間至少變化了 3 次。", "上次執行中的第一個失敗是：", "%1，第 %2 行"},
    {"TestResult2KOR.xslt", "이전 실행(%1) 이후", "이전 실행 이후",
     {"새로운 실패", "수정됨", "계속 실패", "새 테스트 케이스", "사라진 테스트 케이스"},
     "이 폴더에 이 보고서의 이전 실행 기록이 없습니다.", "이전 실행 이후 변경 없음: 테스트 케이스 %2개 중 %1개 통과.",
     {"이 보고서의 이전 기록을 읽을 수 없었습니다: 파일이 손상되었거나 잘렸거나 비어 있습니다.",
      "이전 기록 파일을 사용할 수 없었습니다: 이 보고서의 기록이 아닙니다.",
      "이전 기록을 읽을 수 없었습니다: 더 새로운 버전의 quallo가 작성했습니다.",
      "이전 기록을 사용할 수 없었습니다: 실행 기록이 서로 맞지 않습니다."},
     "이전 파일은 %1(으)로 보관되었습니다.", "이전 파일을 보관할 수 없었습니다.", "이번 실행부터 기록을 새로 시작합니다.",
     "최근 실행 %1회, 오래된 순", "%1: %2", "이번 실행", "실행되지 않음", "%1부터 실패, %2회 연속", "새로운 실패", "불안정",
     "최근 10회 실행에서 판정이 통과와 실패 사이에서 3번 이상 바뀌었습니다.", "이전 실행의 첫 번째 실패:", "%1, %2행"},
    {"TestResult2JPN.xslt", "前回の実行（%1）からの変化", "前回の実行からの変化",
     {"新たに不合格", "修正済み", "引き続き不合格", "新しいテストケース", "なくなったテストケース"},
     "このフォルダーにはこのレポートの以前の実行記録がありません。",
     "前回の実行から変化はありません：%2 件のテストケースのうち %1 件が合格。",
     {"このレポートの以前の履歴を読み込めませんでした：ファイルが壊れているか、途中で切れているか、空です。",
      "以前の履歴ファイルは使用できませんでした：このレポートの履歴ではありません。",
      "以前の履歴を読み込めませんでした：より新しいバージョンの quallo が書き込んだものです。",
      "以前の履歴は使用できませんでした：実行記録が互いに矛盾しています。"},
     "古いファイルは %1 として保存されています。", "古いファイルは保存できませんでした。", "履歴はこの実行から新しく始まります。",
     "直近 %1 回の実行（古い順）", "%1：%2", "今回の実行", "未実行", "%1 から不合格、%2 回連続", "新たに不合格", "不安定",
     "直近 10 回の実行で、判定が合格と不合格の間で 3 回以上変わりました。", "前回の実行で最初に失敗したのは：", "%1、%2 行目"},
};

// The reference points into the static table and stays valid. A sheet name that is not in the
// table gets the first entry, English, without an error.
const Language& languageOf(const std::string& sheet) {
  for (const Language& language : kLanguages) {
    if (sheet == language.sheet) return language;
  }
  return kLanguages[0];
}

// A bare path without string() or count(), so that callers can wrap it and append a further step
// such as /h2 or a predicate.
const char* const kChanges = "//section[contains(@class, 'changes')]";
const char* const kGroupLabels = "//*[contains(@class, 'change-group')]/h3/*[@class='change-label']";

// The overview row of the test case `name` on a context page.
std::string overviewRow(const std::string& name) {
  // Finds the row by the text of the link in its heading cell. The name is quoted as it is and
  // must not hold an apostrophe. For namesakes the path selects several rows.
  return "//table[contains(@class, 'testcase-table')]/tbody/tr[th/a='" + name + "']";
}

TEST(StylesheetHistory, ContextGroupsWhatChangedSinceThePreviousRun) {
  // The sample history holds 20 runs, this one last; in the one before it
  // sd_stop_broken and flow_path passed, sd_start_ok failed, code_limits,
  // sd_timeout and sd_parallel did not pass, never_ran was not there, and
  // old_gone was, which this report no longer holds.
  const std::string history = readFile(kHistoryDir + "context_mixed.history.xml");
  // One list for each group, in the order of HistoryWords::groups: new failures, fixed, still
  // failing, new, gone.
  const std::vector<std::vector<std::string>> members = {
      {"sd_stop_broken", "flow_path"}, {"sd_start_ok"}, {"code_limits", "sd_timeout", "sd_parallel"}, {"never_ran"}, {"old_gone"},
  };
  for (const HistoryWords& words : kHistoryWords) {
    SCOPED_TRACE(words.sheet);
    Page page = mixedContext(words.sheet, history);
    EXPECT_EQ(0, page.run().exitCode);
    // With the history file in place there is no missing file to warn of, so here the error output
    // has to be empty.
    EXPECT_EQ("", page.run().standardError);
    ASSERT_TRUE(page.parsed());
    // Above the summary, with the time of the previous run.
    EXPECT_EQ("1", page.value(std::string("count(") + kChanges + "[following-sibling::section[contains(@class, 'summary')]])"));
    EXPECT_EQ(filled(words.since, "Monday, March 3, 2025 at 9:00:00 AM"), page.value(std::string("normalize-space(") + kChanges + "/h2)"));
    // The heading shows the time as the report wrote it, while the datetime attribute has the
    // machine-readable form of the same run.
    EXPECT_EQ("2025-03-03T09:00:00Z", page.value(std::string("string(") + kChanges + "/h2/time/@datetime)"));
    EXPECT_EQ(words.groups, page.all(kGroupLabels));
    const std::vector<std::string> groups = page.all("//*[contains(@class, 'change-group')]/h3/@id");
    // The loop uses g for groups, members and the labels, so the counts have to agree first.
    ASSERT_EQ(members.size(), groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
      SCOPED_TRACE(words.groups[g]);
      // The list is reached through the id of its heading, which checks at the same time that the
      // two are connected for a screen reader.
      const std::string list = "//ul[@aria-labelledby='" + groups[g] + "']";
      // The union covers both kinds of entry: test cases of this report are links, and a gone one
      // is plain text. The nodes come in page order, so the order inside the group is checked too.
      EXPECT_EQ(members[g], page.all(list + "/li/a | " + list + "/li/span[@class='gone-name']"));
      // The last group is the gone test cases. This report has no page for them, so the other
      // branch expects no link.
      if (g + 1 < groups.size()) {
        std::vector<std::string> pages;
        for (const std::string& name : members[g]) pages.push_back(name + ".html");
        EXPECT_EQ(pages, page.all(list + "/li/a/@href"));
      } else {
        EXPECT_EQ("0", page.value("count(" + list + "//a)"));
      }
    }
    // A new test case comes with its verdict.
    EXPECT_EQ(std::string("⚠ ") + languageOf(words.sheet).error,
              page.value("normalize-space(//ul[@aria-labelledby='changes-new']/li/*[contains(@class, 'badge')])"));
    EXPECT_EQ("0", page.value("count(//*[@class='no-change'] | //*[@class='no-earlier'])"));

    const std::vector<std::string> ids = page.all("//@id");
    // The groups add headings with ids of their own, so uniqueness is checked again on a page that
    // has a history.
    EXPECT_EQ(ids.size(), std::set<std::string>(ids.begin(), ids.end()).size());
  }
}

TEST(StylesheetHistory, NothingToCompareWithSaysSo) {
  const std::string history = readFile(kHistoryDir + "context_mixed.history.xml");
  const std::string onlyThisRun = replaced(readFile(kHistoryDir + "context_mixed.restart.xml"),
                                           " restart=\"unreadable\" keptAs=\"MotorTests.xml.unreadable\"", "");
  const struct {
    const char* what;
    std::string history;  // empty: none
  } cases[] = {
      {"no history", ""},
      {"a history that holds only this run", onlyThisRun},
      {"a history of a later format", replaced(history, "format=\"1\"", "format=\"3\"")},
      {"the history of a test case report", replaced(history, "kind=\"rk_testcontext\"", "kind=\"rk_testcase\"")},
      {"a file that is no history", "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcontext\"/>\n"},
  };
  for (const HistoryWords& words : kHistoryWords) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(words.sheet) + ", " + c.what);
      Page page = mixedContext(words.sheet, c.history);
      ASSERT_TRUE(page.parsed());
      EXPECT_EQ(words.sinceNone, page.value(std::string("normalize-space(") + kChanges + "/h2)"));
      EXPECT_EQ(words.noEarlier, page.value("normalize-space(//*[@class='no-earlier'])"));
      EXPECT_EQ("0", page.value("count(//*[contains(@class, 'change-group')] | //ol[@class='runs'] | //*[@class='restart-note'])"));
      EXPECT_EQ("7", page.value("count(//table[contains(@class, 'testcase-table')]/thead/tr/th)"));
    }
  }
}

// Combines four reasons with a kept and a lost old file in each language, which makes 40 pages,
// all derived from one sample by editing two attributes.
TEST(StylesheetHistory, AHistoryBegunAnewSaysWhyAndWhereTheOldOneIs) {
  const std::string restart = readFile(kHistoryDir + "context_mixed.restart.xml");
  // The index into this list is also the index into HistoryWords::restart.
  const char* const reasons[] = {"unreadable", "foreign", "newer", "inconsistent"};
  for (const HistoryWords& words : kHistoryWords) {
    for (std::size_t r = 0; r < std::size(reasons); ++r) {
      for (const bool kept : {true, false}) {
        SCOPED_TRACE(std::string(words.sheet) + ", " + reasons[r] + (kept ? ", kept" : ", not kept"));
        // The reason serves as the ending of the kept file, for example MotorTests.xml.foreign.
        const std::string keptAs = std::string("MotorTests.xml.") + reasons[r];
        std::string history = replaced(restart, "restart=\"unreadable\"", std::string("restart=\"") + reasons[r] + "\"");
        // When the file was not kept the attribute disappears altogether, and the page then has to
        // say so in place of the name.
        history = replaced(history, "keptAs=\"MotorTests.xml.unreadable\"", kept ? "keptAs=\"" + keptAs + "\"" : "");
        Page page = mixedContext(words.sheet, history);
        ASSERT_TRUE(page.parsed());
        EXPECT_EQ(words.noEarlier, page.value("normalize-space(//*[@class='no-earlier'])"));
        // The note consists of three sentences joined by spaces: the reason, what became of the
        // old file, and that the history starts again. The name is shown with its folder, as in
        // history/MotorTests.xml.foreign.
        EXPECT_EQ(std::string(words.restart[r]) + " " +
                      (kept ? filled(words.keptAs, "history/" + keptAs) : std::string(words.notKept)) + " " + words.startsAgain,
                  page.value("normalize-space(//*[@class='restart-note'])"));
        // The file name stands in a code element of its own; without a kept file that element is
        // absent and the string is empty.
        EXPECT_EQ(kept ? "history/" + keptAs : "", page.value("string(//*[@class='restart-note']/code)"));
      }
    }
  }
}

TEST(StylesheetHistory, StripShowsTheRecentVerdictsOldestFirst) {
  // sd_timeout passed in runs 1 to 15, failed in 16, was not part of run 17,
  // and ended in an error in 18 (whose report had no time), 19 and now.
  std::vector<std::string> symbols(15, "✓");
  // Adds runs 16 to 20 to the 15 passes: failed, absent, and three errors. That makes 20 marks,
  // the last for this run.
  for (const char* symbol : {"✗", "·", "!", "!", "!"}) symbols.push_back(symbol);
  for (const HistoryWords& words : kHistoryWords) {
    SCOPED_TRACE(words.sheet);
    const Language& language = languageOf(words.sheet);
    Page page = mixedContext(words.sheet, readFile(kHistoryDir + "context_mixed.history.xml"));
    ASSERT_TRUE(page.parsed());
    const std::string strip = overviewRow("sd_timeout") + "//ol[@class='runs']";
    EXPECT_EQ(filled(words.runsLabel, "20"), page.value("string(" + strip + "/@aria-label)"));
    // Each mark has two forms: a symbol hidden from screen readers, and a spoken text in an
    // element of class vh that gives the run and its verdict.
    EXPECT_EQ(symbols, page.all(strip + "/li/*[@aria-hidden='true']"));
    const std::vector<std::string> spoken = page.all(strip + "/li/*[@class='vh']");
    // The checks below reach up to index 19, so the size is asserted first.
    ASSERT_EQ(20u, spoken.size());
    EXPECT_EQ(filled(words.mark, "Thursday, February 13, 2025 at 9:00:00 AM", language.passed), spoken[0]);
    EXPECT_EQ(filled(words.mark, "Friday, February 28, 2025 at 9:00:00 AM", language.failed), spoken[15]);
    EXPECT_EQ(filled(words.mark, "Saturday, March 1, 2025 at 9:00:00 AM", words.absent), spoken[16]);
    // Index 17 is run 18. Its report had no time of its own, so the mark falls back to the time at
    // which the run was recorded.
    EXPECT_EQ(filled(words.mark, "2025-03-02T09:00:00Z", language.error), spoken[17]);
    // The last mark says "this run" in place of a time.
    EXPECT_EQ(filled(words.mark, words.thisRun, language.error), spoken[19]);
    EXPECT_EQ("run st-ERROR run-this", page.value("string(" + strip + "/li[20]/@class)"));
    // li[17] is run 17, the same mark as spoken[16] above, since XPath starts at 1. An absent run
    // has no st- class because it has no verdict.
    EXPECT_EQ("run run-absent", page.value("string(" + strip + "/li[17]/@class)"));
    // Every overview row has its strip, in a column of its own.
    EXPECT_EQ("8", page.value("count(//table[contains(@class, 'testcase-table')]/tbody/tr/td/div/ol[@class='runs'])"));
    EXPECT_EQ("8", page.value("count(//table[contains(@class, 'testcase-table')]/thead/tr/th)"));
  }
}

TEST(StylesheetHistory, FailingSinceAndUnstableFollowTheRecentVerdicts) {
  // Both histories live for the whole test, as the table below keeps pointers to them.
  const std::string history = readFile(kHistoryDir + "context_mixed.history.xml");
  // The same history when quallo could not add this run: its last run is an
  // earlier one, so all 20 runs came before this one.
  const std::string notUpdated = replaced(history, "reportTime=\"Tuesday, March 4, 2025 at 9:41:07 AM\"",
                                          "reportTime=\"Tuesday, March 4, 2025 at 8:00:00 AM\"");
  const struct {
    const char* what;
    const std::string* history;
    const char* testCase;
    // A null pointer and an empty string mean different things here, so the loop below has to test
    // for null before it looks at the first character.
    const char* since;  // the time of the first failing run, empty: a new failure, null: not failing
    // For sd_timeout, run 17 without it ends the row of failures, so runs 18, 19 and 20 count and
    // the number is 3. With the history that lacks this run, sd_parallel reaches 21: all 20
    // recorded runs and this one.
    const char* runs;
    // For sd_timeout the last ten runs hold one change from passed to failing, in run 16, which is
    // below the three that the rule asks for.
    bool unstable;
  } cases[] = {
      // Runs 11 to 20: P F P F P P P P P F, five changes.
      {"updated", &history, "sd_stop_broken", "", "", true},
      {"updated", &history, "code_limits", "Thursday, February 27, 2025 at 9:00:00 AM", "6", false},
      {"updated", &history, "never_ran", "", "", false},
      // A run it was not part of ends the failing runs, and counts as no change.
      {"updated", &history, "sd_timeout", "2025-03-02T09:00:00Z", "3", false},
      {"updated", &history, "sd_parallel", "Thursday, February 13, 2025 at 9:00:00 AM", "20", false},
      {"updated", &history, "flow_path", "", "", false},
      // Two changes at the end, or three whose first is run 11: the last ten runs count.
      {"updated", &history, "sd_start_ok", nullptr, "", false},
      {"updated", &history, "prüfe_größe", nullptr, "", true},
      {"not updated", &notUpdated, "sd_stop_broken", "Tuesday, March 4, 2025 at 8:00:00 AM", "2", true},
      {"not updated", &notUpdated, "sd_parallel", "Thursday, February 13, 2025 at 9:00:00 AM", "21", false},
      {"not updated", &notUpdated, "never_ran", "Tuesday, March 4, 2025 at 8:00:00 AM", "2", false},
  };
  for (const HistoryWords& words : kHistoryWords) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(words.sheet) + ", " + c.what + ": " + c.testCase);
      Page page = mixedContext(words.sheet, *c.history);
      ASSERT_TRUE(page.parsed());
      const std::string row = overviewRow(c.testCase);
      // Without this check a misspelt name would find no row, and the cases that expect empty
      // strings would pass.
      ASSERT_EQ("1", page.value("count(" + row + ")"));
      // The strip stays at 20 marks even where 21 runs are known: the oldest one drops out,
      // although it still counts in the number of failing runs.
      EXPECT_EQ("20", page.value("count(" + row + "//ol[@class='runs']/li)"));
      const std::string since = "normalize-space(" + row + "//*[@class='failing-since'])";
      if (c.since == nullptr) {
        EXPECT_EQ("", page.value(since));
      } else if (*c.since == '\0') {
        // A test case that failed now but not in the run before gets the words for a new failure,
        // without a time or a count.
        EXPECT_EQ(words.newFailure, page.value(since));
      } else {
        EXPECT_EQ(filled(words.failingSince, c.since, c.runs), page.value(since));
        // The time also has to stand in a time element with a datetime attribute, which the text
        // comparison above cannot see.
        EXPECT_EQ("1", page.value("count(" + row + "//*[@class='failing-since']/time[@datetime])"));
      }
      EXPECT_EQ(c.unstable ? words.unstable : "", page.value("string(" + row + "//*[@class='unstable-word'])"));
      if (c.unstable) {
        EXPECT_EQ(words.unstableRule, page.value("string(" + row + "//*[@class='unstable']/@title)"));
      }
    }
  }
}

TEST(StylesheetHistory, AHistoryWithoutThisRunComparesWithItsLastRun) {
  // Its last run had the verdicts of this one: nothing changed, and the test
  // cases that did not pass are still failing.
  const std::string notUpdated = replaced(readFile(kHistoryDir + "context_mixed.history.xml"),
                                          "reportTime=\"Tuesday, March 4, 2025 at 9:41:07 AM\"", "reportTime=\"\"");
  // The emptied reportTime no longer equals the time of this report, so the page takes the last
  // recorded run for the previous one and not for this one.
  for (const HistoryWords& words : kHistoryWords) {
    SCOPED_TRACE(words.sheet);
    Page page = mixedContext(words.sheet, notUpdated);
    ASSERT_TRUE(page.parsed());
    // With no report time to show, the heading falls back to the recorded time of that run.
    EXPECT_EQ(filled(words.since, "2025-03-04T09:41:07Z"), page.value(std::string("normalize-space(") + kChanges + "/h2)"));
    // Two of the eight test cases passed. In the Chinese, Korean patterns the total comes first,
    // so this also tests the order of filling.
    EXPECT_EQ(filled(words.noChange, "2", "8"), page.value("normalize-space(//*[@class='no-change'])"));
    // A list of one element has no comma, so it needs no extra parentheses inside the macro.
    EXPECT_EQ(std::vector<std::string>{words.groups[2]}, page.all(kGroupLabels));
    // "Still failing" takes in failed, error and undefined verdicts alike, listed in report order.
    EXPECT_EQ((std::vector<std::string>{"sd_stop_broken", "code_limits", "never_ran", "sd_timeout", "sd_parallel", "flow_path"}),
              page.all("//ul[@aria-labelledby='changes-still-failing']/li/a"));
    // The strip starts with the second run: 19 earlier ones and this one.
    EXPECT_EQ(filled(words.mark, "Friday, February 14, 2025 at 9:00:00 AM", languageOf(words.sheet).undefined),
              page.value("string(" + overviewRow("sd_parallel") + "//ol/li[1]/*[@class='vh'])"));
  }
}

TEST(StylesheetHistory, TestCasePageNamesTheFirstFailureOfThePreviousRun) {
  // Run 3, the previous one, failed first at Motor.cpp, line 80, "stop()";
  // this run fails first at Brake.cpp, line 112.
  const std::string history = readFile(kHistoryDir + "testcase_sd_failed.history.xml");
  // The recorded time of run 3 serves as the marker for replacedAfter, so the edits below reach
  // that run and leave earlier ones alone.
  const std::string previous = "2025-03-03T08:00:00Z";
  const std::string previousFailure = "<FirstFailure file=\"Motor.cpp\" line=\"80\" message=\"stop()\"/>";
  // Written as it has to stand in an XML attribute, with escaped quotes and ampersands. On the
  // page the parser gives the message back in plain characters.
  const std::string sameAsNow =
      "<FirstFailure file=\"Brake.cpp\" line=\"112\" message=\"evBrakeEngaged(force &lt; &quot;max&quot; &amp;&amp; ok)\"/>";
  const struct {
    const char* what;
    std::string history;
    // Packed as message|file|line; the message must not contain a "|" itself, because the test
    // splits at the first one.
    std::string note;  // the previous first failure: message, file and line; empty: no note
    const char* since;  // empty: a new failure
    const char* runs;
  } cases[] = {
      {"another assertion", history, "stop()|Motor.cpp|80", "2025年3月2日日曜日 8:00:00", "3"},
      {"the same assertion", replacedAfter(history, previous, previousFailure, sameAsNow), "", "2025年3月2日日曜日 8:00:00", "3"},
      {"the same place, another line", replacedAfter(history, previous, previousFailure, replaced(sameAsNow, "112", "113")),
       "evBrakeEngaged(force < \"max\" && ok)|Brake.cpp|113", "2025年3月2日日曜日 8:00:00", "3"},
      {"passed before", replacedAfter(replacedAfter(history, previous, "status=\"FAILED\"", "status=\"PASSED\""), previous, previousFailure, ""),
       "", "", ""},
  };
  for (const HistoryWords& words : kHistoryWords) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(words.sheet) + ", " + c.what);
      Page page = pageWithHistory(words.sheet, "testcase_sd_failed.xml", "sd_stop_broken", c.history);
      EXPECT_EQ("", page.run().standardError);
      ASSERT_TRUE(page.parsed());
      EXPECT_EQ(filled(words.since, "2025年3月3日月曜日 8:00:00"), page.value(std::string("normalize-space(") + kChanges + "/h2)"));
      // Three recorded runs before this one and this one make four marks.
      EXPECT_EQ(filled(words.runsLabel, "4"), page.value("string(//ol[@class='runs']/@aria-label)"));
      EXPECT_EQ("4", page.value("count(//ol[@class='runs']/li)"));
      // The failures began with run 2, so runs 2, 3 and 4 give the number 3. When the previous run
      // is edited to a pass, the same place shows the words for a new failure.
      EXPECT_EQ(*c.since ? filled(words.failingSince, c.since, c.runs) : std::string(words.newFailure),
                page.value("normalize-space(//*[@class='failing-since'])"));
      const std::string note = "normalize-space(//*[@class='previous-failure'])";
      // The note is expected only if the earlier first failure differs from the present one; a
      // different line number alone is enough.
      if (c.note.empty()) {
        EXPECT_EQ("", page.value(note));
      } else {
        const std::string message = c.note.substr(0, c.note.find('|'));
        // Keeps the rest after the first bar, for example "Motor.cpp|80", which the expectation
        // splits once more into file and line.
        const std::string place = c.note.substr(c.note.find('|') + 1);
        EXPECT_EQ(std::string(words.previousFailure) + " " + message + " — " +
                      filled(words.atLine, place.substr(0, place.find('|')), place.substr(place.find('|') + 1)),
                  page.value(note));
      }
    }
  }
}

TEST(StylesheetHistory, NamesakesPairWithTheirEntriesInOrder) {
  // Two test cases of one full name: in each run the first entry of the
  // name is the first test case's, the second the second's.
  const std::string entry = "<TestCase fullname=\"Drive::Twins.twin\" status=\"";
  const std::string history =
      "<?xml version=\"1.0\"?>\n<ReportHistory format=\"1\" kind=\"rk_testcontext\" fullname=\"Drive::Twins\">\n"
      "<Run time=\"2025-03-02T09:00:00Z\" reportTime=\"one\">" + entry + "PASSED\"/>" + entry + "FAILED\"/></Run>\n"
      "<Run time=\"2025-03-03T09:00:00Z\" reportTime=\"two\">" + entry + "FAILED\"/>" + entry + "PASSED\"/></Run>\n"
      "<Run time=\"2025-03-04T09:41:07Z\" reportTime=\"Tuesday, March 4, 2025 at 9:41:07 AM\">" + entry +
      "PASSED\" page=\"twin.html\"/>" + entry + "PASSED\" page=\"twin.html\"/></Run>\n</ReportHistory>\n";
  Page page = pageWithHistory("TestResult2ENU.xslt", "context_duplicate_names.xml", "Twins", history);
  EXPECT_EQ("", page.run().standardError);
  ASSERT_TRUE(page.parsed());
  const std::string strips = "//table[contains(@class, 'testcase-table')]/tbody/tr";
  EXPECT_EQ((std::vector<std::string>{"✓", "✗", "✓"}), page.all(strips + "[1]//ol/li/*[@aria-hidden='true']"));
  EXPECT_EQ((std::vector<std::string>{"✗", "✓", "✓"}), page.all(strips + "[2]//ol/li/*[@aria-hidden='true']"));
  EXPECT_EQ(std::vector<std::string>{"Fixed"}, page.all(kGroupLabels));
  EXPECT_EQ(std::vector<std::string>{"twin"}, page.all("//ul[@aria-labelledby='changes-fixed']/li/a"));
}

// ====================================== where the run left its model

// The words of the model's part of the pages in each page language, and
// what the pages of context_models.xml say with its history.
struct ModelWords {
  const char* sheet;
  const char* heading;  // of the panel
  const char* refused;  // the mark of the refused row
  const char* types[4];  // SD, statechart, flowchart and code tests
  const char* notVerified;
  // Under the test cases of context_models.xml.
  const char* startStop;  // the sentence of startStop and startStopTwice
  const char* startStopTwice;
  const char* overloadTrip;
  const char* rampUp;
  // Beside them among the test cases still failing.
  const char* overloadTripMoved;
  const char* rampUpMoved;
  // On the page of testcase_sd_failed.xml with testcase_sd_failed.rejected.xml.
  const char* testCaseMoved;
};

const ModelWords kModelWords[] = {
    {"TestResult2ENU.xslt", "Where the run left the model", "Refused by the model",
     {"SD test", "Statechart test", "Flowchart test", "Code test"}, "Passed, not verified (no model file)",
     "startStop (assertion 3), startStopTwice (assertion 4) — Left the model: logged step 5 “Stop requested” where "
     "the model allowed step 4 “Speed reached” (loop speedSteps).",
     "Left the model at the same point as startStop.",
     "Left the model at assertion 2: logged “power is cut” where the model allowed transition evOverload (from state "
     "Heating); 1 later assertion not checked.",
     "The run ended before the model did, the progress below 100 %: the model still expected step 2 “Ramp started” or "
     "step 3 (opt boost).",
     "now leaves the model at assertion 2, “power is cut”, state Heating; in the previous run at assertion 1, "
     "“running”, state Idle",
     "now leaves the model at the end of the run (progress below 100 %); in the previous run it stayed in the model",
     "The run now leaves the model at assertion 2, step 3 “evBrakeEngaged(force < \"max\" && ok)”; in the previous "
     "run it left it at assertion 1, step 1 “stop()”."},
    {"TestResult2CHS.xslt", "运行偏离模型之处", "被模型拒绝", {"顺序图测试", "状态图测试", "流程图测试", "代码测试"},
     "通过，未验证（无模型文件）",
     "startStop（第 3 个断言）、startStopTwice（第 4 个断言）——偏离模型：记录了步骤 5“Stop requested”，而模型允许的是"
     "步骤 4“Speed reached”（loop speedSteps）。",
     "与 startStop 在同一处偏离模型。",
     "在第 2 个断言处偏离模型：记录了“power is cut”，而模型允许的是迁移 evOverload（起点为状态 Heating）；其后 1 个断言"
     "未检查。",
     "运行在模型结束之前结束，进度低于 100%：模型仍在等待步骤 2“Ramp started”或步骤 3（opt boost）。",
     "现在偏离模型之处为第 2 个断言，“power is cut”，状态 Heating；上次运行时为第 1 个断言，“running”，状态 Idle",
     "现在偏离模型之处为运行结束处（进度低于 100%）；上次运行时没有偏离模型",
     "运行偏离模型之处已改变：现在为第 2 个断言，步骤 3“evBrakeEngaged(force < \"max\" && ok)”；上次运行时为第 1 个"
     "断言，步骤 1“stop()”。"},
    {"TestResult2CHT.xslt", "執行偏離模型之處", "被模型拒絕", {"循序圖測試", "狀態圖測試", "流程圖測試", "程式碼測試"},
     "通過，未驗證（無模型檔案）",
     "startStop（第 3 個斷言）、startStopTwice（第 4 個斷言）——偏離模型：記錄了步驟 5「Stop requested」，而模型允許的是"
     "步驟 4「Speed reached」（loop speedSteps）。",
     "與 startStop 在同一處偏離模型。",
     "在第 2 個斷言處偏離模型：記錄了「power is cut」，而模型允許的是轉換 evOverload（起點為狀態 Heating）；其後 1 個斷言"
     "未檢查。",
     "執行在模型結束之前結束，進度低於 100%：模型仍在等待步驟 2「Ramp started」或步驟 3（opt boost）。",
     "現在偏離模型之處為第 2 個斷言，「power is cut」，狀態 Heating；上次執行時為第 1 個斷言，「running」，狀態 Idle",
     "現在偏離模型之處為執行結束處（進度低於 100%）；上次執行時沒有偏離模型",
     "執行偏離模型之處已改變：現在為第 2 個斷言，步驟 3「evBrakeEngaged(force < \"max\" && ok)」；上次執行時為第 1 個"
     "斷言，步驟 1「stop()」。"},
    {"TestResult2KOR.xslt", "실행이 모델을 벗어난 곳", "모델이 거부함",
     {"시퀀스 다이어그램 테스트", "상태 차트 테스트", "순서도 테스트", "코드 테스트"}, "통과, 검증되지 않음(모델 파일 없음)",
     "startStop (어설션 3), startStopTwice (어설션 4) — 모델을 벗어남: 기록된 것은 단계 5 “Stop requested”, 모델이 허용한 "
     "것은 단계 4 “Speed reached” (loop speedSteps).",
     "startStop과(와) 같은 지점에서 모델을 벗어났습니다.",
     "어설션 2에서 모델을 벗어남: 기록된 것은 “power is cut”, 모델이 허용한 것은 전이 evOverload (상태 Heating에서); 이후 "
     "어설션 1개는 검사되지 않음.",
     "모델보다 실행이 먼저 끝남, 진행률 100% 미만: 모델이 아직 기다리던 것은 단계 2 “Ramp started” 또는 단계 3 (opt boost).",
     "모델을 벗어난 지점: 지금은 어설션 2, “power is cut”, 상태 Heating; 이전 실행에서는 어설션 1, “running”, 상태 Idle",
     "모델을 벗어난 지점: 지금은 실행의 끝(진행률 100% 미만); 이전 실행에서는 모델 안에 머묾",
     "실행이 모델을 벗어나는 지점이 바뀌었습니다: 지금은 어설션 2, 단계 3 “evBrakeEngaged(force < \"max\" && ok)”, 이전 "
     "실행에서는 어설션 1, 단계 1 “stop()”."},
    {"TestResult2JPN.xslt", "実行がモデルから外れた箇所", "モデルが拒否",
     {"シーケンス図テスト", "ステートチャートテスト", "フローチャートテスト", "コードテスト"}, "合格、未検証（モデルファイルなし）",
     "startStop（アサーション 3）、startStopTwice（アサーション 4） — モデルから外れました：記録されたのはステップ 5「Stop "
     "requested」、モデルが許可していたのはステップ 4「Speed reached」（loop speedSteps）。",
     "startStop と同じ箇所でモデルから外れました。",
     "アサーション 2 でモデルから外れました：記録されたのは「power is cut」、モデルが許可していたのは遷移 evOverload（状態 "
     "Heating から）。後続のアサーション 1 件は未検査。",
     "モデルより先に実行が終了しました（進捗 100% 未満）：モデルがまだ待っていたのはステップ 2「Ramp started」またはステップ "
     "3（opt boost）。",
     "モデルから外れた箇所：今回はアサーション 2、「power is cut」、状態 Heating、前回の実行ではアサーション 1、「running」、"
     "状態 Idle",
     "モデルから外れた箇所：今回は実行の終わり（進捗 100% 未満）、前回の実行ではモデル内にとどまっていた",
     "実行がモデルから外れる箇所が変わりました：今回はアサーション 2、ステップ 3「evBrakeEngaged(force < \"max\" && ok)」、"
     "前回の実行ではアサーション 1、ステップ 1「stop()」。"},
};

enum ModelType { kSD, kStatechart, kFlowchart, kCode };

// English words of the model's part of the page; a page in another
// language shows none of them (the report's own values hold none).
const std::regex kEnglishModelWords(
    R"(\b(model|step|steps|allowed|assertion|assertions|state|transition|round|checked|expected|accepted|nothing|later|run|verified|test|Passed)\b)");

Page modelsContext(const std::string& sheet, const std::string& history) {
  return pageWithHistory(sheet, "context_models.xml", "MotorModels", history);
}

// The text of the part of a context page at `path` under the test case `id`.
std::string inSection(const Page& page, const std::string& id, const std::string& path) {
  return page.value("normalize-space(//details[@id='" + id + "']" + path + ")");
}

const char* const kPanel = "//*[@id='left-model']";

TEST(StylesheetLeftModel, TestCasePagePanelSaysWhatCameAndWhatTheModelAllowed) {
  const struct {
    const char* history;  // in histories/, of `report`
    const char* report;
    const char* base;
    ModelType type;
    const char* message;  // of the assertion that came; empty: none came
    std::vector<std::string> allowed;  // a text each allowed entry shows
    std::vector<std::string> actions;  // a chart's: the actions that hold them
    std::vector<std::string> fragments;
    const char* at;         // where a chart's walk stood
    const char* refused;    // the id of the refused row; empty: none
    const char* more;       // allowed beyond those listed
    const char* unchecked;  // later assertions not checked
  } cases[] = {
      {"testcase_sd_failed.rejected.xml", "testcase_sd_failed.xml", "sd_stop_broken", kSD,
       "evBrakeEngaged(force < \"max\" && ok)", {"evDecelerate()", "evStopped()", "6"}, {},
       {"alt stopMode", "loop rampDown"}, "", "a2", "3", "4"},
      {"testcase_sd_failed.unfinished.xml", "testcase_sd_failed.xml", "sd_stop_broken", kSD, "", {"evStopped()"}, {},
       {"opt coolDown"}, "", "", "", ""},
      {"testcase_sd_failed.short.xml", "testcase_sd_failed.xml", "sd_stop_broken", kSD, "", {}, {}, {}, "", "", "", ""},
      {"testcase_chart_failed.unreachable.xml", "testcase_chart_failed.xml", "overloadTrip", kStatechart, "power is cut",
       {"evOverload", "Cooling"},
       {"motor.injectCurrent(12.5);KVT_ASSERT_TRUE(\"overloaddetected\",controller.overloadDetected());",
        "KVT_ASSERT_TRUE(\"fanon\",fan.isOn());"},
       {}, "Heating", "a2", "", "1"},
      {"testcase_chart_failed.no-termination.xml", "testcase_chart_failed.xml", "overloadTrip", kFlowchart, "", {}, {},
       {}, "Braking", "", "", ""},
  };
  for (const ModelWords& words : kModelWords) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(words.sheet) + ", " + c.history);
      const Page page = pageWithHistory(words.sheet, c.report, c.base, readFile(kHistoryDir + c.history));
      EXPECT_EQ("", page.run().standardError);
      ASSERT_TRUE(page.parsed());
      // The panel comes first, before the assertion table.
      EXPECT_EQ("left-model", page.value("string(//main/*[1]/@id)"));
      EXPECT_EQ(words.heading, page.value(std::string("normalize-space(") + kPanel + "/h2)"));
      EXPECT_EQ(words.types[c.type], page.value("normalize-space(//h2[@class='testcase-heading']/span[@class='tag'])"));

      const std::string came = std::string(kPanel) + "//*[contains(@class, 'left-came')]";
      if (*c.message != '\0') {
        EXPECT_EQ(c.message, page.value("string(" + came + "//*[@class='left-message'])"));
      } else {
        EXPECT_EQ("0", page.value("count(" + came + ")"));
      }
      const std::vector<std::string> shown = page.all(std::string(kPanel) + "//ul[@class='left-options']/li[not(@class)]");
      ASSERT_EQ(c.allowed.size(), shown.size());
      for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_NE(std::string::npos, shown[i].find(c.allowed[i])) << shown[i];
      EXPECT_EQ(c.actions, page.all(std::string(kPanel) + "//code[@class='left-action']"));
      EXPECT_EQ(c.allowed.empty() ? "1" : "0", page.value(std::string("count(") + kPanel + "//*[@class='left-nothing'])"));
      const std::string more = page.value(std::string("normalize-space(") + kPanel + "//li[@class='left-more'])");
      EXPECT_EQ(*c.more != '\0', more.find(c.more) != std::string::npos && !more.empty()) << more;

      const std::vector<std::string> fragments = page.all(std::string(kPanel) + "//ol[@class='left-fragments']/li");
      ASSERT_EQ(c.fragments.size(), fragments.size());
      for (std::size_t i = 0; i < fragments.size(); ++i) EXPECT_EQ(0u, fragments[i].find(c.fragments[i])) << fragments[i];
      if (fragments.size() == 2) {  // the loop the run is in: its second round
        EXPECT_NE(std::string::npos, fragments[1].find('2')) << fragments[1];
      }
      EXPECT_NE(std::string::npos,
                page.value(std::string("string(") + kPanel + "//*[contains(@class, 'left-at')]//*[@class='left-element'])").find(c.at));

      // The refused row carries its mark in words, and the panel links to it.
      const std::string refused = "//table[contains(@class, 'assertions')]/tbody/tr[contains(concat(' ', @class, ' '), ' refused ')]";
      EXPECT_EQ(*c.refused != '\0' ? std::vector<std::string>{c.refused} : std::vector<std::string>{},
                page.all(refused + "/@id"));
      if (*c.refused != '\0') {
        EXPECT_EQ(words.refused, page.value("normalize-space(" + refused + "//*[@class='refused-mark'])"));
        EXPECT_EQ("1", page.value(std::string("count(") + kPanel + "//*[@class='left-reason']/a[@href='#" + c.refused + "'])"));
      }
      const std::string unchecked = page.value(std::string("normalize-space(") + kPanel + "//*[contains(@class, 'left-unreported')]/dd)");
      EXPECT_EQ(*c.unchecked != '\0', !unchecked.empty() && unchecked.find(c.unchecked) != std::string::npos) << unchecked;

      const std::vector<std::string> ids = page.all("//@id");
      for (const std::string& link : page.all("//a[starts-with(@href, '#')]/@href")) {
        EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), link.substr(1))) << link;
      }
      if (std::string(words.sheet) != "TestResult2ENU.xslt") {
        std::smatch english;
        const std::string panel = page.value(std::string("string(") + kPanel + ")");
        EXPECT_FALSE(std::regex_search(panel, english, kEnglishModelWords)) << english.str() << " in " << panel;
      }
    }
  }
}

// Without a history of this run, or with one of a run recorded before
// models were kept, the page has no panel and marks no row.
TEST(StylesheetLeftModel, APageWithoutTheRunsModelHasNoPanel) {
  const std::string rejected = readFile(kHistoryDir + "testcase_sd_failed.rejected.xml");
  const struct {
    const char* what;
    std::string history;
  } cases[] = {
      {"no history", ""},
      {"a history of format 1", readFile(kHistoryDir + "testcase_sd_failed.history.xml")},
      {"a history of an earlier run", replaced(rejected, "reportTime=\"2025&#x5E74;3&#x6708;4&#x65E5;", "reportTime=\"x")},
      {"a history of a later format", replaced(rejected, "format=\"2\"", "format=\"3\"")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Page page = pageWithHistory("TestResult2ENU.xslt", "testcase_sd_failed.xml", "sd_stop_broken", c.history);
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ("0", page.value("count(//*[@id='left-model'] | //tr[contains(@class, 'refused')] | //*[@class='left-moved'])"));
    EXPECT_EQ("SD test", page.value("normalize-space(//h2[@class='testcase-heading']/span[@class='tag'])"));
  }
}

TEST(StylesheetLeftModel, ContextSaysWhereEachTestCaseLeftItsModelOncePerPoint) {
  const std::string history = readFile(kHistoryDir + "context_models.history.xml");
  const std::string sentence = "//p[contains(@class, 'left-sentence')]";
  for (const ModelWords& words : kModelWords) {
    SCOPED_TRACE(words.sheet);
    const Page page = modelsContext(words.sheet, history);
    EXPECT_EQ("", page.run().standardError);
    ASSERT_TRUE(page.parsed());
    // startStop and startStopTwice left the sequence diagram at one point,
    // from other assertions in other rounds: one sentence names both, with
    // the assertion of each, and the second one's section points to it.
    EXPECT_EQ(words.startStop, inSection(page, "tc-startStop", sentence));
    EXPECT_EQ((std::vector<std::string>{"#tc-startStop", "#tc-startStopTwice"}),
              page.all("//details[@id='tc-startStop']//*[@class='left-group']/a/@href"));
    EXPECT_EQ(words.startStopTwice, inSection(page, "tc-startStopTwice", sentence + "[contains(@class, 'left-same')]"));
    EXPECT_EQ("#tc-startStop", inSection(page, "tc-startStopTwice", sentence + "/a/@href"));
    EXPECT_EQ(words.overloadTrip, inSection(page, "tc-overloadTrip", sentence));
    EXPECT_EQ(words.rampUp, inSection(page, "tc-rampUp", sentence));
    EXPECT_EQ("4", page.value("count(" + sentence + ")"));
    if (std::string(words.sheet) != "TestResult2ENU.xslt") {
      for (const std::string& text : page.all(sentence)) {
        std::smatch english;
        EXPECT_FALSE(std::regex_search(text, english, kEnglishModelWords)) << english.str() << " in " << text;
      }
    }
  }

  // Which differences part test cases, and which do not: the point is the
  // reason, what came, where the walk stood, what the model accepted last
  // and what it allowed.
  const std::string twice = "fullname=\"Drive::MotorModels.startStopTwice\" status=\"FAILED\"";
  const struct {
    const char* what;
    const char* from;  // in startStopTwice's entry of this run
    const char* to;
    bool grouped;
    const char* startStop;  // its sentence; empty: as in the table above
  } changes[] = {
      {"the same assertion, round and count", "assertion=\"4\" unreported=\"2\"", "assertion=\"3\" unreported=\"4\"", true, ""},
      {"another allowed step", "<Allowed token=\"4\"", "<Allowed token=\"7\"", false,
       "Left the model at assertion 3: logged step 5 “Stop requested” where the model allowed step 4 “Speed reached” "
       "(loop speedSteps, round 2); 4 later assertions not checked."},
      {"another step that came", "<Logged token=\"5\"", "<Logged token=\"6\"", false, ""},
      {"another statement that came", "&quot;no: 5&quot;)\"", "&quot;no: 6&quot;)\"", false, ""},
      {"another step accepted last", "<Accepted assertion=\"3\" token=\"3\"", "<Accepted assertion=\"3\" token=\"2\"", false, ""},
      {"another message logged with an allowed step", "message=\"Speed reached\"", "message=\"Speed up\"", true, ""},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    std::string changed = replacedAfter(history, twice, change.from, change.to);
    if (std::string(change.what).find("round") != std::string::npos) {
      changed = replacedAfter(changed, twice, "round=\"3\"", "round=\"2\"");
    }
    ASSERT_NE(history, changed);
    const Page page = modelsContext("TestResult2ENU.xslt", changed);
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ(change.grouped ? "1" : "0", page.value("count(//p[contains(@class, 'left-same')])"));
    if (change.grouped && std::string(change.what).find("round") != std::string::npos) {
      EXPECT_EQ("startStop, startStopTwice — Left the model at assertion 3: logged step 5 “Stop requested” where the "
                "model allowed step 4 “Speed reached” (loop speedSteps, round 2); 4 later assertions not checked.",
                inSection(page, "tc-startStop", sentence));
    }
    if (*change.startStop != '\0') {
      EXPECT_EQ(change.startStop, inSection(page, "tc-startStop", sentence));
    }
  }
}

TEST(StylesheetLeftModel, TheTypeSaysWhatTheModelIs) {
  const std::string history = readFile(kHistoryDir + "context_models.history.xml");
  // The same history recorded before models were kept.
  const std::string formatOne =
      std::regex_replace(replaced(history, "format=\"2\"", "format=\"1\""), std::regex(" model=\"[a-z]*\""), "");
  const std::vector<std::string> testCases = {"startStop", "overloadTrip", "limits", "doorCycle"};
  const struct {
    const char* what;
    const std::string* history;
    std::vector<ModelType> types;  // of testCases
  } cases[] = {
      {"the models of this run", &history, {kSD, kStatechart, kCode, kFlowchart}},
      {"no history: the report's test types", nullptr, {kSD, kCode, kCode, kCode}},
      {"a run of format 1: the report's test types", &formatOne, {kSD, kCode, kCode, kCode}},
  };
  for (const ModelWords& words : kModelWords) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(words.sheet) + ", " + c.what);
      const Page page = modelsContext(words.sheet, c.history != nullptr ? *c.history : "");
      ASSERT_TRUE(page.parsed());
      for (std::size_t i = 0; i < testCases.size(); ++i) {
        SCOPED_TRACE(testCases[i]);
        const std::string type = words.types[c.types[i]];
        // The Type column, and the tag in the test case's headline.
        EXPECT_EQ(type, page.value("normalize-space(" + overviewRow(testCases[i]) + "/td[" + (c.history != nullptr ? "3" : "2") + "])"));
        EXPECT_EQ(type, inSection(page, "tc-" + testCases[i], "/summary/span[@class='tag']"));
      }
    }
  }
}

TEST(StylesheetLeftModel, APassWithoutAModelFileIsNotShownAsAPlainPass) {
  const std::string history = readFile(kHistoryDir + "context_models.history.xml");
  for (const ModelWords& words : kModelWords) {
    SCOPED_TRACE(words.sheet);
    const Language& language = languageOf(words.sheet);
    const Page page = modelsContext(words.sheet, history);
    ASSERT_TRUE(page.parsed());
    // limits keeps its status, and says that no model verified it.
    const std::string limits = overviewRow("limits");
    EXPECT_EQ("st-PASSED not-verified", page.value("string(" + limits + "/@class)"));
    EXPECT_EQ(std::string("○ ") + words.notVerified, page.value("normalize-space(" + limits + "/td[1]/span)"));
    EXPECT_EQ("badge st-PASSED not-verified", page.value("string(" + limits + "/td[1]/span/@class)"));
    EXPECT_EQ("testcase st-PASSED not-verified", page.value("string(//details[@id='tc-limits']/@class)"));
    EXPECT_EQ(std::string("○ ") + words.notVerified, inSection(page, "tc-limits", "/summary/span[contains(@class, 'badge')]"));
    // doorCycle's flowchart verified its pass.
    EXPECT_EQ(std::string("✔ ") + language.passed, page.value("normalize-space(" + overviewRow("doorCycle") + "/td[1]/span)"));
    // Of the two passes one is not verified: the bar shows it apart, the
    // tile says so, and the verdict's detail too.
    std::vector<std::string> parts = page.all("//svg[@class='status-bar']/rect/@class");
    const std::vector<std::string> widths = page.all("//svg[@class='status-bar']/rect/@width");
    ASSERT_EQ(parts.size(), widths.size());
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i] += " " + widths[i];
    EXPECT_EQ((std::vector<std::string>{"st-PASSED 1", "st-PASSED not-verified 1", "st-FAILED 3", "st-ERROR 1"}), parts);
    EXPECT_EQ("2", page.value("normalize-space(//*[@id='count-PASSED']/*[@class='count-number'])"));
    EXPECT_NE(std::string::npos, page.value("string(//*[@id='count-PASSED']/*[@class='count-note'])").find('1'));
    // The verdict's detail says so after what it says without the history.
    const std::string detail = page.value("normalize-space(//*[@id='verdict']//*[@class='verdict-detail'])");
    const std::string plain = modelsContext(words.sheet, "").value("normalize-space(//*[@id='verdict']//*[@class='verdict-detail'])");
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(0u, detail.find(plain)) << detail;
    EXPECT_NE(std::string::npos, detail.find('1', plain.size())) << detail;
    if (std::string(words.sheet) != "TestResult2ENU.xslt") {
      std::smatch english;
      EXPECT_FALSE(std::regex_search(detail, english, kEnglishModelWords)) << english.str() << " in " << detail;
    }
  }

  // A test case page of a pass: verified where the history names a model,
  // not verified where it names none, in the verdict and the title.
  const std::string entry = "<TestCase fullname=\"Drive.v2::Motor::Suite.MotorTests.pr&#xFC;fe_gr&#xF6;&#xDF;e\" "
                            "status=\"PASSED\" assertions=\"2\" failed=\"0\" model=\"";
  for (const ModelWords& words : kModelWords) {
    for (const char* model : {"none", "code"}) {
      SCOPED_TRACE(std::string(words.sheet) + ", model " + model);
      const bool none = std::string(model) == "none";
      const std::string history =
          "<?xml version=\"1.0\"?>\n<ReportHistory format=\"2\" kind=\"rk_testcase\" "
          "fullname=\"Drive.v2::Motor::Suite.MotorTests.pr&#xFC;fe_gr&#xF6;&#xDF;e\">"
          "<Run time=\"2025-03-04T09:41:07Z\" reportTime=\"Tuesday, March 4, 2025 at 9:41:07 AM\">" +
          entry + model + "\"/></Run></ReportHistory>\n";
      const Page page = pageWithHistory(words.sheet, "testcase_code_passed.xml", "prüfe_größe", history);
      EXPECT_EQ("", page.run().standardError);
      ASSERT_TRUE(page.parsed());
      const std::string word = none ? words.notVerified : languageOf(words.sheet).passed;
      EXPECT_EQ(word, page.value("normalize-space(//*[@id='verdict']//*[contains(@class, 'verdict-word')])"));
      EXPECT_EQ(none ? "verdict st-PASSED not-verified" : "verdict st-PASSED", page.value("string(//*[@id='verdict']/@class)"));
      EXPECT_EQ(none ? "○" : "✔", page.value("normalize-space(//*[@id='verdict']/*[@class='verdict-symbol'])"));
      EXPECT_EQ(0u, page.value("string(//title)").find(word));
      EXPECT_EQ(words.types[kCode], page.value("normalize-space(//h2[@class='testcase-heading']/span[@class='tag'])"));
    }
  }

  // A test context that passed with a pass no model verified is no plain pass either.
  const std::string twin = "<TestCase fullname=\"Drive::Twins.twin\" status=\"PASSED\" assertions=\"1\" failed=\"0\" model=\"";
  const Page twins = pageWithHistory(
      "TestResult2ENU.xslt", "context_duplicate_names.xml", "Twins",
      "<?xml version=\"1.0\"?>\n<ReportHistory format=\"2\" kind=\"rk_testcontext\" fullname=\"Drive::Twins\">"
      "<Run time=\"2025-03-04T09:41:07Z\" reportTime=\"Tuesday, March 4, 2025 at 9:41:07 AM\">" +
          twin + "sd\" page=\"twin.html\"/>" + twin + "none\" page=\"twin.html\"/></Run></ReportHistory>\n");
  ASSERT_TRUE(twins.parsed());
  EXPECT_EQ("verdict st-PASSED not-verified", twins.value("string(//*[@id='verdict']/@class)"));
  EXPECT_EQ("Passed", twins.value("normalize-space(//*[@id='verdict']//*[contains(@class, 'verdict-word')])"));
  EXPECT_EQ("2 of 2 test cases passed, 1 of them not verified (no model file)",
            twins.value("normalize-space(//*[@id='verdict']//*[@class='verdict-detail'])"));
  EXPECT_EQ((std::vector<std::string>{"st-PASSED", "st-PASSED not-verified"}),
            twins.all("//table[contains(@class, 'testcase-table')]/tbody/tr/@class"));
}

TEST(StylesheetLeftModel, SinceThePreviousRunSaysWhereTheModelIsLeftNow) {
  const std::string history = readFile(kHistoryDir + "context_models.history.xml");
  // The previous run recorded before models were kept: nothing to compare.
  std::string formatOne = history;
  const std::string::size_type thisRun = formatOne.find("<Run time=\"2025-03-05");
  formatOne = std::regex_replace(formatOne.substr(0, thisRun), std::regex(" model=\"[a-z]*\""), "") + formatOne.substr(thisRun);
  const std::string stillFailing = "//ul[@aria-labelledby='changes-still-failing']/li";
  for (const ModelWords& words : kModelWords) {
    SCOPED_TRACE(words.sheet);
    const Page page = modelsContext(words.sheet, history);
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ((std::vector<std::string>{"startStop", "rampUp", "overloadTrip"}), page.all(stillFailing + "/a"));
    // overloadTrip's statechart was left elsewhere, rampUp's diagram was not
    // left at all; startStop left its diagram where it did before.
    EXPECT_EQ(words.overloadTripMoved, page.value("normalize-space(" + stillFailing + "[a='overloadTrip']/*[@class='left-moved'])"));
    EXPECT_EQ(words.rampUpMoved, page.value("normalize-space(" + stillFailing + "[a='rampUp']/*[@class='left-moved'])"));
    EXPECT_EQ("2", page.value("count(//*[@class='left-moved'])"));

    const Page before = modelsContext(words.sheet, formatOne);
    ASSERT_TRUE(before.parsed());
    EXPECT_EQ("3", before.value("count(" + stillFailing + ")"));
    EXPECT_EQ("0", before.value("count(//*[@class='left-moved'])"));

    // A test case page says it beside its previous first failure.
    const Page testCase = pageWithHistory(words.sheet, "testcase_sd_failed.xml", "sd_stop_broken",
                                          readFile(kHistoryDir + "testcase_sd_failed.rejected.xml"));
    ASSERT_TRUE(testCase.parsed());
    EXPECT_EQ(words.testCaseMoved, testCase.value("normalize-space(//section[contains(@class, 'changes')]/p[@class='left-moved'])"));
  }
}

// ============================================================ JUnit

// What the rules that JUnit consumers hold a file to (junit_rules.xsd beside
// this file) find wrong with `text`, a line each; empty when it keeps them.
std::string junitRuleBreaches(const std::string& text) {
  struct Schema {
    Schema() {
      const std::string path = std::string(QUALLO_SOURCE_DIR) + "/tests/stylesheets/junit_rules.xsd";
      xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(path.c_str());
      schema = xmlSchemaParse(parser);
      xmlSchemaFreeParserCtxt(parser);
    }
    ~Schema() { xmlSchemaFree(schema); }
    xmlSchema* schema = nullptr;
  };
  static const Schema rules;
  if (rules.schema == nullptr) return "junit_rules.xsd is no schema";
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                    XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET),
      xmlFreeDoc);
  if (!doc) return "not well-formed";
  std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxt*)> validation(
      xmlSchemaNewValidCtxt(rules.schema), xmlSchemaFreeValidCtxt);
  std::string breaches;
  xmlSchemaSetValidStructuredErrors(
      validation.get(),
      [](void* found, xmlError* error) {
        *static_cast<std::string*>(found) += "line " + std::to_string(error->line) + ": " + error->message;
      },
      &breaches);
  if (xmlSchemaValidateDoc(validation.get(), doc.get()) != 0 && breaches.empty()) breaches = "invalid";
  return breaches;
}

TEST(StylesheetJUnit, RulesRefuseWhatAConsumerDrops) {
  // `inside` stands in a testsuite of a testsuites element, unless the case
  // is a whole document (it begins with "<testsuites" or "<testsuite ").
  const struct {
    const char* what;
    const char* inside;
    bool kept;
  } cases[] = {
      {"the sheet's form",
       R"(<testsuites name="S" tests="2" failures="1" errors="0">)"
       R"(<testsuite name="S" tests="2" failures="1" errors="0" skipped="0" hostname="h">)"
       R"(<properties><property name="p" value=""/></properties><testcase classname="C" name="t"/>)"
       R"(<testcase classname="C" name="u"><failure type="FAILED" message="m">text</failure></testcase>)"
       "</testsuite></testsuites>",
       true},
      {"a suite of no test cases", "", true},
      {"a skip, output and nested suites",
       R"(<testcase name="t"><skipped message="m"/><system-out>out</system-out></testcase>)"
       R"(<testsuite name="T" tests="0" failures="0" errors="0"/><system-err/>)",
       true},
      {"a time in seconds",
       R"(<testsuites time="1,234.5"><testsuite name="S" tests="0" failures="0" errors="0" time="0.25"/></testsuites>)",
       true},
      {"a time with its unit",
       R"(<testsuites><testsuite name="S" tests="0" failures="0" errors="0" time="1.5s"/></testsuites>)", false},
      {"skipped on testsuites", R"(<testsuites skipped="0"/>)", false},
      {"disabled on testsuites", R"(<testsuites disabled="0"/>)", false},
      {"a testsuite alone", R"(<testsuite name="S" tests="0" failures="0" errors="0"/>)", false},
      {"assertions on a testcase", R"(<testcase name="t" assertions="2"/>)", false},
      {"status on a testcase", R"(<testcase name="t" status="run"/>)", false},
      {"a testcase without a name", "<testcase/>", false},
      {"properties of a testcase", R"(<testcase name="t"><properties/></testcase>)", false},
      {"a property without a value", R"(<properties><property name="p"/></properties>)", false},
      {"a suite without its errors", R"(<testsuites><testsuite name="S" tests="0" failures="0"/></testsuites>)", false},
      {"a suite without a name", R"(<testsuites><testsuite tests="0" failures="0" errors="0"/></testsuites>)", false},
      {"a count that is no number",
       R"(<testsuites><testsuite name="S" tests="NaN" failures="0" errors="0"/></testsuites>)", false},
      {"a testcase outside a suite", R"(<testsuites><testcase name="t"/></testsuites>)", false},
      {"an element inside a failure", R"(<testcase name="t"><failure><b/></failure></testcase>)", false},
      {"an element of its own", "<assertions/>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string inside = c.inside;
    const std::string document =
        inside.rfind("<testsuites", 0) == 0 || inside.rfind("<testsuite ", 0) == 0
            ? inside
            : R"(<testsuites><testsuite name="S" tests="1" failures="0" errors="0">)" + inside +
                  "</testsuite></testsuites>";
    const std::string breaches = junitRuleBreaches(document);
    EXPECT_EQ(c.kept, breaches.empty()) << breaches;
  }
}

TEST(StylesheetJUnit, MapsEveryVerdictToItsElement) {
  Page junit("TestResult2JUnit.xslt", "context_mixed.xml");
  ASSERT_TRUE(junit.parsed());
  EXPECT_EQ(0, junit.run().exitCode);
  EXPECT_EQ("", junitRuleBreaches(junit.text()));
  const std::string suite = "/testsuites/testsuite";
  EXPECT_EQ("1", junit.value("count(" + suite + ")"));
  EXPECT_EQ("Drive.v2::Motor::Suite.MotorTests", junit.value("string(" + suite + "/@name)"));
  for (const char* attribute : {"tests", "failures", "errors"}) {
    SCOPED_TRACE(attribute);
    EXPECT_EQ(junit.value("string(/testsuites/@" + std::string(attribute) + ")"),
              junit.value("string(" + suite + "/@" + attribute + ")"));
  }
  EXPECT_EQ("8", junit.value("string(" + suite + "/@tests)"));
  EXPECT_EQ("2", junit.value("string(" + suite + "/@failures)"));
  EXPECT_EQ("4", junit.value("string(" + suite + "/@errors)"));
  EXPECT_EQ("0", junit.value("string(" + suite + "/@skipped)"));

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
      {"sd_parallel", "error", "UNDEFINED", "0"},
      {"flow_path", "error", "ERROR", "2"},
  };
  ASSERT_EQ(std::size(cases), junit.all(suite + "/testcase").size());
  // A test case's number of assertions has no attribute of its own: it is a
  // property of the suite, one per test case in report order.
  const std::string assertions = suite + "/properties/property[starts-with(@name, 'testcase.')]";
  ASSERT_EQ(std::size(cases), junit.all(assertions).size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::string testcase = suite + "/testcase[" + std::to_string(i + 1) + "]";
    EXPECT_EQ(cases[i].name, junit.value("string(" + testcase + "/@name)"));
    EXPECT_EQ("Drive.v2::Motor::Suite.MotorTests", junit.value("string(" + testcase + "/@classname)"));
    EXPECT_EQ(cases[i].child, junit.value("name(" + testcase + "/*)"));
    EXPECT_EQ(cases[i].type, junit.value("string(" + testcase + "/*/@type)"));
    EXPECT_EQ(std::string(cases[i].child).empty() ? "0" : "1", junit.value("count(" + testcase + "/*)"));
    const std::string property = assertions + "[" + std::to_string(i + 1) + "]";
    EXPECT_EQ(std::string("testcase.") + cases[i].name + ".assertions", junit.value("string(" + property + "/@name)"));
    EXPECT_EQ(cases[i].assertions, junit.value("string(" + property + "/@value)"));
  }
  // A failure names the first failing assertion with its file and line.
  EXPECT_EQ("C:/work/src/Brake.cpp:112: itsBrake -> m4 evBrakeEngaged()",
            junit.value("string(" + suite + "/testcase[@name='sd_stop_broken']/failure/@message)"));
  EXPECT_EQ("C:/work/src/Limits.cpp:19: torque == 0 after stop",
            junit.value("string(" + suite + "/testcase[@name='code_limits']/failure/@message)"));
  // An undefined test case says so, and keeps its verification result.
  const std::string undefined = suite + "/testcase[@name='sd_parallel']/error";
  EXPECT_EQ("Test case undefined: it has no verdict, which fails its test context",
            junit.value("string(" + undefined + "/@message)"));
  EXPECT_EQ("Status: UNDEFINED\nVerification: Result verification currently not supported for SDs with interaction "
            "operator parallel",
            junit.value("string(" + undefined + ")"));
}

TEST(StylesheetJUnit, TestCaseReportGivesASuiteOfOne) {
  Page junit("TestResult2JUnit.xslt", "testcase_code_not_terminated.xml");
  ASSERT_TRUE(junit.parsed());
  EXPECT_EQ("", junitRuleBreaches(junit.text()));
  EXPECT_EQ("1", junit.value("string(/testsuites/testsuite/@tests)"));
  EXPECT_EQ("1", junit.value("string(/testsuites/testsuite/@errors)"));
  EXPECT_EQ("code_hang", junit.value("string(/testsuites/testsuite/testcase/@name)"));
  EXPECT_EQ("NOT_TERMINATED", junit.value("string(/testsuites/testsuite/testcase/error/@type)"));
}

// A report whose verdict is not PASSED (and quallo's exit code not 0) shows
// an error where no test case of it does: a consumer that counts only
// failures and errors must not read it as green.
TEST(StylesheetJUnit, AReportThatDidNotPassIsNeverGreen) {
  const std::string header = R"(<ResultHeader name="Dosing" fullname="Pumps::Dosing" time="">)"
                             R"(<EnvironmentInfo machineName=""/></ResultHeader>)";
  const std::string passed = R"(<TestCaseResult name="tc1" fullname="Pumps::Dosing.tc1" testType="tt_Code")"
                             R"( status="PASSED" verificationResult="x"/>)";
  const struct {
    const char* what;
    std::string report;  // a path, or the text of a report
    const char* tests;
    const char* testcase;  // the name and class of the testcase with the error
    const char* classname;
    const char* type;
    const char* message;
  } cases[] = {
      {"a test context without test cases", kSampleDir + "context_empty.xml", "1", "Unused", "Drive::Unused",
       "UNDEFINED", "Report undefined: Drive::Unused has no test cases"},
      {"an undefined test case report",
       std::string(QUALLO_SOURCE_DIR) + "/tests/e2e/cases/sd_test_without_assertions_is_undefined/expected/tc1.xml",
       "1", "tc1", "Pkg::Ctx", "UNDEFINED", "Report undefined: the test case has no verdict"},
      {"a test context without a status",
       R"(<TestResult kind="rk_testcontext">)" + header + "<TestContextResult/></TestResult>", "1", "Dosing",
       "Pumps::Dosing", "UNDEFINED", "Report undefined: Pumps::Dosing has no test cases"},
      {"a failed test context whose test cases passed",
       R"(<TestResult kind="rk_testcontext">)" + header + R"(<TestContextResult status="FAILED">)" + passed +
           "</TestContextResult></TestResult>",
       "2", "Dosing", "Pumps::Dosing", "FAILED", "Report status FAILED although every test case passed"},
      {"a test case of a status of its own",
       R"(<TestResult kind="rk_testcontext">)" + header + R"(<TestContextResult status="FAILED">)" + passed +
           R"(<TestCaseResult name="tc2" fullname="Pumps::Dosing.tc2" status="SKIPPED" verificationResult="x"/>)"
           "</TestContextResult></TestResult>",
       "2", "tc2", "Pumps::Dosing", "UNDEFINED",
       "Test case undefined: it has no verdict, which fails its test context"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    std::string report = c.report;
    if (report.front() == '<') {
      report = dir.file("report.xml");
      writeFile(report, c.report);
    }
    Page junit("TestResult2JUnit.xslt", "", report);
    ASSERT_TRUE(junit.parsed()) << junit.text();
    EXPECT_EQ("", junitRuleBreaches(junit.text()));
    const std::string suite = "/testsuites/testsuite";
    EXPECT_EQ(c.tests, junit.value("string(" + suite + "/@tests)"));
    EXPECT_EQ(c.tests, junit.value("count(" + suite + "/testcase)"));
    EXPECT_EQ("1", junit.value("string(" + suite + "/@errors)"));
    EXPECT_EQ("0", junit.value("string(" + suite + "/@failures)"));
    EXPECT_EQ("1", junit.value("string(/testsuites/@errors)"));
    const std::string error = suite + "/testcase[error]";
    EXPECT_EQ(c.testcase, junit.value("string(" + error + "/@name)"));
    EXPECT_EQ(c.classname, junit.value("string(" + error + "/@classname)"));
    EXPECT_EQ(c.type, junit.value("string(" + error + "/error/@type)"));
    EXPECT_EQ(c.message, junit.value("string(" + error + "/error/@message)"));
  }
}

// Where a test case's run left its model, the message of its failure or
// error says so first, in the sentence of the English page, and its text
// begins with it.
TEST(StylesheetJUnit, AMessageSaysWhereTheRunLeftItsModel) {
  ScopedTempDir dir;
  writeFile(dir.file("MotorModels.xml"), readFile(kSampleDir + "context_models.xml"));
  writeFile(dir.file("history/MotorModels.xml"), readFile(kHistoryDir + "context_models.history.xml"));
  const Page junit("TestResult2JUnit.xslt", "", dir.file("MotorModels.xml"));
  EXPECT_EQ("", junit.run().standardError);
  ASSERT_TRUE(junit.parsed()) << junit.text();
  EXPECT_EQ("", junitRuleBreaches(junit.text()));
  const std::string overloadTrip =
      "Left the model at assertion 2: logged “power is cut” where the model allowed transition evOverload (from "
      "state Heating); 1 later assertion not checked";
  const struct {
    const char* name;
    std::string message;  // empty: no failure and no error
  } cases[] = {
      {"startStop",
       "Left the model at assertion 3: logged step 5 “Stop requested” where the model allowed step 4 “Speed reached” "
       "(loop speedSteps, round 2); 4 later assertions not checked; first failure: C:/work/src/MotorTests.cpp:21: "
       "itsMotor -> m9 Stop requested"},
      {"startStopTwice",
       "Left the model at assertion 4: logged step 5 “Stop requested” where the model allowed step 4 “Speed reached” "
       "(loop speedSteps, round 3); 2 later assertions not checked; first failure: C:/work/src/MotorTests.cpp:21: "
       "itsMotor -> m9 Stop requested"},
      {"rampUp",
       "The run ended before the model did, the progress below 100 %: the model still expected step 2 “Ramp started” "
       "or step 3 (opt boost); Result verification successful"},
      {"overloadTrip", overloadTrip + "; Result verification failed"},
      {"limits", ""},
      {"doorCycle", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string outcome = "/testsuites/testsuite/testcase[@name='" + std::string(c.name) + "']/*";
    EXPECT_EQ(c.message, junit.value("string(" + outcome + "/@message)"));
    if (!c.message.empty()) {
      const std::string text = junit.value("string(" + outcome + ")");
      EXPECT_EQ(c.message.substr(0, c.message.find("; first failure")).substr(0, c.message.rfind("; Result")),
                text.substr(0, text.find('\n')));
    }
  }
  // The sentence is the English page's, without its full stop.
  Page page("TestResult2ENU.xslt", "", dir.file("MotorModels.xml"));
  EXPECT_EQ(overloadTrip + ".", page.value("normalize-space(//details[@id='tc-overloadTrip']//p[contains(@class, 'left-sentence')])"));

  // A test case report, whose test case has a failing assertion.
  const Page testCase = [&] {
    ScopedTempDir own;
    writeFile(own.file("sd_stop_broken.xml"), readFile(kSampleDir + "testcase_sd_failed.xml"));
    writeFile(own.file("history/sd_stop_broken.xml"), readFile(kHistoryDir + "testcase_sd_failed.rejected.xml"));
    return Page("TestResult2JUnit.xslt", "", own.file("sd_stop_broken.xml"));
  }();
  EXPECT_EQ("Left the model at assertion 2: logged step 3 “evBrakeEngaged(force < \"max\" && ok)” where the model "
            "allowed step 2 “evDecelerate()” or step 4 “evStopped()” or step 6 (and 3 more) (alt stopMode › loop "
            "rampDown, round 2); 4 later assertions not checked; first failure: C:/work/src/Brake.cpp:112: itsBrake "
            "-> m4 evBrakeEngaged(force < \"max\" && ok)",
            testCase.value("string(/testsuites/testsuite/testcase/failure/@message)"));
  EXPECT_EQ("", junitRuleBreaches(testCase.text()));
}

// The sheet finds the history as quallo lays it beside the report, from the
// report's full name, however the report's path is given, or where the
// parameter `history` names it; an empty parameter reads none.
TEST(StylesheetJUnit, FindsTheHistoryBesideTheReportOrWhereItIsNamed) {
  const std::string report = readFile(kSampleDir + "context_models.xml");
  const std::string history = readFile(kHistoryDir + "context_models.history.xml");
  const struct {
    const char* what;
    const char* fullname;  // of the report
    const char* reportPath;  // below the test's folder
    const char* historyPath;
    const char* parameter;  // null: not given
    bool relative;  // the report given by a relative path, from the test's folder
    bool found;
  } cases[] = {
      {"beside the report", "Drive::MotorModels", "out/MotorModels.xml", "out/history/MotorModels.xml", nullptr, true, true},
      {"beside the report, by an absolute path", "Drive::MotorModels", "out/MotorModels.xml",
       "out/history/MotorModels.xml", nullptr, false, true},
      {"a name that holds a folder", "Drive::Motor/Models", "out/Motor/Models.xml", "out/Motor/history/Models.xml",
       nullptr, true, true},
      {"a name that holds what an address escapes", "Drive::Load%#1 x?", "out/Load%#1 x?.xml",
       "out/history/Load%#1 x?.xml", nullptr, true, true},
      {"the same by an absolute path", "Drive::Load%#1 x?", "out/Load%#1 x?.xml", "out/history/Load%#1 x?.xml",
       nullptr, false, true},
      {"a folder holding \"#\", by an absolute path", "Drive::MotorModels", "a#b/out/MotorModels.xml",
       "a#b/out/history/MotorModels.xml", nullptr, false, true},
      {"a folder holding \"#\", by a relative path", "Drive::MotorModels", "a#b/out/MotorModels.xml",
       "a#b/out/history/MotorModels.xml", nullptr, true, false},
      {"named by the parameter", "Drive::MotorModels", "out/MotorModels.xml", "kept/models.xml", "../kept/models.xml",
       true, true},
      {"an empty parameter", "Drive::MotorModels", "out/MotorModels.xml", "out/history/MotorModels.xml", "", true, false},
      {"no history", "Drive::MotorModels", "out/MotorModels.xml", "", nullptr, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedTempDir dir;
    const std::string name = std::string("fullname=\"") + c.fullname + "\"";
    writeFile(dir.file(c.reportPath), replaced(report, "fullname=\"Drive::MotorModels\"", name));
    if (*c.historyPath != '\0') writeFile(dir.file(c.historyPath), replaced(history, "fullname=\"Drive::MotorModels\"", name));
    std::vector<std::string> arguments;
    if (c.parameter != nullptr) arguments = {"--stringparam", "history", c.parameter};
    arguments.insert(arguments.end(), {"-o", "out.junit.xml", kSheetDir + "TestResult2JUnit.xslt",
                                       c.relative ? std::string(c.reportPath) : dir.file(c.reportPath)});
    const RunResult run = runBinary(xsltproc(), arguments, dir.path());
    EXPECT_EQ(0, run.exitCode);
    if (c.found || c.parameter != nullptr) {
      EXPECT_EQ("", run.standardError);
    } else {
      EXPECT_TRUE(warnsOfNothingButAMissingHistory(run.standardError)) << run.standardError;
    }
    const MarkupDoc junit(readFile(dir.file("out.junit.xml")), MarkupDoc::Kind::Xml);
    ASSERT_TRUE(junit.parsed());
    const std::string message = junit.value("string(/testsuites/testsuite/testcase[@name='startStop']/failure/@message)");
    EXPECT_EQ(0u, message.find(c.found ? "Left the model at assertion 3: " : "C:/work/src/MotorTests.cpp:21: ")) << message;
  }
  // The history of another run of the report says nothing of this one.
  ScopedTempDir dir;
  writeFile(dir.file("MotorModels.xml"), report);
  writeFile(dir.file("history/MotorModels.xml"), replaced(history, "reportTime=\"Wednesday", "reportTime=\"Thursday"));
  const Page stale("TestResult2JUnit.xslt", "", dir.file("MotorModels.xml"));
  EXPECT_EQ("C:/work/src/MotorTests.cpp:21: itsMotor -> m9 Stop requested",
            stale.value("string(/testsuites/testsuite/testcase[@name='startStop']/failure/@message)"));
}

// ============================================= every report of the fixtures

std::vector<std::string> fixtureReports() {
  std::vector<std::string> reports;
  for (const char* root : {"/tests/e2e/cases", "/examples"}) {
    const std::string base = std::string(QUALLO_SOURCE_DIR) + root;
    std::error_code error;
    for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
      const fs::path& path = it->path();
      // The reports, not the histories kept beside them, as either platform
      // writes them (expected/, expected-windows/).
      if (path.extension() == ".xml" && path.parent_path().filename() != "history" &&
          (path.string().find("/expected/") != std::string::npos ||
           path.string().find("/expected-windows/") != std::string::npos)) {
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
    // Whether a history beside the report knows a test case without its
    // model file.
    bool modelFileMissing = false;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(report).parent_path() / "history", error), end;
         !error && it != end; it.increment(error)) {
      modelFileMissing = modelFileMissing || readFile(it->path().string()).find("model=\"none\"") != std::string::npos;
    }
    for (const Language& language : kLanguages) {
      SCOPED_TRACE(language.sheet);
      Page page(language.sheet, "", report);
      EXPECT_EQ(0, page.run().exitCode);
      EXPECT_TRUE(warnsOfNothingButAMissingHistory(page.run().standardError)) << page.run().standardError;
      ASSERT_TRUE(page.parsed());
      // A pass of a test case without its model file reads as not
      // verified, where the history beside the report says so.
      const std::string word =
          page.value("string(//*[@id='verdict']//*[contains(@class, 'verdict-word')])");
      const bool unverifiedPass =
          page.value("string(//*[@id='verdict']/@class)").find("not-verified") != std::string::npos;
      if (unverifiedPass) {
        EXPECT_EQ("PASSED", status);
        EXPECT_TRUE(modelFileMissing);
        EXPECT_EQ(0u, word.rfind(verdictWord(language, status), 0)) << word;
      } else {
        EXPECT_EQ(verdictWord(language, status), word);
      }
      EXPECT_EQ(testCases, page.value(std::string("count(") + kTestCaseSections + ")"));
      // Nothing that a policy refusing inline style and script would drop.
      EXPECT_EQ("0", page.value("count(//@style | //@*[starts-with(name(), 'on')])"));
    }
    Page junit("TestResult2JUnit.xslt", "", report);
    EXPECT_EQ(0, junit.run().exitCode);
    EXPECT_TRUE(warnsOfNothingButAMissingHistory(junit.run().standardError)) << junit.run().standardError;
    ASSERT_TRUE(junit.parsed()) << junit.text();
    const std::string suite = "/testsuites/testsuite";
    // A testcase for each test case, in report order, and one for the report
    // itself where it did not pass and none of them shows why.
    std::vector<std::string> names = junit.all(suite + "/testcase/@name");
    EXPECT_EQ(std::to_string(names.size()), junit.value("string(" + suite + "/@tests)"));
    if (names.size() == source.all("//TestCaseResult").size() + 1) {
      EXPECT_NE("PASSED", status);
      EXPECT_EQ("1", junit.value("count(" + suite + "/testcase[last()]/error)"));
      EXPECT_EQ("0", junit.value("count(" + suite + "/testcase[position() < last()][failure or error])"));
      EXPECT_EQ(source.value("string(//ResultHeader/@name)"), names.back());
      names.pop_back();
    }
    EXPECT_EQ(source.all("//TestCaseResult/@name"), names);
    EXPECT_EQ(junit.value("string(" + suite + "/@failures)"), junit.value("count(" + suite + "/testcase/failure)"));
    EXPECT_EQ(junit.value("string(" + suite + "/@errors)"), junit.value("count(" + suite + "/testcase/error)"));
    EXPECT_EQ(junit.value("string(" + suite + "/@skipped)"), junit.value("count(" + suite + "/testcase/skipped)"));
    EXPECT_EQ("", junitRuleBreaches(junit.text()));
    // Green (no failure, no error) exactly where quallo's exit code is 0.
    EXPECT_EQ(status == "PASSED", junit.value("count(//failure | //error)") == "0");
  }
}

// A context report of code test cases named `names` (UTF-8 as the report
// holds them; the first one fails), written as quallo writes it.
std::string contextOfNames(const std::vector<std::string>& names, const std::string& time = "now") {
  std::string report =
      "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcontext\"><ResultHeader name=\"Ctx\" "
      "fullname=\"Pkg::Ctx\" time=\"" + time + "\"><EnvironmentInfo userName=\"u\" machineName=\"m\" "
      "osVersion=\"o\" vantorelVersion=\"1, build 2\" lumoVersion=\"1, build 2\"/><ConfigurationInfo "
      "projectName=\"p\" componentName=\"c\" configurationName=\"k\"/></ResultHeader>"
      "<TestContextResult status=\"FAILED\">";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const char* status = i == 0 ? "FAILED" : "PASSED";
    report += "<TestCaseResult name=\"" + names[i] + "\" fullname=\"Pkg::Ctx." + names[i] +
              "\" testType=\"tt_Code\" status=\"" + status +
              "\" verificationResult=\"No result verification for Code TestCases\"><ResultForCode>"
              "<AssertionInfo status=\"" + status + "\" name=\"x " + names[i] +
              "\" filename=\"a.cpp\" dir=\"src\" lnr=\"3\"/></ResultForCode></TestCaseResult>";
  }
  return report + "</TestContextResult></TestResult>\n";
}

// Renders `report` (a text) as Ctx.xml in a folder of its own, with
// `history` beside it as history/Ctx.xml when not empty.
Page renderInFolder(const std::string& sheet, const std::string& report, const std::string& history) {
  ScopedTempDir dir;
  writeFile(dir.file("Ctx.xml"), report);
  if (!history.empty()) {
    fs::create_directories(dir.file("history"));
    writeFile(dir.file("history/Ctx.xml"), history);
  }
  return Page(sheet, "", dir.file("Ctx.xml"));
}

// Every address the page builds from a name is escaped, so that each reaches
// the file quallo wrote, and a fragment is one the browser can match.
// Without a history of this run the page knows the file's name only where
// the name is printable ASCII that Windows can hold as a file name; every
// other test case's row says that its page cannot be linked.
TEST(StylesheetLinks, EveryAddressBuiltFromANameIsEscaped) {
  const struct {
    std::string name;
    const char* page;  // the page's address, "" for none
  } cases[] = {
      {"half%41%2Fquarter", "half%2541%252Fquarter.html"},
      {"full%zz", "full%25zz.html"},
      {"hash#1", "hash%231.html"},
      {"a&amp;b", "a%26b.html"},
      {"two words", "two%20words.html"},
      {"R=1;(x)", "R%3D1%3B(x).html"},
      {"what?2", ""},  // none of these Windows can hold as a file name
      {"it's &quot;q&quot; &lt;x&gt;", ""},
      {"pipe|star*", ""},
      {"con", ""},
      {"LPT1", ""},
      {"t&#9;x", ""},  // a tab: printable is only from the blank on
      {"Gr\xC3\xBC\xC3\x9F" "e", ""},  // UTF-8 on Windows, the catalogue's bytes on Linux
      {"\xF0\x9F\x94\xA7", ""},
      {"c\xEF\xBF\xBD" "x", ""},  // a control character, U+FFFD in the report
  };
  std::vector<std::string> names;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    names.push_back(c.name);
    if (*c.page != '\0') expected.push_back(c.page);
  }
  const Page page = renderInFolder("TestResult2ENU.xslt", contextOfNames(names), "");
  ASSERT_TRUE(page.parsed()) << page.text();
  // One link to each page from the overview and one from the test case's section.
  EXPECT_EQ(expected, page.all("//table//a[contains(@class, 'report-link')]/@href"));
  EXPECT_EQ(expected, page.all("//details//a[contains(@class, 'report-link')]/@href"));
  EXPECT_EQ(expected[0] + "#a1", page.value("string(//details//a[contains(@class, 'first-failure-message')]/@href)"));
  EXPECT_EQ(std::to_string(std::size(cases) - expected.size()), page.value("count(//table//tr[.//*[contains(@class, 'no-link')]])"));
  EXPECT_EQ("No link: the page address is not known without the history of this run",
            page.value("string((//table//*[contains(@class, 'no-link')])[1])"));
  // The fragments of the overview find their sections as they stand, as a
  // browser first matches them, and hold only characters a fragment may hold.
  const std::vector<std::string> ids = page.all("//@id");
  for (const std::string& link : page.all("//a[starts-with(@href, '#')]/@href")) {
    const std::string fragment = link.substr(1);
    EXPECT_EQ(std::string::npos, fragment.find_first_of(" \"<>#`")) << link;
    for (std::size_t at = fragment.find('%'); at != std::string::npos; at = fragment.find('%', at + 1)) {
      EXPECT_TRUE(at + 2 < fragment.size() && std::isxdigit(static_cast<unsigned char>(fragment[at + 1])) &&
                  std::isxdigit(static_cast<unsigned char>(fragment[at + 2])))
          << link;
    }
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), fragment)) << link;
  }
}

// quallo tells the page in this run's history where it wrote each page: the
// bytes of a name in another code page, and no page for one it did not write.
TEST(StylesheetLinks, TheHistoryOfThisRunNamesThePages) {
  const std::vector<std::string> names = {"\xC3\x9C" "berlast", "t\xEF\xBF\xBD" "c", "gone", "plain"};
  const std::string report = contextOfNames(names, "Friday");
  const std::string history =
      "<?xml version=\"1.0\"?>\n<ReportHistory format=\"1\" kind=\"rk_testcontext\" fullname=\"Pkg::Ctx\">"
      "<Run time=\"2026-12-18T10:00:00Z\" reportTime=\"Friday\">"
      "<TestCase fullname=\"Pkg::Ctx.\xC3\x9C" "berlast\" status=\"FAILED\" assertions=\"1\" failed=\"1\" page=\"%DCberlast.html\"/>"
      "<TestCase fullname=\"Pkg::Ctx.t\xEF\xBF\xBD" "c\" status=\"PASSED\" assertions=\"1\" failed=\"0\" page=\"t%1Bc.html\"/>"
      "<TestCase fullname=\"Pkg::Ctx.gone\" status=\"PASSED\" assertions=\"1\" failed=\"0\"/>"
      "<TestCase fullname=\"Pkg::Ctx.plain\" status=\"PASSED\" assertions=\"1\" failed=\"0\" page=\"javascript:x.html\"/>"
      "</Run></ReportHistory>\n";
  const Page page = renderInFolder("TestResult2ENU.xslt", report, history);
  ASSERT_TRUE(page.parsed()) << page.text();
  EXPECT_EQ((std::vector<std::string>{"%DCberlast.html", "t%1Bc.html"}),
            page.all("//table//a[contains(@class, 'report-link')]/@href"));
  EXPECT_EQ("%DCberlast.html#a1", page.value("string(//details//a[contains(@class, 'first-failure-message')]/@href)"));

  // A history of an earlier run says nothing of this run's pages: the
  // address is made from the name, and a name that is not ASCII gets no
  // link (its file name may keep bytes of another code page).
  const Page stale = renderInFolder("TestResult2ENU.xslt", contextOfNames(names, "Saturday"), history);
  EXPECT_EQ((std::vector<std::string>{"gone.html", "plain.html"}),
            stale.all("//table//a[contains(@class, 'report-link')]/@href"));
  // The failing test case's section still shows its first failure and its
  // failing assertions where it has no page: as text.
  const Page none = renderInFolder("TestResult2ENU.xslt",
                                   contextOfNames({"t\xEF\xBF\xBD" "c", "b"}, "Saturday"), "");
  EXPECT_EQ("0", none.value("count(//details[1]//a)")) << none.text();
  EXPECT_EQ("x t\xEF\xBF\xBD" "c", none.value("normalize-space(//details[1]//*[contains(@class, 'first-failure-message')])"));
  EXPECT_EQ("1", none.value("count(//details[1]//table[contains(@class, 'failing-assertions')]/tbody/tr)"));
}

// Names that differ in their bytes and are one in the report (the same
// letters in UTF-8 and in Windows-1252) or once made an anchor (a tab and
// "_"): each test case takes the history's entry at its own place in the
// report, and an anchor of its own, the first of a kind keeping the plain
// one. An entry at its place that names another test case gives no link.
TEST(StylesheetLinks, EachTestCaseTakesTheEntryAtItsPlace) {
  const std::vector<std::string> names = {"Gr\xC3\xBC\xC3\x9F" "e", "t&#9;x", "Gr\xC3\xBC\xC3\x9F" "e", "t_x", "odd"};
  std::string history =
      "<?xml version=\"1.0\"?>\n<ReportHistory format=\"1\" kind=\"rk_testcontext\" fullname=\"Pkg::Ctx\">"
      "<Run time=\"2026-12-18T10:00:00Z\" reportTime=\"Friday\">";
  const char* const pages[] = {"Gr%C3%BC%C3%9Fe.html", "t%09x.html", "Gr%FC%DFe.html", "t_x.html", "odd.html"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string fullname = i + 1 == names.size() ? "Pkg::Ctx.other" : "Pkg::Ctx." + names[i];
    history += "<TestCase fullname=\"" + fullname + "\" status=\"PASSED\" assertions=\"1\" failed=\"0\" page=\"" +
               pages[i] + "\"/>";
  }
  history += "</Run></ReportHistory>\n";
  const Page page = renderInFolder("TestResult2ENU.xslt", contextOfNames(names, "Friday"), history);
  ASSERT_TRUE(page.parsed()) << page.text();
  EXPECT_EQ((std::vector<std::string>{"Gr%C3%BC%C3%9Fe.html", "t%09x.html", "Gr%FC%DFe.html", "t_x.html"}),
            page.all("//details//a[contains(@class, 'report-link')]/@href"));
  // The sections in the page's order: the failing first one, then the rest.
  EXPECT_EQ((std::vector<std::string>{"tc-Gr%C3%BC%C3%9Fe", "tc-t_x", "tc-Gr%C3%BC%C3%9Fe:3", "tc-t_x:4", "tc-odd"}),
            page.all("//details[contains(@class, 'testcase')]/@id"));
  EXPECT_EQ("0", page.value("count(//*[contains(@class, 'no-link')])"));
}

// No name gives the id of another test case's anchor or of a failing
// assertion's row: "x-a1" beside a failing "x", "t_x:2" beside two of "t_x".
TEST(StylesheetLinks, EveryIdOfAContextPageIsUnique) {
  const Page page = renderInFolder("TestResult2ENU.xslt", contextOfNames({"x", "x-a1", "t_x", "t_x", "t_x:2", "t_x-2"}), "");
  ASSERT_TRUE(page.parsed()) << page.text();
  std::vector<std::string> ids = page.all("//@id");
  ASSERT_FALSE(ids.empty());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids.end(), std::adjacent_find(ids.begin(), ids.end())) << *std::adjacent_find(ids.begin(), ids.end());
}

// A test case page leads back to its test context's page where this run's
// history names it, in every language.
TEST(StylesheetLinks, ATestCasePageLeadsBackToItsTestContext) {
  const std::string base = "sd_stop_broken";
  // The sample history's last run is the sample report's.
  const std::string history = readFile(kHistoryDir + "testcase_sd_failed.history.xml");
  std::string withContext = history;
  withContext.insert(withContext.rfind("<Run ") + 5, "contextPage=\"Motor%20Tests.html\" ");
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.sheet);
    const Page back = pageWithHistory(language.sheet, "testcase_sd_failed.xml", base, withContext);
    EXPECT_EQ("Motor%20Tests.html", back.value("string(//header//*[contains(@class, 'back-link')]/a/@href)"));
    EXPECT_NE("", back.value("normalize-space(//header//*[contains(@class, 'back-link')]/a)"));
    const Page alone = pageWithHistory(language.sheet, "testcase_sd_failed.xml", base, history);
    EXPECT_EQ("0", alone.value("count(//*[contains(@class, 'back-link')])"));
  }
}

// HTML forbids DEL, the C1 controls and the noncharacters in a page, which
// an XML report can hold: the page shows each as U+FFFD, as the report shows
// the control characters that XML forbids, in the rows of a test case page
// as in the names and facts.
TEST(StylesheetText, CharactersThatHtmlForbidsAreShownAsReplacements) {
  const std::string odd = "a\x7F" "b\xC2\x85" "c\xEF\xB7\x90" "d\xF0\x9F\xBF\xBE" "e";
  const std::string shown = "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD" "d\xEF\xBF\xBD" "e";
  std::string report = contextOfNames({odd, "b\xC2\xA0\xC2\xB0"});
  report = replaced(report, "userName=\"u\"", "userName=\"" + odd + "\"");
  std::string testCase = replaced(replaced(report, "rk_testcontext", "rk_testcase"), "<TestContextResult status=\"FAILED\">", "");
  testCase = replaced(testCase, "</TestContextResult>", "");
  testCase = testCase.substr(0, testCase.find("</TestCaseResult>") + 17) + "</TestResult>\n";
  for (const std::string& text : {report, testCase}) {
    const Page page = renderInFolder("TestResult2ENU.xslt", text, "");
    ASSERT_TRUE(page.parsed()) << page.text();
    for (std::size_t at = 0; at < page.text().size(); ++at) {
      const auto c = static_cast<unsigned char>(page.text()[at]);
      const auto next = static_cast<unsigned char>(at + 1 < page.text().size() ? page.text()[at + 1] : 0);
      ASSERT_NE(0x7F, c) << at;
      ASSERT_FALSE(c == 0xC2 && next >= 0x80 && next <= 0x9F) << at;
      ASSERT_FALSE(c == 0xEF && next == 0xB7 && at + 2 < page.text().size() &&
                   static_cast<unsigned char>(page.text()[at + 2]) >= 0x90 &&
                   static_cast<unsigned char>(page.text()[at + 2]) <= 0xAF)
          << at;
      ASSERT_NE(0, page.text().compare(at, 4, "\xF0\x9F\xBF\xBE")) << at;
    }
    EXPECT_NE(std::string::npos, page.text().find("x " + shown)) << "the assertion's text";
    EXPECT_NE(std::string::npos, page.text().find(shown)) << "the name";
  }
  // Characters HTML allows stay as they are.
  const Page page = renderInFolder("TestResult2ENU.xslt", report, "");
  EXPECT_EQ("b\xC2\xA0\xC2\xB0", page.value("string((//table//th[@scope = 'row'])[2])"));
}


// A test case of `rows` assertions (SD or code) that fails at the rows
// `failing`, with a history whose run left its model at row `refused`.
void writeLongTestCase(const ScopedTempDir& dir, bool sd, int rows, const std::set<int>& failing, int refused) {
  std::string xml =
      "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcase\">\n"
      "<ResultHeader name=\"Long\" fullname=\"Drive::Suite.Long\" time=\"t\"/>\n"
      "<TestCaseResult name=\"Long\" fullname=\"Drive::Suite.Long\" testType=\"" +
      std::string(sd ? "tt_SD" : "tt_Code") + "\" status=\"FAILED\" verificationResult=\"v\">\n" +
      (sd ? "<ResultForSD><UsedSDs/>\n" : "<ResultForCode>\n");
  for (int row = 1; row <= rows; ++row) {
    const std::string n = std::to_string(row);
    const std::string status = failing.count(row) ? "FAILED" : "PASSED";
    xml += sd ? "<AssertionInfo sdiname=\"itsMotor\" msgid=\"m" + n + "\" guid=\"GUID g-" + n + "\" status=\"" + status +
                    "\" usermsg=\"step " + n + "\" inr=\"" + n + "\" onr=\"" + n + " - GUID g\" filename=\"L.cpp\" lnr=\"" +
                    n + "\"/>\n"
              : "<AssertionInfo name=\"check " + n + "\" status=\"" + status + "\" filename=\"L.cpp\" lnr=\"" + n +
                    "\"/>\n";
  }
  xml += sd ? "</ResultForSD>" : "</ResultForCode>";
  writeFile(dir.file("Long.xml"), xml + "</TestCaseResult></TestResult>\n");
  writeFile(dir.file("history/Long.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ReportHistory format=\"2\" kind=\"rk_testcase\" fullname=\"Drive::Suite.Long\">\n"
            "<Run time=\"2025-03-04T09:41:07Z\" reportTime=\"t\">\n"
            "<TestCase fullname=\"Drive::Suite.Long\" status=\"FAILED\" assertions=\"" + std::to_string(rows) +
                "\" failed=\"" + std::to_string(failing.size()) + "\" model=\"" + (sd ? "sd" : "code") +
                "\" page=\"Long.html\">\n"
            "<LeftModel reason=\"rejected\" assertion=\"" + std::to_string(refused) + "\" unreported=\"1\">"
            "<Logged token=\"1\" statement=\"S\" file=\"L.cpp\" line=\"1\" message=\"m\"/><More count=\"0\"/>"
            "</LeftModel>\n</TestCase>\n</Run>\n</ReportHistory>\n");
}

// The numbers of the rows of the assertion table on a page.
std::vector<int> rowNumbers(const MarkupDoc& page) {
  std::vector<int> numbers;
  for (const std::string& id : page.all("//table[contains(@class, 'assertions')]/tbody/tr/@id")) {
    numbers.push_back(id.size() > 1 && id[0] == 'a' ? std::atoi(id.c_str() + 1) : -1);
  }
  return numbers;
}

// A test case longer than a page shows: its page holds the first rows, the
// failing ones and those around the one the model refused, and links the
// part pages, which hold the whole table in order, a part each, in the
// page's language, linked to the page and to each other. Without the names
// of the parts the page holds the whole table.
TEST(StylesheetParts, ALongTestCaseKeepsItsWholeTableOnPartPages) {
  constexpr int kRows = 6000;
  const std::set<int> failing = {7, 2500, 5997};
  for (const bool sd : {true, false}) {
    for (const Language& language : kLanguages) {
      SCOPED_TRACE(std::string(language.sheet) + (sd ? " SD" : " code"));
      const ScopedTempDir dir;
      writeLongTestCase(dir, sd, kRows, failing, 3500);
      const RunResult run =
          runBinary(xsltproc(),
                    {"--stringparam", "parts-out", dir.file("Long.part"), "--stringparam", "parts-href", "Long", "-o",
                     dir.file("Long.html"), kSheetDir + language.sheet, dir.file("Long.xml")},
                    dir.path());
      ASSERT_EQ(0, run.exitCode) << run.standardError;
      const MarkupDoc page(readFile(dir.file("Long.html")), MarkupDoc::Kind::Html);
      std::vector<int> shown;
      for (int row = 1; row <= 100; ++row) shown.push_back(row);
      shown.push_back(2500);
      for (int row = 3450; row <= 3550; ++row) shown.push_back(row);
      shown.push_back(5997);
      EXPECT_EQ(shown, rowNumbers(page));
      EXPECT_EQ((std::vector<std::string>{"a7", "a2500", "a5997"}),
                page.all("//tbody/tr[contains(@class, 'st-FAILED')]/@id"));
      EXPECT_EQ((std::vector<std::string>{"a3500"}), page.all("//tbody/tr[contains(@class, 'refused')]/@id"));
      // The chips count the rows shown.
      EXPECT_EQ((std::vector<std::string>{"3", "200"}), page.all("//*[@id = 'filters']//*[@class = 'chip-count']"));
      EXPECT_EQ((std::vector<std::string>{"Long.part1.html", "Long.part2.html", "Long.part3.html", "Long.part4.html",
                                          "Long.part5.html", "Long.part6.html"}),
                page.all("//nav[@data-parts = '6']//a/@href"));

      std::vector<int> all;
      std::vector<std::string> failed;
      for (int part = 1; part <= 6; ++part) {
        SCOPED_TRACE(part);
        const std::string file = dir.file("Long.part" + std::to_string(part) + ".html");
        const MarkupDoc partPage(readFile(file), MarkupDoc::Kind::Html);
        const std::vector<int> rows = rowNumbers(partPage);
        EXPECT_EQ(1000u, rows.size());
        all.insert(all.end(), rows.begin(), rows.end());
        EXPECT_EQ(language.lang, partPage.value("string(/html/@lang)"));
        EXPECT_EQ("Long.html", partPage.value("string(//p[@class = 'back-link']/a/@href)"));
        // Each row's first cell is its number.
        EXPECT_EQ(std::to_string(rows.front()), partPage.value("string(//tbody/tr[1]/td[1])"));
        EXPECT_EQ(part == 1 ? std::string() : "Long.part" + std::to_string(part - 1) + ".html",
                  partPage.value("string((//a[@rel = 'prev'])[1]/@href)"));
        EXPECT_EQ(part == 6 ? std::string() : "Long.part" + std::to_string(part + 1) + ".html",
                  partPage.value("string((//a[@rel = 'next'])[1]/@href)"));
        EXPECT_EQ(part == 4 ? "Long.html#left-model" : "",
                  partPage.value("string(//tr[contains(@class, 'refused')]//a[@class = 'refused-mark']/@href)"));
        for (const std::string& id : partPage.all("//tbody/tr[contains(@class, 'st-FAILED')]/@id")) {
          failed.push_back(id);
        }
        for (const std::string& word : partPage.all("//tbody/tr[contains(@class, 'st-FAILED')]/td[2]")) {
          EXPECT_EQ(verdictWord(language, "FAILED"), word);
        }
        EXPECT_EQ("0", partPage.value("count(//script)"));
      }
      std::vector<int> every(kRows);
      for (int row = 1; row <= kRows; ++row) every[row - 1] = row;
      EXPECT_EQ(every, all);
      EXPECT_EQ((std::vector<std::string>{"a7", "a2500", "a5997"}), failed);
      EXPECT_FALSE(fs::exists(dir.file("Long.part7.html")));
    }
  }
  // Without the names the processor is to write the parts under.
  const ScopedTempDir dir;
  writeLongTestCase(dir, true, kRows, failing, 3500);
  const Page whole("TestResult2ENU.xslt", "", dir.file("Long.xml"));
  EXPECT_EQ(std::to_string(kRows), whole.value("count(//table[contains(@class, 'assertions')]/tbody/tr)"));
  EXPECT_EQ("0", whole.value("count(//nav[@data-parts])"));
}


// A context of `count` code test cases "tc1".."tc<count>" of two assertions,
// those in `failing` failed and those in `errors` in error, with this run's
// history (each test case's page "tc<n>.html") after a run that had only
// the first `before` of them, all passed.
void writeLongContext(const ScopedTempDir& dir, int count, const std::set<int>& failing, const std::set<int>& errors,
                      int before) {
  std::string xml =
      "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcontext\"><ResultHeader name=\"Ctx\" fullname=\"P::Ctx\" "
      "time=\"now\"/><TestContextResult status=\"FAILED\">\n";
  std::string run;
  std::string earlier;
  for (int t = 1; t <= count; ++t) {
    const std::string name = "tc" + std::to_string(t);
    const std::string status = failing.count(t) ? "FAILED" : errors.count(t) ? "ERROR" : "PASSED";
    xml += "<TestCaseResult name=\"" + name + "\" fullname=\"P::Ctx." + name + "\" testType=\"tt_Code\" status=\"" +
           status + "\" verificationResult=\"v\"><ResultForCode>"
           "<AssertionInfo name=\"a\" status=\"PASSED\" filename=\"T.cpp\" lnr=\"1\"/>"
           "<AssertionInfo name=\"b\" status=\"" + (status == "FAILED" ? "FAILED" : "PASSED") +
           "\" filename=\"T.cpp\" lnr=\"2\"/></ResultForCode></TestCaseResult>\n";
    run += "<TestCase fullname=\"P::Ctx." + name + "\" status=\"" + status + "\" assertions=\"2\" failed=\"" +
           (status == "FAILED" ? "1" : "0") + "\" model=\"code\" page=\"" + name + ".html\"/>\n";
    if (t <= before) {
      earlier += "<TestCase fullname=\"P::Ctx." + name + "\" status=\"PASSED\" assertions=\"2\" failed=\"0\" "
                 "model=\"code\" page=\"" + name + ".html\"/>\n";
    }
  }
  writeFile(dir.file("Ctx.xml"), xml + "</TestContextResult></TestResult>\n");
  writeFile(dir.file("history/Ctx.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ReportHistory format=\"2\" kind=\"rk_testcontext\" fullname=\"P::Ctx\">\n"
            "<Run time=\"2025-03-03T09:41:07Z\" reportTime=\"then\">\n" + earlier + "</Run>\n"
            "<Run time=\"2025-03-04T09:41:07Z\" reportTime=\"now\">\n" + run + "</Run>\n</ReportHistory>\n");
}

// A test context of more test cases than its page lists: the page lists and
// shows in sections those that did not pass, then the first passed ones,
// two hundred in all, its chips count those, a group of changes names its
// first hundred and counts the rest, and the part pages list every test
// case in the report's order, each row leading to the test case's page.
// Without the names of the parts the page lists them all.
TEST(StylesheetParts, ALongContextKeepsItsWholeListOnPartPages) {
  constexpr int kCount = 2500;
  const std::set<int> failing = {10, 1500, 2400};
  const std::set<int> errors = {2000};
  std::vector<std::string> listed = {"tc10", "tc1500", "tc2000", "tc2400"};
  for (int t = 1; listed.size() < 200; ++t) {
    if (!failing.count(t) && !errors.count(t)) listed.push_back("tc" + std::to_string(t));
  }
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.sheet);
    const ScopedTempDir dir;
    writeLongContext(dir, kCount, failing, errors, 100);
    const RunResult run =
        runBinary(xsltproc(),
                  {"--stringparam", "parts-out", dir.file("Ctx.part"), "--stringparam", "parts-href", "Ctx", "-o",
                   dir.file("Ctx.html"), kSheetDir + language.sheet, dir.file("Ctx.xml")},
                  dir.path());
    ASSERT_EQ(0, run.exitCode) << run.standardError;
    const MarkupDoc page(readFile(dir.file("Ctx.html")), MarkupDoc::Kind::Html);
    EXPECT_EQ(listed, page.all("//table[contains(@class, 'testcase-table')]/tbody/tr/th"));
    std::vector<std::string> sections;
    for (const std::string& name : listed) sections.push_back("tc-" + name);
    EXPECT_EQ(sections, page.all("//section[@class = 'results']/details/@id"));
    // The summary counts every test case, the chips the rows listed.
    EXPECT_EQ(std::to_string(kCount), page.value("string(//*[@id = 'count-total']/*[@class = 'count-number'])"));
    EXPECT_EQ((std::vector<std::string>{"3", "1", "196"}), page.all("//*[@id = 'filters']//*[@class = 'chip-count']"));
    EXPECT_EQ((std::vector<std::string>{"Ctx.part1.html", "Ctx.part2.html", "Ctx.part3.html"}),
              page.all("//nav[@data-parts = '3']//a/@href"));
    // 2,400 test cases are new since the run before: a hundred are named.
    EXPECT_EQ("100", page.value("count(//*[contains(concat(' ', @class, ' '), ' change-new ')]//li[a])"));
    const std::string more =
        page.value("normalize-space(//*[contains(concat(' ', @class, ' '), ' change-new ')]//li[@class = 'more-changes'])");
    EXPECT_NE(std::string::npos, more.find("2300")) << more;
    if (language.lang == std::string("en")) {
      EXPECT_EQ("and 2300 more", more);
    }
    EXPECT_EQ("1", page.value("count(//*[contains(concat(' ', @class, ' '), ' change-new ')]//li[@class = 'more-changes'])"));

    std::vector<std::string> all;
    for (int part = 1; part <= 3; ++part) {
      SCOPED_TRACE(part);
      const MarkupDoc partPage(readFile(dir.file("Ctx.part" + std::to_string(part) + ".html")), MarkupDoc::Kind::Html);
      const std::vector<std::string> names = partPage.all("//table[contains(@class, 'testcase-table')]/tbody/tr/th");
      EXPECT_EQ(part == 3 ? 500u : 1000u, names.size());
      all.insert(all.end(), names.begin(), names.end());
      EXPECT_EQ(language.lang, partPage.value("string(/html/@lang)"));
      EXPECT_EQ("Ctx.html", partPage.value("string(//p[@class = 'back-link']/a/@href)"));
      EXPECT_EQ(names.front() + ".html", partPage.value("string(//tbody/tr[1]//a[@class = 'report-link']/@href)"));
      EXPECT_EQ(part == 1 ? std::string() : "Ctx.part" + std::to_string(part - 1) + ".html",
                partPage.value("string((//a[@rel = 'prev'])[1]/@href)"));
      EXPECT_EQ(part == 3 ? std::string() : "Ctx.part" + std::to_string(part + 1) + ".html",
                partPage.value("string((//a[@rel = 'next'])[1]/@href)"));
      EXPECT_EQ("0", partPage.value("count(//script)"));
      EXPECT_EQ("0", partPage.value("count(//details)"));
    }
    std::vector<std::string> every;
    for (int t = 1; t <= kCount; ++t) every.push_back("tc" + std::to_string(t));
    EXPECT_EQ(every, all);
    EXPECT_FALSE(fs::exists(dir.file("Ctx.part4.html")));
  }
  // Without the names the processor is to write the parts under.
  const ScopedTempDir dir;
  writeLongContext(dir, kCount, failing, errors, 100);
  const Page whole("TestResult2ENU.xslt", "", dir.file("Ctx.xml"));
  EXPECT_EQ(std::to_string(kCount), whole.value("count(//table[contains(@class, 'testcase-table')]/tbody/tr)"));
  EXPECT_EQ("0", whole.value("count(//nav[@data-parts])"));
  EXPECT_EQ("2400", whole.value("count(//*[contains(concat(' ', @class, ' '), ' change-new ')]//li)"));
}

}  // namespace
}  // namespace quallo::test
