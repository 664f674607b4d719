// Renders the sample reports of tests/stylesheets/samples with every language
// sheet through the real xsltproc, the way the renderer calls it, and reads the
// HTML page back with libxml2's HTML parser.

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <gtest/gtest.h>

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

std::string findXsltproc() {
  if (const char* path = std::getenv("PATH")) {
    std::string directories(path);
    std::string::size_type start = 0;
    while (start <= directories.size()) {
      std::string::size_type end = directories.find(':', start);
      if (end == std::string::npos) end = directories.size();
      fs::path candidate = fs::path(directories.substr(start, end - start)) / "xsltproc";
      std::error_code error;
      if (end > start && fs::is_regular_file(candidate, error)) return candidate.string();
      start = end + 1;
    }
  }
  return "/usr/bin/xsltproc";
}

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
  void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct ObjectFree {
  void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

// One rendered page: what xsltproc did, and the page parsed for XPath queries.
class Page {
 public:
  Page(const std::string& sheet, const std::string& sample) {
    ScopedTempDir dir;
    const std::string html = dir.file("page.html");
    run_ = runBinary(findXsltproc(), {"-o", html, kSheetDir + sheet, kSampleDir + sample}, dir.path());
    text_ = readFile(html);
    doc_.reset(htmlReadMemory(text_.data(), static_cast<int>(text_.size()), nullptr, "UTF-8",
                              HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (doc_) context_.reset(xmlXPathNewContext(doc_.get()));
  }

  const RunResult& run() const { return run_; }
  bool parsed() const { return context_ != nullptr; }

  // The string value of each node that `expression` selects, in page order.
  std::vector<std::string> all(const std::string& expression) const {
    std::vector<std::string> values;
    std::unique_ptr<xmlXPathObject, ObjectFree> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context_.get()));
    if (!found || found->type != XPATH_NODESET || found->nodesetval == nullptr) return values;
    for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
      xmlChar* value = xmlXPathCastNodeToString(found->nodesetval->nodeTab[i]);
      values.emplace_back(reinterpret_cast<const char*>(value));
      xmlFree(value);
    }
    return values;
  }

  // The XPath string value of `expression`.
  std::string value(const std::string& expression) const {
    std::unique_ptr<xmlXPathObject, ObjectFree> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context_.get()));
    if (!found) return "<XPath error>";
    xmlChar* text = xmlXPathCastToString(found.get());
    std::string result(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
  }

 private:
  RunResult run_;
  std::string text_;
  std::unique_ptr<xmlDoc, DocFree> doc_;
  std::unique_ptr<xmlXPathContext, ContextFree> context_;
};

const char* const kTestCaseSections = "//*[contains(concat(' ', normalize-space(@class), ' '), ' testcase ')]";

// The way a browser reads a link to a file or an anchor: %XX stands for a byte.
std::string decodeLink(const std::string& link) {
  std::string bytes;
  for (std::string::size_type i = 0; i < link.size(); ++i) {
    if (link[i] == '%' && i + 2 < link.size()) {
      bytes += static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      bytes += link[i];
    }
  }
  return bytes;
}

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
      {"context_mixed.xml", "//*[@id='tc-prüfe_größe']//table",
       "speed & torque < \"limit\" — 速度は正常"},
      {"context_mixed.xml", "//*[@id='tc-prüfe_größe']//table", "C:/work/src/R&D <neu>/Größe.cpp"},
      {"context_mixed.xml", "//*[@id='tc-code_limits']//table", "speed <= maxSpeed"},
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

  // A test case without pictures shows none; one with only the expected picture shows that one.
  Page context("TestResult2CHT.xslt", "context_mixed.xml");
  ASSERT_TRUE(context.parsed());
  EXPECT_EQ("0", context.value("count(//*[@id='tc-sd_timeout']//img)"));
  EXPECT_EQ((std::vector<std::string>{"spec_jpegs/sd_start_ok.jpg"}),
            context.all("//*[@id='tc-sd_start_ok']//img/@src"));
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

}  // namespace
}  // namespace quallo::test
