// Opens the HTML reports of the shipped example in a real browser. For each
// report language the test runs the built quallo on a copy of the example's
// inputs and then on the log of its next test run (as run-example.sh does, so
// that the pages compare the two), loads the test context page from file://
// in headless Chromium, and
// checks the page as the browser built it, after its script ran: the verdict,
// the counts, the failing test cases open and the passed ones closed, the
// links to the test case pages, the pictures, and not one console message.
// It leaves a screenshot of each language's test context page and SD test
// case page in the build folder (browser/report-context-<language>.png,
// browser/report-sd-<language>.png).
//
// Served from 127.0.0.1 under the policy of a CI server's report publisher,
// which refuses inline style and every script
// (tests/browser/serve_under_policy.py), the context page and the SD test
// case's page look pixel for pixel as from disk without their script, and
// lose their look without the style file quallo puts beside them.
//
// The accessibility audit (tests/browser/audit/audit.js) runs axe-core in the
// same Chromium through puppeteer-core, in the light and the dark colour
// scheme, on every page of the example and on every XML report of the
// end-to-end cases rendered with each language's sheet; a violation fails the
// test and names the rule and the element. The HTML checker
// (tests/browser/audit/validate.js, vnu.jar on Java) checks the same pages
// against the HTML standard; an error or a warning fails the test and names
// the page, the line and the message. The packages of both are installed
// into <build>/page-audit by `bash scripts/setup.sh <build>`. The link check
// (tests/browser/audit/links.js) runs on the same packages: it clicks every
// link of the test context pages that quallo makes from the end-to-end cases
// whose test cases have names of every kind, and checks where each one leads.
//
// The pages that say where a run left its model (an SD test's and a
// statechart test's page with their panels, and a test context page with
// its sentences) are made from the stylesheet samples and their histories
// with the built sheets; they load cleanly, look under the policy as from
// disk, and pass the audit and the checker as well
// (browser/report-left-model-<language>.png).
//
// With QUALLO_PROGRAM in the environment the pages are made by that program
// instead of the built quallo (the test command points it at a script that
// runs the quallo.exe of the Windows zip under Wine), and the screenshots go
// to browser-program/.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_inputs.h"
#include "markup_doc.h"
#include "platform/text_encoding.h"
#include "run_binary.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace quallo::test {
namespace {

const std::string kExample = std::string(QUALLO_SOURCE_DIR) + "/examples/motor_drive";

struct Language {
  const char* code;
  const char* lang;
  const char* failed;       // the verdict word of the example, which fails
  const char* newFailures;  // the heading of the test cases that fail since the previous run
};

// A test of a language names it by its code.
void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }

const Language kLanguages[] = {
    {"ENU", "en", "Failed", "New failures"}, {"CHS", "zh-Hans", "失败", "新增失败"},
    {"CHT", "zh-Hant", "失敗", "新增失敗"},    {"KOR", "ko", "실패", "새로운 실패"},
    {"JPN", "ja", "不合格", "新たに不合格"},
};

// The text after the last ":", and of that the text after the last ".": the
// name of a report's files.
std::string lastNameComponent(std::string name) {
  name = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
  return name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
}

bool otherProgram() {
  const char* program = std::getenv("QUALLO_PROGRAM");
  return program != nullptr && *program != '\0';
}

std::string program() { return otherProgram() ? std::getenv("QUALLO_PROGRAM") : QUALLO_BINARY; }

// The log of the example's next test run: one failure fixed, one new.
const std::string kSecondRun = kExample + "/second_run";
// The run after that: a test case gone, one added, a fixed one failing again.
const std::string kThirdRun = std::string(QUALLO_SOURCE_DIR) + "/tests/browser/third_run";

// The example's reports in one language, made afresh in a directory of their
// own, as the test environment makes them after each test run: one run of
// quallo on the example's inputs, then one more for each folder of
// `laterRuns`, whose files (a new log, a new catalogue) replace those of the
// run before.
class ExampleRun {
 public:
  explicit ExampleRun(const char* language, const std::vector<std::string>& laterRuns = {kSecondRun}) {
    copyTree(kExample + "/in", dir_.path());
    std::vector<std::string> arguments;
    std::string context;
    const std::string lines = readFile(kExample + "/args");
    std::string::size_type start = 0;
    while (start < lines.size()) {
      std::string::size_type end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      std::string line = lines.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      for (std::string::size_type at; (at = line.find("@DIR@")) != std::string::npos;) line.replace(at, 5, dir_.path());
      if (!arguments.empty() && arguments.back() == "-outdirectory") outDirectory_ = line;
      if (!arguments.empty() && arguments.back() == "-tcontext") context = line;
      arguments.push_back(line);
      start = end + 1;
    }
    arguments.push_back("-language");
    arguments.push_back(language);
    run_ = runBinary(program(), arguments, dir_.path());
    for (const std::string& later : laterRuns) {
      copyTree(later, dir_.path());
      run_ = runBinary(program(), arguments, dir_.path());
    }
    contextPage_ = outDirectory_ + "/" + lastNameComponent(context) + ".html";
  }

  const RunResult& run() const { return run_; }
  const std::string& contextPage() const { return contextPage_; }
  std::string contextReport() const { return contextPage_.substr(0, contextPage_.size() - 5) + ".xml"; }

 private:
  ScopedTempDir dir_;
  RunResult run_;
  std::string outDirectory_;
  std::string contextPage_;
};

// What the browser made of a page: its DOM after the script ran, and the
// console messages it logged.
struct Rendered {
  RunResult run;
  std::string dom;
  std::vector<std::string> console;
};

std::vector<std::string> browserFlags(const std::string& profile) {
  return {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
          "--disable-background-networking", "--disable-component-update", "--disable-sync",
          "--user-data-dir=" + profile, "--hide-scrollbars", "--window-size=1280,2000"};
}

std::string chromium() { return findProgram("chromium", "/usr/bin/chromium"); }

Rendered load(const std::string& url) {
  ScopedTempDir profile;
  std::vector<std::string> arguments = browserFlags(profile.path());
  arguments.insert(arguments.end(), {"--enable-logging=stderr", "--v=0", "--dump-dom", url});
  Rendered page;
  page.run = runBinary(chromium(), arguments, profile.path());
  page.dom = page.run.standardOutput;
  std::string::size_type start = 0;
  const std::string& log = page.run.standardError;
  while (start < log.size()) {
    std::string::size_type end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    if (line.find(":CONSOLE") != std::string::npos || line.find("Uncaught") != std::string::npos) {
      page.console.push_back(line);
    }
    start = end + 1;
  }
  return page;
}

std::string fileUrl(const std::string& path) { return "file://" + path; }

// The console messages in a Chromium log (--enable-logging=stderr) that the
// publisher's policy causes other than by design: it refuses the page's
// inline style and, in its sandbox, every script, and the page is made to
// do without both; anything else it refuses (an image, a font, a frame, a
// request of any kind) is a fault of the page.
std::vector<std::string> unexpectedViolations(const std::string& log) {
  std::vector<std::string> found;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(":CONSOLE") == std::string::npos) continue;
    if (line.find("\"Applying inline style violates the following Content Security Policy") != std::string::npos ||
        line.find("\"Blocked script execution in ") != std::string::npos) {
      continue;
    }
    found.push_back(line);
  }
  return found;
}

// A CI server's report publisher serves the pages under this policy: no
// inline style, no script at all, styles and pictures from the pages' own
// server only.
const char* const kPublisherPolicy = "sandbox; default-src 'none'; img-src 'self'; style-src 'self';";

// Takes a screenshot of `url` into `shot` at the browser test's window size.
// With `scriptOff` the page's script does not run (the profile's content
// setting: --blink-settings=scriptEnabled=false stops the screenshot itself).
// With `served` the page's folder is served over HTTP under
// kPublisherPolicy (tests/browser/serve_under_policy.py), @ORIGIN@ in `url`
// standing for the server, whose requests go to `log`.
void capture(const std::string& url, const std::string& shot, bool scriptOff, const std::string& served = "",
             const std::string& log = "") {
  fs::remove(shot);
  ScopedTempDir profile;
  if (scriptOff) writeFile(profile.file("Default/Preferences"), R"({"profile":{"default_content_setting_values":{"javascript":2}}})");
  std::vector<std::string> arguments = browserFlags(profile.path());
  arguments.insert(arguments.end(), {"--no-proxy-server", "--screenshot=" + shot, url});
  if (served.empty()) {
    runBinary(chromium(), arguments, profile.path());
  } else {
    arguments.insert(arguments.begin(), {std::string(QUALLO_SOURCE_DIR) + "/tests/browser/serve_under_policy.py",
                                         served, kPublisherPolicy, log, "--", chromium()});
    const RunResult run = runBinary(findProgram("python3", "/usr/bin/python3"), arguments, profile.path());
    EXPECT_EQ(0, run.exitCode) << run.standardError;
  }
  EXPECT_EQ(std::string("\x89PNG", 4), readFile(shot).substr(0, 4)) << shot;
}

// The folder of the screenshots in the build folder, made when missing.
std::string screenshotFolder() {
  const std::string screenshots = std::string(QUALLO_BINARY_DIR) + (otherProgram() ? "/browser-program" : "/browser");
  fs::create_directories(screenshots);
  return screenshots;
}

// Takes a screenshot of `page` (a file) into the screenshot folder as `name`.
void screenshot(const std::string& page, const std::string& name) {
  capture(fileUrl(page), screenshotFolder() + "/" + name, false);
}

// The file that a relative link of the page at `page` names, without its fragment.
std::string linkTarget(const std::string& page, const std::string& link) {
  const std::string file = decodeLink(link.substr(0, link.find('#')));
  return (fs::path(page).parent_path() / file).lexically_normal().string();
}

class BrowserReport : public ::testing::TestWithParam<Language> {};

TEST_P(BrowserReport, ContextPageShowsTheVerdictFailuresFirstAndWorkingLinks) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium())) << "the browser tests need chromium (scripts/setup.sh installs it)";
  ExampleRun example(language.code);
  ASSERT_TRUE(fs::exists(example.contextPage())) << example.run().standardOutput;
  const MarkupDoc report(readFile(example.contextReport()), MarkupDoc::Kind::Xml);
  ASSERT_TRUE(report.parsed());

  const Rendered rendered = load(fileUrl(example.contextPage()));
  EXPECT_EQ(0, rendered.run.exitCode) << rendered.run.standardError;
  EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
  const MarkupDoc page(rendered.dom, MarkupDoc::Kind::Html);
  ASSERT_TRUE(page.parsed());

  // The script ran to its end and showed its controls.
  EXPECT_EQ("ready", page.value("string(/html/@data-script)"));
  EXPECT_EQ("0", page.value("count(//*[@id='filters'][@hidden])"));
  EXPECT_EQ(language.lang, page.value("string(/html/@lang)"));

  // The verdict and the count of test cases by status, as the report has them.
  EXPECT_EQ(language.failed, page.value("normalize-space(//*[@id='verdict']//*[contains(@class, 'verdict-word')])"));
  const std::string testCases = report.value("count(//TestCaseResult)");
  EXPECT_EQ(testCases, page.value("normalize-space(//*[@id='count-total']/*[@class='count-number'])"));
  for (const char* status : {"PASSED", "FAILED", "ERROR"}) {
    SCOPED_TRACE(status);
    EXPECT_EQ(report.value("count(//TestCaseResult[@status='" + std::string(status) + "'])"),
              page.value("normalize-space(//*[@id='count-" + std::string(status) + "']/*[@class='count-number'])"));
  }
  EXPECT_EQ(testCases + " / " + testCases,
            page.value("count(//table[contains(@class, 'filterable')]/tbody/tr[not(@hidden)])") + " / " +
                page.value("count(//details[contains(@class, 'testcase')])"));

  // Failing test cases first and open, passed ones after them and closed.
  const std::vector<std::string> classes = page.all("//details[contains(@class, 'testcase')]/@class");
  const std::vector<std::string> open = page.all("//details[contains(@class, 'testcase')]/@open");
  ASSERT_FALSE(classes.empty());
  EXPECT_EQ(report.value("count(//TestCaseResult[@status!='PASSED'])"), std::to_string(open.size()));
  EXPECT_EQ("0", page.value("count(//details[contains(@class, 'st-PASSED')][@open])"));
  EXPECT_NE("0", page.value("count(//details[contains(@class, 'st-PASSED')])"));
  EXPECT_NE("0", page.value("count(//details[not(contains(@class, 'st-PASSED'))][@open])"));
  const auto firstPassed = std::find_if(classes.begin(), classes.end(),
                                        [](const std::string& c) { return c.find("st-PASSED") != std::string::npos; });
  EXPECT_TRUE(std::all_of(firstPassed, classes.end(),
                          [](const std::string& c) { return c.find("st-PASSED") != std::string::npos; }));

  // Every link to another file, and every picture, finds its file; each test
  // case's report page is among them.
  const std::vector<std::string> reportLinks = page.all("//a[contains(@class, 'report-link')]/@href");
  EXPECT_EQ(2 * classes.size(), reportLinks.size());
  for (const std::string& link : page.all("//a[@href and not(starts-with(@href, '#'))]/@href | //img/@src")) {
    SCOPED_TRACE(link);
    EXPECT_EQ(std::string::npos, link.find("://"));
    EXPECT_TRUE(fs::is_regular_file(linkTarget(example.contextPage(), link)));
  }

  // Screenshots for people to look at: the context page and the SD test's page.
  screenshot(example.contextPage(), std::string("report-context-") + language.code + ".png");
  screenshot(fs::path(example.contextPage()).replace_filename("startStop.html").string(),
             std::string("report-sd-") + language.code + ".png");
}

// Three runs of the example into one folder, each on a changed log (the
// third on a changed catalogue as well): each run's test context page names
// exactly the test cases that fail anew, are fixed, still fail, are new and
// are gone since the run before, and each test case's strip shows its
// verdicts in the runs so far.
TEST_P(BrowserReport, ContextPageNamesWhatChangedSinceThePreviousRun) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium()));
  using Groups = std::map<std::string, std::vector<std::string>>;
  const struct {
    std::vector<std::string> laterRuns;
    Groups changes;  // by the group's class; none on the first run
    std::map<std::string, std::vector<std::string>> strips;  // a test case's marks, oldest first
  } runs[] = {
      {{}, {}, {}},
      {{kSecondRun},
       {{"change-new-failure", {"rampProfile"}}, {"change-fixed", {"currentLimit"}}},
       {{"rampProfile", {"st-PASSED", "st-FAILED"}}, {"currentLimit", {"st-FAILED", "st-PASSED"}}}},
      {{kSecondRun, kThirdRun},
       {{"change-new-failure", {"currentLimit"}},
        {"change-still-failing", {"rampProfile"}},
        {"change-new", {"brakeRelease"}},
        {"change-gone", {"overloadProtection"}}},
       {{"currentLimit", {"st-FAILED", "st-PASSED", "st-FAILED"}},
        {"brakeRelease", {"run-absent", "run-absent", "st-PASSED"}},
        {"startStop", {"st-PASSED", "st-PASSED", "st-PASSED"}}}},
  };
  for (const auto& expected : runs) {
    SCOPED_TRACE("run " + std::to_string(expected.laterRuns.size() + 1));
    ExampleRun example(language.code, expected.laterRuns);
    ASSERT_TRUE(fs::exists(example.contextPage())) << example.run().standardOutput;
    const Rendered rendered = load(fileUrl(example.contextPage()));
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    const MarkupDoc page(rendered.dom, MarkupDoc::Kind::Html);
    ASSERT_TRUE(page.parsed());
    const std::string changes = "//section[contains(@class, 'changes')]";
    ASSERT_EQ("1", page.value("count(" + changes + ")"));

    Groups shown;
    for (const char* group :
         {"change-new-failure", "change-fixed", "change-still-failing", "change-new", "change-gone"}) {
      const std::string at = changes + "//*[contains(concat(' ', @class, ' '), ' " + group + " ')]";
      std::vector<std::string> names;
      for (const std::string& name : page.all(at + "//li/*[1]")) names.push_back(name);
      if (!names.empty()) shown[group] = names;
      // Every test case that is still there links to its page.
      for (const std::string& link : page.all(at + "//li/a/@href")) {
        EXPECT_TRUE(fs::is_regular_file(linkTarget(example.contextPage(), link))) << link;
      }
    }
    EXPECT_EQ(expected.changes, shown);
    if (expected.laterRuns.empty()) {
      EXPECT_EQ("1", page.value("count(" + changes + "//*[contains(@class, 'no-earlier')])"));
    } else if (expected.changes.count("change-new-failure") != 0) {
      EXPECT_EQ(language.newFailures,
                page.value("normalize-space(" + changes +
                           "//*[contains(@class, 'change-new-failure')]//*[@class='change-label'])"));
    }

    for (const auto& [name, marks] : expected.strips) {
      SCOPED_TRACE(name);
      const std::string row = "//table[contains(@class, 'testcase-table')]/tbody/tr[th//a[.='" + name + "']]";
      std::vector<std::string> shownMarks;
      for (const std::string& classes : page.all(row + "//ol[contains(@class, 'runs')]/li/@class")) {
        // The mark's verdict class: st-<status>, or run-absent.
        const std::string::size_type at = classes.find(classes.find("run-absent") != std::string::npos ? "run-absent" : "st-");
        shownMarks.push_back(classes.substr(at, classes.find(' ', at) - at));
      }
      EXPECT_EQ(marks, shownMarks);
      // Each mark has words for a screen reader.
      EXPECT_EQ(std::to_string(marks.size()), page.value("count(" + row + "//ol/li/*[@class='vh'][normalize-space()])"));
    }
  }
}

// Served as a CI server's report publisher serves them, under a policy that
// refuses inline style and every script, the context page and the SD test's
// page look exactly as they do opened from disk without their script: the
// style file beside them brings every rule. Without it the served page loses
// its look, which shows that the comparison sees the style. The same browser
// encodes equal pixels into equal bytes, so the screenshots are compared byte
// for byte; they stay in the build folder (browser/policy-<page>-<language>-
// disk.png, -served.png, -unstyled.png).
// Serves the folder `out` under kPublisherPolicy and checks that its page
// `file` looks there as it does from disk without its script, and other
// without the style file beside it; the screenshots are
// <screenshots>/policy-<name>-{disk,served,unstyled}.png.
void expectServedAsFromDisk(const fs::path& out, const std::string& file, const std::string& name) {
  const std::string style = (out / "quallo-report.css").string();
  ASSERT_TRUE(fs::is_regular_file(style));
  ScopedTempDir logs;
  // The file holds the very rules the page carries inline, and the page
  // links it.
  const MarkupDoc written(readFile((out / file).string()), MarkupDoc::Kind::Html);
  ASSERT_TRUE(written.parsed());
  EXPECT_EQ(readFile(style), written.value("string(/html/head/style)"));
  EXPECT_EQ("quallo-report.css", written.value("string(/html/head/link[@rel='stylesheet']/@href)"));

  // Under the policy the inline style is refused and the script does not run.
  const std::string log = logs.file(name + ".log");
  ScopedTempDir profile;
  std::vector<std::string> arguments = {std::string(QUALLO_SOURCE_DIR) + "/tests/browser/serve_under_policy.py",
                                        out.string(), kPublisherPolicy, log, "--", chromium()};
  for (const std::string& flag : browserFlags(profile.path())) arguments.push_back(flag);
  arguments.insert(arguments.end(), {"--no-proxy-server", "--enable-logging=stderr", "--v=0", "--dump-dom",
                                     "@ORIGIN@/" + file});
  const RunResult served = runBinary(findProgram("python3", "/usr/bin/python3"), arguments, profile.path());
  ASSERT_EQ(0, served.exitCode) << served.standardError;
  EXPECT_NE(std::string::npos, served.standardError.find("Applying inline style violates")) << served.standardError;
  // Nothing else the page asks for is refused: no icon of a scheme the
  // policy does not allow, no image from elsewhere.
  const std::vector<std::string> violations = unexpectedViolations(served.standardError);
  EXPECT_TRUE(violations.empty()) << violations.size() << " console messages besides the refused inline style and script, first: "
                                  << violations.front();
  const MarkupDoc dom(served.standardOutput, MarkupDoc::Kind::Html);
  ASSERT_TRUE(dom.parsed());
  EXPECT_EQ("", dom.value("string(/html/@data-script)"));
  EXPECT_EQ(written.value("string(//*[@id='verdict'])"), dom.value("string(//*[@id='verdict'])"));
  EXPECT_NE(std::string::npos, readFile(log).find("200 /quallo-report.css\n")) << readFile(log);

  const std::string shots = screenshotFolder() + "/policy-" + name;
  capture(fileUrl((out / file).string()), shots + "-disk.png", true);
  capture("@ORIGIN@/" + file, shots + "-served.png", true, out.string(), log);
  EXPECT_TRUE(readFile(shots + "-disk.png") == readFile(shots + "-served.png"))
      << "the served page looks other than the page from disk: " << shots << "-{disk,served}.png";

  fs::rename(style, style + ".away");
  capture("@ORIGIN@/" + file, shots + "-unstyled.png", true, out.string(), log);
  fs::rename(style + ".away", style);
  EXPECT_NE(std::string::npos, readFile(log).find("404 /quallo-report.css\n")) << readFile(log);
  EXPECT_FALSE(readFile(shots + "-disk.png") == readFile(shots + "-unstyled.png"))
      << "the page without its style file looks as with it: " << shots << "-unstyled.png";
}

TEST_P(BrowserReport, PagesServedUnderAPolicyLookAsFromDisk) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium()));
  ExampleRun example(language.code);
  ASSERT_TRUE(fs::exists(example.contextPage())) << example.run().standardOutput;
  const fs::path out = fs::path(example.contextPage()).parent_path();
  for (const char* page : {"context", "sd"}) {
    SCOPED_TRACE(page);
    const std::string file = std::string(page) == "context" ? fs::path(example.contextPage()).filename().string()
                                                             : std::string("startStop.html");
    expectServedAsFromDisk(out, file, std::string(page) + "-" + language.code);
  }
}

// The pages that say where a run left its model, made by the built sheet of
// one language from the stylesheet samples and their histories, laid out as
// quallo lays them out (the report, history/<name>.xml, the style file): an
// SD test's page and a statechart test's page, each with its panel and its
// refused row, and the test context page whose test cases left their
// models (one sentence for two of them, points moved since the previous
// run, a pass that no model verified).
class ModelPages {
 public:
  explicit ModelPages(const Language& language) {
    const std::string samples = std::string(QUALLO_SOURCE_DIR) + "/tests/stylesheets/samples/";
    const struct {
      const char* report;
      const char* history;
      const char* name;
    } pages[] = {
        {"testcase_sd_failed.xml", "testcase_sd_failed.rejected.xml", "sd_stop_broken"},
        {"testcase_chart_failed.xml", "testcase_chart_failed.unreachable.xml", "overloadTrip"},
        {"context_models.xml", "context_models.history.xml", "MotorModels"},
    };
    const std::string sheet =
        fs::path(QUALLO_BINARY).replace_filename(std::string("TestResult2") + language.code + ".xslt").string();
    writeFile(dir_.file("quallo-report.css"), readFile(std::string(QUALLO_BINARY_DIR) + "/quallo-report.css"));
    for (const auto& page : pages) {
      const std::string report = dir_.file(std::string(page.name) + ".xml");
      writeFile(report, readFile(samples + page.report));
      writeFile(dir_.file(std::string("history/") + page.name + ".xml"), readFile(samples + "histories/" + page.history));
      const std::string html = dir_.file(std::string(page.name) + ".html");
      const RunResult run = runBinary(findProgram("xsltproc", "/usr/bin/xsltproc"), {"-o", html, sheet, report}, dir_.path());
      EXPECT_EQ("", run.standardError);
      if (run.exitCode == 0) pages_.push_back(html);
    }
  }

  const std::string& folder() const { return dir_.path(); }
  const std::vector<std::string>& pages() const { return pages_; }

 private:
  ScopedTempDir dir_;
  std::vector<std::string> pages_;
};

// In the browser each page shows its panel, sentences and marks, loads
// without a console message, and looks under the publisher's policy as it
// does from disk.
TEST_P(BrowserReport, PagesOfWhereTheRunLeftItsModelWorkFromDiskAndUnderAPolicy) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium()));
  const ModelPages made(language);
  ASSERT_EQ(3u, made.pages().size());
  for (const std::string& path : made.pages()) {
    SCOPED_TRACE(path);
    const Rendered rendered = load(fileUrl(path));
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    const MarkupDoc page(rendered.dom, MarkupDoc::Kind::Html);
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ("ready", page.value("string(/html/@data-script)"));
    if (path.find("MotorModels") == std::string::npos) {
      EXPECT_EQ("1", page.value("count(//main/section[@id='left-model'])"));
      EXPECT_EQ("1", page.value("count(//tr[contains(@class, 'refused')]//*[@class='refused-mark'])"));
    } else {
      EXPECT_EQ("4", page.value("count(//p[contains(@class, 'left-sentence')])"));
      EXPECT_EQ("2", page.value("count(//*[@class='left-moved'])"));
      EXPECT_EQ("1", page.value("count(//tr[contains(@class, 'not-verified')])"));
    }
  }
  screenshot(made.pages()[0], std::string("report-left-model-") + language.code + ".png");
  for (const std::string& path : {made.pages()[0], made.pages()[2]}) {
    const std::string file = fs::path(path).filename().string();
    SCOPED_TRACE(file);
    expectServedAsFromDisk(made.folder(), file, fs::path(path).stem().string() + "-" + language.code);
  }
}

#if QUALLO_PAGE_AUDIT
const std::string kAuditModules = std::string(QUALLO_BINARY_DIR) + "/page-audit/node_modules";

// Runs the accessibility audit on `pages` in a window `width` px wide. A page
// also in `whole` must show every table without sideways scrolling there.
RunResult audit(const std::vector<std::string>& pages, const std::vector<std::string>& whole = {},
                int width = 1280) {
  std::vector<std::string> arguments = {std::string(QUALLO_SOURCE_DIR) + "/tests/browser/audit/audit.js",
                                        "--modules", kAuditModules, "--chromium", chromium(),
                                        "--width", std::to_string(width)};
  for (const std::string& page : pages) {
    if (std::find(whole.begin(), whole.end(), page) != whole.end()) arguments.push_back("--fit");
    arguments.push_back(page);
  }
  ScopedTempDir dir;
  return runBinary(findProgram("node", "/usr/bin/node"), arguments, dir.path());
}

// The audit's packages are there (scripts/setup.sh puts them into the build).
::testing::AssertionResult auditInstalled() {
  if (fs::is_directory(kAuditModules + "/puppeteer-core") && fs::is_directory(kAuditModules + "/axe-core")) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the accessibility audit needs its packages in " << kAuditModules
                                       << ": run `bash scripts/setup.sh " << QUALLO_BINARY_DIR << "`";
}

// The pages of `example`'s run, in name order.
std::vector<std::string> pagesOf(const ExampleRun& example) {
  std::vector<std::string> pages;
  for (const auto& entry : fs::directory_iterator(fs::path(example.contextPage()).parent_path())) {
    if (entry.path().extension() == ".html") pages.push_back(entry.path().string());
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

// Every page of the example passes the audit in both colour schemes, and shows
// its tables whole at 1280 px: the SD test's assertion table among them.
TEST_P(BrowserReport, ExamplePagesPassTheAccessibilityAudit) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium()));
  ASSERT_TRUE(auditInstalled());
  ExampleRun example(language.code);
  ASSERT_TRUE(fs::exists(example.contextPage())) << example.run().standardOutput;
  const std::vector<std::string> pages = pagesOf(example);
  ASSERT_EQ(5u, pages.size());
  const RunResult result = audit(pages, pages);
  EXPECT_EQ(0, result.exitCode) << result.standardOutput << result.standardError;
  EXPECT_NE(std::string::npos, result.standardOutput.find("audited 5 pages in 2 colour schemes (10 audits): 0 violations"))
      << result.standardOutput << result.standardError;

  // The SD test's messages are short: its assertion table fits a laptop's
  // 1024 px as well.
  const std::string sd = fs::path(example.contextPage()).replace_filename("startStop.html").string();
  const RunResult narrow = audit({sd}, {sd}, 1024);
  EXPECT_EQ(0, narrow.exitCode) << narrow.standardOutput << narrow.standardError;
}

// The XML reports of the end-to-end cases and the examples (empty contexts,
// test cases that never ran, names with every kind of character, ...), each
// rendered with one language's sheet into a page of its own.
struct EndToEndPages {
  std::vector<std::string> reports;  // in path order
  std::vector<std::string> pages;    // pages[i] shows reports[i]

  // `output` with each page's path followed by the report it shows, to read
  // a checker's message.
  std::string named(std::string output) const {
    const std::string source = std::string(QUALLO_SOURCE_DIR) + "/";
    for (std::size_t i = pages.size(); i-- > 0;) {
      const std::string label = pages[i] + " (" + reports[i].substr(source.size()) + ")";
      for (std::string::size_type at = 0; (at = output.find(pages[i], at)) != std::string::npos; at += label.size()) {
        output.replace(at, pages[i].size(), label);
      }
    }
    return output;
  }
};

// Renders every end-to-end report with `language`'s sheet into `dir`
// (page1.html, page2.html, ... in the order of `rendered->reports`).
void renderEndToEndReports(const Language& language, const std::string& dir, EndToEndPages* rendered) {
  for (const char* root : {"/tests/e2e/cases", "/examples"}) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(std::string(QUALLO_SOURCE_DIR) + root, error), end; !error && it != end;
         it.increment(error)) {
      const std::string path = it->path().string();
      // The reports, not the histories kept beside them.
      if (it->path().extension() == ".xml" && path.find("/expected/") != std::string::npos &&
          it->path().parent_path().filename() != "history") {
        rendered->reports.push_back(path);
      }
    }
  }
  std::sort(rendered->reports.begin(), rendered->reports.end());
  ASSERT_GE(rendered->reports.size(), 10u);
  const std::string sheet = fs::path(QUALLO_BINARY).replace_filename(std::string("TestResult2") + language.code + ".xslt").string();
  for (const std::string& report : rendered->reports) {
    const std::string page = dir + "/page" + std::to_string(rendered->pages.size() + 1) + ".html";
    const RunResult run = runBinary(findProgram("xsltproc", "/usr/bin/xsltproc"), {"-o", page, sheet, report}, dir);
    ASSERT_EQ(0, run.exitCode) << report << ": " << run.standardError;
    rendered->pages.push_back(page);
  }
}

// Every page passes the audit.
TEST_P(BrowserReport, EndToEndReportsPassTheAccessibilityAudit) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium()));
  ASSERT_TRUE(auditInstalled());
  ScopedTempDir dir;
  EndToEndPages rendered;
  ASSERT_NO_FATAL_FAILURE(renderEndToEndReports(language, dir.path(), &rendered));
  const RunResult result = audit(rendered.pages);
  EXPECT_EQ(0, result.exitCode) << rendered.named(result.standardOutput) << result.standardError;
  const std::string summary = "audited " + std::to_string(rendered.pages.size()) + " pages in 2 colour schemes (" +
                              std::to_string(2 * rendered.pages.size()) + " audits): 0 violations";
  EXPECT_NE(std::string::npos, result.standardOutput.find(summary))
      << rendered.named(result.standardOutput) << result.standardError;
}

// Runs the HTML checker on `pages`, all in one Java process.
RunResult validate(const std::vector<std::string>& pages) {
  std::vector<std::string> arguments = {std::string(QUALLO_SOURCE_DIR) + "/tests/browser/audit/validate.js",
                                        "--modules", kAuditModules, "--java", findProgram("java", "/usr/bin/java")};
  arguments.insert(arguments.end(), pages.begin(), pages.end());
  ScopedTempDir dir;
  return runBinary(findProgram("node", "/usr/bin/node"), arguments, dir.path());
}

// The HTML checker's package and Java are there (scripts/setup.sh installs
// both).
::testing::AssertionResult checkerInstalled() {
  const std::string jar = kAuditModules + "/vnu-jar/build/dist/vnu.jar";
  if (!fs::is_regular_file(jar)) {
    return ::testing::AssertionFailure() << "the HTML checker needs " << jar << ": run `bash scripts/setup.sh "
                                         << QUALLO_BINARY_DIR << "`";
  }
  if (!fs::exists(findProgram("java", "/usr/bin/java"))) {
    return ::testing::AssertionFailure() << "the HTML checker needs Java: run `bash scripts/setup.sh`";
  }
  return ::testing::AssertionSuccess();
}

// Every page of the example is valid HTML: no error and no warning of the
// checker.
TEST_P(BrowserReport, ExamplePagesPassTheHtmlChecker) {
  const Language& language = GetParam();
  ASSERT_TRUE(checkerInstalled());
  ExampleRun example(language.code);
  ASSERT_TRUE(fs::exists(example.contextPage())) << example.run().standardOutput;
  const std::vector<std::string> pages = pagesOf(example);
  ASSERT_EQ(5u, pages.size());
  const RunResult result = validate(pages);
  EXPECT_TRUE(result.exitCode == 0 &&
              result.standardOutput.find("validated 5 pages: 0 errors, 0 warnings") != std::string::npos)
      << result.standardOutput << result.standardError;
}

// The pages that say where a run left its model pass the audit in both
// colour schemes, with their tables whole at 1280 px, and the HTML checker.
TEST_P(BrowserReport, PagesOfWhereTheRunLeftItsModelPassTheAuditAndTheChecker) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium()));
  ASSERT_TRUE(auditInstalled());
  ASSERT_TRUE(checkerInstalled());
  const ModelPages made(language);
  ASSERT_EQ(3u, made.pages().size());
  const RunResult audited = audit(made.pages(), made.pages());
  EXPECT_EQ(0, audited.exitCode) << audited.standardOutput << audited.standardError;
  EXPECT_NE(std::string::npos, audited.standardOutput.find("audited 3 pages in 2 colour schemes (6 audits): 0 violations"))
      << audited.standardOutput << audited.standardError;
  const RunResult checked = validate(made.pages());
  EXPECT_TRUE(checked.exitCode == 0 &&
              checked.standardOutput.find("validated 3 pages: 0 errors, 0 warnings") != std::string::npos)
      << checked.standardOutput << checked.standardError;
}

// Every end-to-end report's page is valid HTML as well.
TEST_P(BrowserReport, EndToEndReportsPassTheHtmlChecker) {
  const Language& language = GetParam();
  ASSERT_TRUE(checkerInstalled());
  ScopedTempDir dir;
  EndToEndPages rendered;
  ASSERT_NO_FATAL_FAILURE(renderEndToEndReports(language, dir.path(), &rendered));
  const RunResult result = validate(rendered.pages);
  const std::string summary = "validated " + std::to_string(rendered.pages.size()) + " pages: 0 errors, 0 warnings";
  EXPECT_TRUE(result.exitCode == 0 && result.standardOutput.find(summary) != std::string::npos)
      << rendered.named(result.standardOutput) << result.standardError;
}

// The end-to-end cases whose test context pages link to test cases of every
// kind of name: the link check follows each link of their pages.
const char* const kLinkCases[] = {"context_of_names_of_every_kind_links_each_page",
                                  "context_named_in_windows_1252_links_each_page",
                                  "names_equal_once_converted_link_each_page"};

// A file:// address for `path`, each byte that is not a letter, a digit, "/"
// or one of "-._~" percent-encoded: a name that is no UTF-8 (Windows-1252)
// keeps its bytes.
std::string fileAddress(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      address += static_cast<char>(c);
    } else {
      address += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return address;
}

// One run of the program on an end-to-end case's inputs (in/, generate, args)
// in a directory of its own, in `language`.
class CaseRun {
 public:
  // With `blockHistory` the output directory holds a plain file named
  // "history" (any history the case brings is removed first), so that the
  // run can keep no history and its pages link without one.
  CaseRun(const std::string& name, const char* language, bool blockHistory = false) {
    const std::string folder = std::string(QUALLO_SOURCE_DIR) + "/tests/e2e/cases/" + name;
    if (fs::exists(folder + "/in")) copyTree(folder + "/in", dir_.path());
    std::vector<std::unique_ptr<HeldFile>> held;
    prepared_ = generateInputs(readFile(folder + "/generate"), dir_.path(), held);
    std::vector<std::string> arguments;
    std::string outDirectory;
    for (const std::string& line : splitLines(readFile(folder + "/args"))) {
      if (!arguments.empty() && arguments.back() == "-outdirectory") outDirectory = replaceDir(line, dir_.path());
      // Wine reads the arguments of a Linux process as UTF-8 and hands them
      // to the Windows program in its ANSI code page (Windows-1252): a name
      // in Windows-1252 goes as its UTF-8 form, so that quallo.exe gets the
      // bytes the test environment gives it on Windows.
      arguments.push_back(otherProgram() ? toUtf8(replaceDir(line, dir_.path())) : replaceDir(line, dir_.path()));
    }
    arguments.push_back("-language");
    arguments.push_back(language);
    if (blockHistory) {
      std::error_code error;
      fs::remove_all(fs::path(outDirectory) / "history", error);
      fs::create_directories(outDirectory, error);
      writeFile((fs::path(outDirectory) / "history").string(), "not a folder\n");
    }
    run_ = runBinary(program(), arguments, dir_.path());
    // The page beside the context's report. Its name is the context's as the
    // program's system holds it: a Windows-1252 name is another file name
    // where Windows wrote it (Wine keeps its names in UTF-8).
    std::error_code error;
    // A test case numbered 0 has the context's report as its own, under
    // its name: that one holds a test case of its file's name.
    for (const auto& entry : fs::directory_iterator(outDirectory, error)) {
      const std::string xml = entry.path().extension() == ".xml" ? readFile(entry.path().string()) : "";
      if (xml.find("<TestResult kind=\"rk_testcontext\">") != std::string::npos &&
          xml.find("<TestCaseResult name=\"" + entry.path().stem().string() + "\"") == std::string::npos) {
        contextPage_ = fs::path(entry.path()).replace_extension(".html").string();
      }
    }
  }

  // Empty when the inputs were made, else what went wrong.
  const std::string& prepared() const { return prepared_; }
  const RunResult& run() const { return run_; }
  // Empty when the run left no context report.
  const std::string& contextPage() const { return contextPage_; }

 private:
  ScopedTempDir dir_;
  std::string prepared_;
  RunResult run_;
  std::string contextPage_;
};

// Follows every link of the test context pages at `pages` (tests/browser/audit/links.js).
RunResult followLinks(const std::vector<std::string>& pages) {
  std::vector<std::string> arguments = {std::string(QUALLO_SOURCE_DIR) + "/tests/browser/audit/links.js",
                                        "--modules", kAuditModules, "--chromium", chromium()};
  for (const std::string& page : pages) arguments.push_back(fileAddress(page));
  ScopedTempDir dir;
  return runBinary(findProgram("node", "/usr/bin/node"), arguments, dir.path());
}

class BrowserReportLinks : public ::testing::TestWithParam<Language> {};

// Each link of a context page whose test cases have names of every kind
// ("%41", "#", "?", quotes, "<", a tab, escape characters, Windows-1252
// bytes, a backslash that no file name can hold, ...), clicked in Chromium,
// reaches the page of its test case, or the assertion, section or filter its
// fragment names; no link is dead, and every page the run wrote is linked.
// Where the system cannot hold a name as a file name (Windows: a control
// character, "?", "<", "|", a device name), there is no page and no link.
// Names that are one once converted (a tab and "_", the same letters in
// UTF-8 and in Windows-1252, two control characters) each reach their own
// page, and every id of the page is unique. With the history folder
// blocked, a link is made only where the page knows the file's name, and
// the row of every other test case says so. The HTML checker finds no
// fault in any page of either run.
TEST_P(BrowserReportLinks, EveryLinkOfAContextPageReachesItsPlace) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium()));
  ASSERT_TRUE(auditInstalled());
  ASSERT_TRUE(checkerInstalled());
  for (const char* name : kLinkCases) {
    for (bool blocked : {false, true}) {
      SCOPED_TRACE(std::string(name) + (blocked ? ", history blocked" : ""));
      CaseRun run(name, language.code, blocked);
      ASSERT_EQ("", run.prepared());
      ASSERT_TRUE(fs::is_regular_file(run.contextPage())) << run.run().standardOutput;
      const RunResult result = followLinks({run.contextPage()});
      EXPECT_EQ(0, result.exitCode) << result.standardOutput << result.standardError;
      EXPECT_NE(std::string::npos, result.standardOutput.find(": 0 faults\n")) << "the summary says otherwise";

      // Copied under plain names: node takes no file name that is no UTF-8.
      std::vector<std::string> written;
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(fs::path(run.contextPage()).parent_path(), error)) {
        if (entry.path().extension() == ".html") written.push_back(entry.path().string());
      }
      std::sort(written.begin(), written.end());
      ScopedTempDir copies;
      std::vector<std::string> pages;
      for (const std::string& page : written) {
        pages.push_back(copies.file("page" + std::to_string(pages.size() + 1) + ".html"));
        fs::copy_file(page, pages.back());
      }
      const RunResult checked = validate(pages);
      const std::string summary = "validated " + std::to_string(pages.size()) + " pages: 0 errors, 0 warnings";
      EXPECT_TRUE(checked.exitCode == 0 && checked.standardOutput.find(summary) != std::string::npos)
          << checked.standardOutput << checked.standardError;
    }
  }
}

// The link check finds a dead link, a link to the wrong page and a page no
// link reaches: on a copy of a context page whose report links are made as
// plain text, unescaped, "Load%25.html" opens "Load%.html", "hash#1.html"
// opens a file "hash", and the pages of both go unreached.
TEST(BrowserReportLinksCheck, FindsLinksThatMissTheirPlace) {
  ASSERT_TRUE(fs::exists(chromium()));
  ASSERT_TRUE(auditInstalled());
  CaseRun run(kLinkCases[0], "ENU");
  ASSERT_TRUE(fs::is_regular_file(run.contextPage())) << run.run().standardOutput;
  const MarkupDoc page(readFile(run.contextPage()), MarkupDoc::Kind::Html);
  ASSERT_TRUE(page.parsed());
  const std::string broken = fs::path(run.contextPage()).replace_filename("Broken.html").string();
  writeFile(broken, "<!DOCTYPE html><html><head><title>x</title></head><body><header class=\"report-head\">"
                    "<p class=\"fullname\">Links::Names</p><div id=\"verdict\"></div></header>"
                    "<table><tr><th scope=\"row\">Load%25</th><td><a href=\"Load%25.html\">open</a></td></tr>"
                    "<tr><th scope=\"row\">hash#1</th><td><a href=\"hash#1.html\">open</a></td></tr>"
                    "<tr><th scope=\"row\">full%zz</th><td><a href=\"full%25zz.html\">open</a></td></tr>"
                    "</table></body></html>");
  const RunResult result = followLinks({broken});
  EXPECT_EQ(1, result.exitCode) << result.standardOutput << result.standardError;
  for (const char* fault : {"\"Load%25.html\" (open): reached the page of \"Links::Names.Load%\", not of \"Links::Names.Load%25\"",
                            "\"hash#1.html\" (open): leads to ", "no link reaches hash#1.html", "no link reaches Load%25.html"}) {
    EXPECT_NE(std::string::npos, result.standardOutput.find(fault)) << fault << "\n" << result.standardOutput;
  }
  // The one link made right is no fault.
  EXPECT_EQ(std::string::npos, result.standardOutput.find("full%25zz")) << result.standardOutput;
}

// Renders `name`.xml in the folder `dir` with the built sheet of `language`
// as quallo renders it, the style file beside: the page first, then its
// `parts` part pages in order.
std::vector<std::string> renderWithParts(const ScopedTempDir& dir, const std::string& name, const Language& language,
                                         int parts) {
  writeFile(dir.file("quallo-report.css"), readFile(std::string(QUALLO_BINARY_DIR) + "/quallo-report.css"));
  const std::string sheet =
      fs::path(QUALLO_BINARY).replace_filename(std::string("TestResult2") + language.code + ".xslt").string();
  const RunResult run = runBinary(findProgram("xsltproc", "/usr/bin/xsltproc"),
                                  {"--stringparam", "parts-out", dir.file(name + ".part"), "--stringparam", "parts-href",
                                   name, "-o", dir.file(name + ".html"), sheet, dir.file(name + ".xml")},
                                  dir.path());
  EXPECT_EQ(0, run.exitCode) << run.standardError;
  std::vector<std::string> pages = {dir.file(name + ".html")};
  for (int part = 1; part <= parts; ++part) pages.push_back(dir.file(name + ".part" + std::to_string(part) + ".html"));
  return pages;
}

// A test case of 6,000 SD assertions, three failing, whose run left its
// model at the 3,500th, rendered by the built sheet of one language as quallo
// renders it: its page and its six part pages, with the style file.
class LongTestCasePages {
 public:
  explicit LongTestCasePages(const Language& language) {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcase\">\n"
        "<ResultHeader name=\"Long\" fullname=\"Drive::Suite.Long\" time=\"t\"/>\n"
        "<TestCaseResult name=\"Long\" fullname=\"Drive::Suite.Long\" testType=\"tt_SD\" status=\"FAILED\" "
        "verificationResult=\"Result verification successful\">\n<ResultForSD><UsedSDs/>\n";
    for (int row = 1; row <= 6000; ++row) {
      const std::string n = std::to_string(row);
      const bool failed = row == 7 || row == 2500 || row == 5997;
      xml += "<AssertionInfo sdiname=\"itsMotor\" msgid=\"evStep" + n + "\" guid=\"GUID 3f2a1c4e-8b7d-4e6f-9a0b-" + n +
             "\" status=\"" + (failed ? "FAILED" : "PASSED") + "\" usermsg=\"Step " + n + " reached\" inr=\"" + n +
             "\" onr=\"" + n + " - GUID x\" dir=\"C:/work/src\" filename=\"Long.cpp\" fnr=\"1\" lnr=\"" + n + "\"/>\n";
    }
    writeFile(dir_.file("Long.xml"), xml + "</ResultForSD></TestCaseResult></TestResult>\n");
    writeFile(dir_.file("history/Long.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ReportHistory format=\"2\" kind=\"rk_testcase\" fullname=\"Drive::Suite.Long\">\n"
              "<Run time=\"2025-03-04T09:41:07Z\" reportTime=\"t\">\n"
              "<TestCase fullname=\"Drive::Suite.Long\" status=\"FAILED\" assertions=\"6000\" failed=\"3\" "
              "model=\"sd\" page=\"Long.html\">\n"
              "<LeftModel reason=\"rejected\" assertion=\"3500\" unreported=\"1\">"
              "<Logged token=\"1\" statement=\"S\" file=\"Long.cpp\" line=\"1\" message=\"m\"/><More count=\"0\"/>"
              "</LeftModel>\n</TestCase>\n</Run>\n</ReportHistory>\n");
    pages_ = renderWithParts(dir_, "Long", language, 6);
  }

  const std::string& folder() const { return dir_.path(); }
  // The page first, then its parts in order.
  const std::vector<std::string>& pages() const { return pages_; }

 private:
  ScopedTempDir dir_;
  std::vector<std::string> pages_;
};

// A long test case's page and its part pages load without a console
// message and show their rows, pass the audit (the page and a part) and the
// HTML checker, and look under the publisher's policy as they do from disk.
TEST_P(BrowserReport, ALongTestCasePageAndItsPartsPassTheAuditAndTheChecker) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium()));
  ASSERT_TRUE(auditInstalled());
  ASSERT_TRUE(checkerInstalled());
  const LongTestCasePages made(language);
  ASSERT_EQ(7u, made.pages().size());
  for (std::size_t i = 0; i < made.pages().size(); ++i) {
    SCOPED_TRACE(made.pages()[i]);
    const Rendered rendered = load(fileUrl(made.pages()[i]));
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    const MarkupDoc page(rendered.dom, MarkupDoc::Kind::Html);
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ(i == 0 ? "203" : "1000", page.value("string(count(//table[contains(@class, 'assertions')]/tbody/tr))"));
    EXPECT_EQ(i == 0 || i == 4 ? "1" : "0", page.value("string(count(//tr[contains(@class, 'refused')]))"));
  }
  // The parts are alike: the audit, which takes seconds for a table of
  // 1,000 rows, looks at the page and the part with the refused row.
  const RunResult audited = audit({made.pages()[0], made.pages()[4]});
  EXPECT_EQ(0, audited.exitCode) << audited.standardOutput << audited.standardError;
  EXPECT_NE(std::string::npos, audited.standardOutput.find("audited 2 pages in 2 colour schemes (4 audits): 0 violations"))
      << audited.standardOutput << audited.standardError;
  const RunResult checked = validate(made.pages());
  EXPECT_TRUE(checked.exitCode == 0 &&
              checked.standardOutput.find("validated 7 pages: 0 errors, 0 warnings") != std::string::npos)
      << checked.standardOutput << checked.standardError;
  for (const char* file : {"Long.html", "Long.part4.html"}) {
    SCOPED_TRACE(file);
    expectServedAsFromDisk(made.folder(), file, fs::path(file).stem().string() + "-" + language.code);
  }
}

// A test context of 2,500 code test cases, two failing, rendered by the
// built sheet of one language as quallo renders it, with a history that
// gives each test case its page and a run before that had only 100 of
// them: its page and its three part pages, with the style file.
class LongContextPages {
 public:
  explicit LongContextPages(const Language& language) {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcontext\"><ResultHeader name=\"Ctx\" "
        "fullname=\"Drive::Ctx\" time=\"now\"/><TestContextResult status=\"FAILED\">\n";
    std::string run, earlier;
    for (int t = 1; t <= 2500; ++t) {
      const std::string name = "tc" + std::to_string(t);
      const std::string status = t == 10 || t == 1500 ? "FAILED" : "PASSED";
      xml += "<TestCaseResult name=\"" + name + "\" fullname=\"Drive::Ctx." + name +
             "\" testType=\"tt_Code\" status=\"" + status +
             "\" verificationResult=\"No result verification for Code TestCases\"><ResultForCode>"
             "<AssertionInfo name=\"check\" status=\"" + status +
             "\" dir=\"C:/work/src\" filename=\"Ctx.cpp\" fnr=\"1\" lnr=\"4\"/></ResultForCode></TestCaseResult>\n";
      const std::string entry = "<TestCase fullname=\"Drive::Ctx." + name + "\" status=\"" + status +
                                "\" assertions=\"1\" failed=\"" + (status == "FAILED" ? "1" : "0") +
                                "\" model=\"code\" page=\"" + name + ".html\"/>\n";
      run += entry;
      if (t <= 100) earlier += entry;
    }
    writeFile(dir_.file("Ctx.xml"), xml + "</TestContextResult></TestResult>\n");
    writeFile(dir_.file("history/Ctx.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ReportHistory format=\"2\" kind=\"rk_testcontext\" fullname=\"Drive::Ctx\">\n"
              "<Run time=\"2025-03-03T09:41:07Z\" reportTime=\"then\">\n" + earlier + "</Run>\n"
              "<Run time=\"2025-03-04T09:41:07Z\" reportTime=\"now\">\n" + run + "</Run>\n</ReportHistory>\n");
    pages_ = renderWithParts(dir_, "Ctx", language, 3);
  }

  const std::string& folder() const { return dir_.path(); }
  // The page first, then its parts in order.
  const std::vector<std::string>& pages() const { return pages_; }

 private:
  ScopedTempDir dir_;
  std::vector<std::string> pages_;
};

// A long context's page and its part pages load without a console message
// and list their test cases, pass the audit and the HTML checker, and look
// under the publisher's policy as they do from disk; the page's filters
// work on the rows it lists.
TEST_P(BrowserReport, ALongContextPageAndItsPartsPassTheAuditAndTheChecker) {
  const Language& language = GetParam();
  ASSERT_TRUE(fs::exists(chromium()));
  ASSERT_TRUE(auditInstalled());
  ASSERT_TRUE(checkerInstalled());
  const LongContextPages made(language);
  ASSERT_EQ(4u, made.pages().size());
  for (std::size_t i = 0; i < made.pages().size(); ++i) {
    SCOPED_TRACE(made.pages()[i]);
    const Rendered rendered = load(fileUrl(made.pages()[i]));
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    const MarkupDoc page(rendered.dom, MarkupDoc::Kind::Html);
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ(i == 0 ? "200" : i == 3 ? "500" : "1000",
              page.value("string(count(//table[contains(@class, 'testcase-table')]/tbody/tr))"));
  }
  const Rendered failedOnly = load(fileUrl(made.pages()[0]) + "#show=FAILED");
  const MarkupDoc shown(failedOnly.dom, MarkupDoc::Kind::Html);
  EXPECT_EQ("2", shown.value("string(count(//table[contains(@class, 'testcase-table')]/tbody/tr[not(@hidden)]))"));
  const RunResult audited = audit({made.pages()[0], made.pages()[1]});
  EXPECT_EQ(0, audited.exitCode) << audited.standardOutput << audited.standardError;
  EXPECT_NE(std::string::npos, audited.standardOutput.find("audited 2 pages in 2 colour schemes (4 audits): 0 violations"))
      << audited.standardOutput << audited.standardError;
  const RunResult checked = validate(made.pages());
  EXPECT_TRUE(checked.exitCode == 0 &&
              checked.standardOutput.find("validated 4 pages: 0 errors, 0 warnings") != std::string::npos)
      << checked.standardOutput << checked.standardError;
  for (const char* file : {"Ctx.html", "Ctx.part2.html"}) {
    SCOPED_TRACE(file);
    expectServedAsFromDisk(made.folder(), file, fs::path(file).stem().string() + "-" + language.code);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, BrowserReportLinks, ::testing::Values(kLanguages[0], kLanguages[4]),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

#endif  // QUALLO_PAGE_AUDIT

INSTANTIATE_TEST_SUITE_P(Languages, BrowserReport, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

TEST(BrowserReportPages, FilterStateComesFromTheAddress) {
  ASSERT_TRUE(fs::exists(chromium()));
  ExampleRun example("ENU");
  ASSERT_TRUE(fs::exists(example.contextPage()));
  const Rendered rendered = load(fileUrl(example.contextPage()) + "#show=PASSED&q=o");
  EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
  const MarkupDoc page(rendered.dom, MarkupDoc::Kind::Html);
  ASSERT_TRUE(page.parsed());
  EXPECT_EQ((std::vector<std::string>{"true"}), page.all("//button[@data-status='PASSED']/@aria-pressed"));
  EXPECT_EQ("0", page.value("count(//button[@data-status!='PASSED'][@aria-pressed='true'])"));
  EXPECT_NE("", page.value("normalize-space(//*[@id='filter-count'])"));
  // Only passed test cases whose row mentions "o" stay visible.
  EXPECT_EQ("0", page.value("count(//table[contains(@class, 'filterable')]/tbody/tr[not(@hidden)][not(contains(@class, 'st-PASSED'))])"));
  EXPECT_EQ("0", page.value("count(//details[not(@hidden)][not(contains(@class, 'st-PASSED'))])"));
  EXPECT_NE("0", page.value("count(//table[contains(@class, 'filterable')]/tbody/tr[not(@hidden)])"));
}

TEST(BrowserReportPages, EveryTestCasePageLoadsCleanly) {
  ASSERT_TRUE(fs::exists(chromium()));
  ExampleRun example("ENU");
  ASSERT_TRUE(fs::exists(example.contextPage()));
  const MarkupDoc context(readFile(example.contextPage()), MarkupDoc::Kind::Html);
  std::vector<std::string> pages;
  for (const std::string& link : context.all("//details//a[contains(@class, 'report-link')]/@href")) {
    pages.push_back(linkTarget(example.contextPage(), link));
  }
  ASSERT_FALSE(pages.empty());
  for (const std::string& path : pages) {
    SCOPED_TRACE(path);
    const Rendered rendered = load(fileUrl(path));
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    const MarkupDoc page(rendered.dom, MarkupDoc::Kind::Html);
    ASSERT_TRUE(page.parsed());
    EXPECT_EQ("ready", page.value("string(/html/@data-script)"));
    EXPECT_EQ("1", page.value("count(//*[@id='verdict'])"));
    // Each assertion row is an anchor "a" + its number, counted from 1.
    const std::vector<std::string> rows = page.all("//table[contains(@class, 'filterable')]/tbody/tr/@id");
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ("a" + std::to_string(i + 1), rows[i]);
    for (const std::string& link : page.all("//a[@href and not(starts-with(@href, '#'))]/@href | //img/@src")) {
      EXPECT_TRUE(fs::is_regular_file(linkTarget(path, link))) << link;
    }
  }
}

}  // namespace
}  // namespace quallo::test
