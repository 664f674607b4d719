#include "render/report_files.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "processor_setup.h"
#include "temp_dir.h"
#include "util/text_utils.h"

namespace quallo {
namespace {

using test::copyStylesheets;
using test::kStylesheets;

// Slashes in the directory become backslashes and quotes are dropped. A name that ends in its
// separator leaves an empty last component, so "P::" gives just the extension: "q\.xml".
TEST(ReportPaths, NameTheFilesAfterTheLastNameComponent) {
  const struct {
    const char* outDirectory;
    const char* name;
    const char* xml;
    const char* html;
  } cases[] = {
      {"out", "Pkg::Ctx.tc1", "out\\tc1.xml", "out\\tc1.html"},
      {"out", "Pkg::Ctx", "out\\Ctx.xml", "out\\Ctx.html"},
      {"a/b", "Plain", "a\\b\\Plain.xml", "a\\b\\Plain.html"},
      {"\"q\"", "P::", "q\\.xml", "q\\.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportPaths paths = reportPaths(c.outDirectory, c.name);
    EXPECT_EQ(c.xml, paths.xml);
    EXPECT_EQ(c.html, paths.html);
  }
}

TEST(PageAddress, ReachesTheFileOfEachNameFromTheLinkingPage) {
  struct Case {
    const char* from;
    const char* to;
    const char* address;
  };
  const Case cases[] = {
      {"Pkg::Ctx", "Pkg::Ctx.tc1", "tc1.html"},
      {"Pkg::Ctx.tc1", "Pkg::Ctx", "Ctx.html"},
      {"Ctx", "Ctx.half%41%2Fquarter", "half%2541%252Fquarter.html"},
      {"Ctx", "Ctx.hash#1 what?2 a&b", "hash%231%20what%3F2%20a%26b.html"},
      {"Ctx", "Ctx.it's <x>", "it%27s%20%3Cx%3E.html"},
      // Double quotes are no part of a report's file name.
      {"Ctx", "Ctx.say \"hi\"", "say%20hi.html"},
      {"Ctx", "Ctx.t\x1b" "c2", "t%1Bc2.html"},
      {"Ctx", "Ctx.~a-b_c", "~a-b_c.html"},
      // A name with a folder separator has its page in a folder.
      {"Ctx", "Ctx.sub\\tc", "sub/tc.html"},
      {"Ctx.sub/tc", "Ctx", "../Ctx.html"},
      {"Ctx.a/b//tc", "Ctx.x/y", "../../x/y.html"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.address, pageAddress(c.from, c.to)) << c.from << " -> " << c.to;
  }
  // The bytes of a name in another code page: POSIX keeps them in the file
  // name, Windows holds the name in Unicode.
#ifdef _WIN32
  EXPECT_EQ("%C3%9Cberlast.html", pageAddress("Ger\xe4t", "Ger\xe4t.\xdc" "berlast"));
#else
  EXPECT_EQ("%DCberlast.html", pageAddress("Ger\xe4t", "Ger\xe4t.\xdc" "berlast"));
#endif
  EXPECT_EQ("%C3%9Cberlast.html", pageAddress("Ger\xc3\xa4t", "Ger\xc3\xa4t.\xc3\x9c" "berlast"));
}

TEST(OpenReportFile, MakesTheOutputDirectoryOneLevelDeep) {
  const test::ScopedTempDir dir;
  {
    ReplacementFile file;
    EXPECT_TRUE(openReportFile(file, test::ownForm(dir.file("out/tc1.xml")), test::ownForm(dir.file("out"))));
    EXPECT_TRUE(file.write("<TestResult/>\n") && file.commit(false));
  }
  EXPECT_EQ("<TestResult/>\n", test::readFile(dir.file("out/tc1.xml")));
  ReplacementFile deeper;
  EXPECT_FALSE(openReportFile(deeper, test::ownForm(dir.file("a/b/tc1.xml")), test::ownForm(dir.file("a/b"))));
  EXPECT_FALSE(test::pathExists(dir.file("a")));
}

TEST(PageProcessor, IsTheOneBesideTheProgramElseTheSystems) {
  const test::ScopedTempDir dir;
  test::writeFile(dir.file("prog/xsltproc"), "#!/bin/sh\n");
  test::writeFile(dir.file("other/readme.txt"), "no processor here\n");
  EXPECT_EQ(pageProcessor(dir.file("prog/")), dir.file("prog/xsltproc"));
  EXPECT_EQ(pageProcessor(dir.file("other/")), "xsltproc");  // looked up on the search path when run
  EXPECT_EQ(pageProcessor(""), "xsltproc");
}

TEST(RenderHtml, EachLanguageLooksForItsOwnStylesheet) {
  const test::ScopedTempDir dir;
  test::writeFile(dir.file("out/tc1.xml"), "<TestResult kind=\"rk_testcase\"/>\n");
  const std::string processor = dir.file("none/xsltproc");  // nothing is rendered, only looked for
  const ReportLanguage languages[] = {ReportLanguage::English, ReportLanguage::ChineseSimplified,
                                      ReportLanguage::ChineseTraditional, ReportLanguage::Korean,
                                      ReportLanguage::Japanese};
  for (int present = 0; present < 5; ++present) {
    test::ScopedTempDir program;
    test::writeFile(program.file(kStylesheets[present]), "<xsl:stylesheet/>\n");
    for (int chosen = 0; chosen < 5; ++chosen) {
      SCOPED_TRACE(std::string(kStylesheets[present]) + " present, language " +
                   std::to_string(static_cast<int>(languages[chosen])));
      EXPECT_EQ(present == chosen, renderHtml(dir.file("out/tc1.xml"), dir.file("out/tc1.html"),
                                              program.path() + "/", languages[chosen], processor, false) !=
                                       PageRendering::InputMissing);
    }
  }
}

TEST(RenderHtml, MissingXmlFileFailsTheRendering) {
  const test::ScopedTempDir dir;
  copyStylesheets(dir.file("prog"));
  EXPECT_EQ(renderHtml(dir.file("out/none.xml"), dir.file("out/none.html"), dir.file("prog/"),
                       ReportLanguage::English, pageProcessor(dir.file("prog/")), false),
            PageRendering::InputMissing);
  EXPECT_FALSE(test::pathExists(dir.file("out/none.html")));
}

TEST(RenderHtml, TheProcessorWritesThePage) {
  const test::ScopedTempDir dir;
  copyStylesheets(dir.file("prog"));
  test::writeFile(dir.file("out/tc1.xml"),
                  "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcase\"><ResultHeader name=\"tc1\" "
                  "fullname=\"P::C.tc1\" time=\"t\"/></TestResult>\n");
  test::writeFile(dir.file("out/tc1.html"), "<html>earlier run</html>");
  EXPECT_EQ(renderHtml(dir.file("out/tc1.xml"), dir.file("out/tc1.html"), dir.file("prog/"),
                       ReportLanguage::English, pageProcessor(dir.file("prog/")), false),
            PageRendering::Rendered);
  const std::string page = test::readFile(dir.file("out/tc1.html"));
  EXPECT_NE(std::string::npos, page.find("<html"));
  EXPECT_EQ(std::string::npos, page.find("earlier run"));
}

// A processor that was started and left no page (one that died on its way)
// is run again, twice at most.
TEST(RenderHtml, AProcessorThatLeavesNoPageIsRunTwiceMoreAtMost) {
  const struct {
    int writesOnRun;  // the run that writes the page; 0: none does
    const char* runs;
    bool page;
  } cases[] = {{1, "1", true}, {2, "2", true}, {3, "3", true}, {0, "3", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.writesOnRun);
    const test::ScopedTempDir dir;
    copyStylesheets(dir.file("prog"));
    // The processor: counts its runs, and on the given one writes the file
    // after "-o".
    const std::string processor = dir.file("fake-xsltproc");
    test::writeFile(processor,
                    "#!/bin/sh\n"
                    "n=$(( $(cat \"" + dir.file("runs") + "\" 2>/dev/null || echo 0) + 1 ))\n"
                    "echo $n > \"" + dir.file("runs") + "\"\n"
                    "[ $n -eq " + std::to_string(c.writesOnRun) + " ] && echo '<html></html>' > \"$2\"\n"
                    "exit 0\n");
    std::filesystem::permissions(processor, std::filesystem::perms::owner_all);
    test::writeFile(dir.file("out/tc1.xml"), "<?xml version=\"1.0\"?>\n<TestResult/>\n");
    EXPECT_EQ(renderHtml(dir.file("out/tc1.xml"), dir.file("out/tc1.html"), dir.file("prog/"),
                         ReportLanguage::English, processor, false),
              c.page ? PageRendering::Rendered : PageRendering::NoPage);
    EXPECT_EQ(std::string(c.runs) + "\n", test::readFile(dir.file("runs")));
    EXPECT_EQ(c.page, std::filesystem::exists(dir.file("out/tc1.html")));
  }
}

// A processor that is there but cannot be started for a moment (under Wine
// the system refuses one more program now and then while many start) is
// tried again; one that is not there makes no page.
TEST(RenderHtml, AProcessorThatCouldNotStartIsTriedAgainWhileItIsThere) {
  const test::ScopedTempDir dir;
  copyStylesheets(dir.file("prog"));
  test::writeFile(dir.file("out/tc1.xml"), "<?xml version=\"1.0\"?>\n<TestResult/>\n");
  const std::string processor = dir.file("fake-xsltproc");
  test::writeFile(processor, "#!/bin/sh\necho '<html></html>' > \"$2\"\n");
  // Not runnable until a moment after the first try.
  std::filesystem::permissions(processor, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::thread allow([&processor] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    std::filesystem::permissions(processor, std::filesystem::perms::owner_all);
  });
  const PageRendering rendered = renderHtml(dir.file("out/tc1.xml"), dir.file("out/tc1.html"),
                                            dir.file("prog/"), ReportLanguage::English, processor, false);
  allow.join();
  EXPECT_EQ(rendered, PageRendering::Rendered);
  EXPECT_TRUE(std::filesystem::exists(dir.file("out/tc1.html")));

  EXPECT_EQ(renderHtml(dir.file("out/tc1.xml"), dir.file("out/tc1.html"), dir.file("prog/"),
                       ReportLanguage::English, dir.file("none/xsltproc"), false),
            PageRendering::NoPage);
  EXPECT_FALSE(std::filesystem::exists(dir.file("out/tc1.html")));
}

// The page is the processor's work, taken only when the processor ended
// well and the page is complete: a page cut short (a full disk) or a
// processor that failed leaves no page, not even the previous one, and
// nothing beside it.
TEST(RenderHtml, TakesOnlyACompletePageOfAProcessorThatEndedWell) {
  const struct {
    const char* what;
    const char* script;  // the processor: $2 is the page it is to write
    bool page;
  } cases[] = {
      {"a complete page", "printf '<html><body>new</body></html>\\n' > \"$2\"", true},
      {"cut short", "printf '<html><body>new</bo' > \"$2\"", false},
      {"empty", ": > \"$2\"", false},
      {"a complete page but an error", "printf '<html></html>' > \"$2\"; exit 3", false},
      {"killed on its way", "printf '<html></html>' > \"$2\"; kill -9 $$", false},
      {"no page at all", "exit 0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::ScopedTempDir dir;
    copyStylesheets(dir.file("prog"));
    const std::string processor = dir.file("fake-xsltproc");
    test::writeFile(processor, std::string("#!/bin/sh\n") + c.script + "\n");
    std::filesystem::permissions(processor, std::filesystem::perms::owner_all);
    test::writeFile(dir.file("out/tc1.xml"), "<?xml version=\"1.0\"?>\n<TestResult/>\n");
    test::writeFile(dir.file("out/tc1.html"), "<html>earlier run</html>");
    EXPECT_EQ(renderHtml(dir.file("out/tc1.xml"), dir.file("out/tc1.html"), dir.file("prog/"),
                         ReportLanguage::English, processor, true),
              c.page ? PageRendering::Rendered : PageRendering::NoPage);
    EXPECT_EQ(test::listTree(dir.file("out")),
              c.page ? (std::vector<std::string>{"tc1.html", "tc1.xml"}) : std::vector<std::string>{"tc1.xml"});
    if (c.page) {
      EXPECT_EQ(test::readFile(dir.file("out/tc1.html")), "<html><body>new</body></html>\n");
    }
  }
}

// Pages rendered side by side: at most as many processors run at once as
// asked, and fewer where their reports need more memory than the budget
// allows beside each other (about 30 bytes per byte of XML), down to one
// page at a time; each page ends as its own processor did, in whatever
// order they end.
TEST(PageRenderer, RunsAtMostTheAskedProcessorsAtOnceWithinTheMemoryBudget) {
  const struct {
    unsigned sideBySide;
    std::uint64_t budget;
    int most;
  } cases[] = {
      {1, 1 << 30, 1},
      {3, 1 << 30, 3},
      {6, 1 << 30, 6},
      {6, 30 * 2 * 100, 2},  // room for two reports of 100 bytes
      {6, 30 * 100 - 1, 1},  // not even for one: each renders alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sideBySide) + " side by side, budget " + std::to_string(c.budget));
    const test::ScopedTempDir dir;
    copyStylesheets(dir.file("prog"));
    const std::string log = dir.file("processor.log");
    // Page p0 takes longest and p2 leaves none.
    const std::string processor = dir.file("fake-xsltproc");
    test::writeFile(processor,
                    "#!/bin/sh\n"
                    "for a; do xml=$a; done\n"
                    "name=$(basename \"$xml\" .xml)\n"
                    "echo \"start $name\" >> \"" + log + "\"\n"
                    "[ $name = p0 ] && sleep 0.4 || sleep 0.1\n"
                    "echo \"end $name\" >> \"" + log + "\"\n"
                    "[ $name = p2 ] || echo '<html></html>' > \"$2\"\n");
    std::filesystem::permissions(processor, std::filesystem::perms::owner_all);
    PageRenderer renderer(processor, false, c.sideBySide, c.budget);
    std::vector<int> numbers;
    for (int page = 0; page < 6; ++page) {
      const std::string name = dir.file("out/p" + std::to_string(page));
      test::writeFile(name + ".xml", "<?xml version=\"1.0\"?>\n<TestResult>" + std::string(52, ' ') +
                                         "</TestResult>\n");  // 100 bytes
      numbers.push_back(renderer.start(name + ".xml", name + ".html", dir.file("prog/"),
                                       ReportLanguage::English));
    }
    EXPECT_EQ(renderer.start(dir.file("out/none.xml"), dir.file("out/none.html"), dir.file("prog/"),
                             ReportLanguage::English),
              -1);
    renderer.finishAll();
    EXPECT_EQ(0, renderer.running());
    EXPECT_EQ(c.most, renderer.mostAtOnce());
    std::istringstream lines(test::readFile(log));
    int running = 0, most = 0;
    for (std::string line; std::getline(lines, line);) {
      running += line.rfind("start ", 0) == 0 ? 1 : -1;
      most = std::max(most, running);
    }
    EXPECT_EQ(c.most, most);
    for (int page = 0; page < 6; ++page) {
      EXPECT_EQ(numbers[page], page);
      EXPECT_EQ(renderer.outcome(numbers[page]), page == 2 ? PageRendering::NoPage : PageRendering::Rendered);
      EXPECT_EQ(page != 2, std::filesystem::exists(dir.file("out/p" + std::to_string(page) + ".html")));
    }
  }
}

// A code test case of `rows` assertions, the last one failing.
std::string codeTestCaseReport(int rows) {
  std::string xml =
      "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcase\"><ResultHeader name=\"tc1\" "
      "fullname=\"P::C.tc1\" time=\"t\"/><TestCaseResult name=\"tc1\" fullname=\"P::C.tc1\" testType=\"tt_Code\" "
      "status=\"FAILED\" verificationResult=\"v\"><ResultForCode>\n";
  for (int row = 1; row <= rows; ++row) {
    xml += "<AssertionInfo name=\"check " + std::to_string(row) + "\" status=\"" +
           (row == rows ? "FAILED" : "PASSED") + "\" filename=\"t.cpp\" lnr=\"" + std::to_string(row) + "\"/>\n";
  }
  return xml + "</ResultForCode></TestCaseResult></TestResult>\n";
}

// A test case too long for one page gets its table on part pages beside
// the page, put in place with it; the parts of an earlier, longer table
// after the new ones go, and nothing the processor wrote is left aside or
// elsewhere. So too in a folder whose name an address must escape, and in
// one named relative to the current directory (which the processor does
// not resolve its further documents against).
TEST(RenderHtml, PutsThePartPagesInPlaceWithThePage) {
  for (const char* folder : {"out", "my out%41 'a' #1", ""}) {
    SCOPED_TRACE(folder);
    const test::ScopedTempDir dir;
    copyStylesheets(dir.file("prog"));
    const std::string out = *folder != '\0' ? dir.file(folder)
                                            : std::filesystem::relative(dir.file("rel"), std::filesystem::current_path())
                                                  .string();
    ASSERT_FALSE(out.empty());
    const std::string place = out + "/";
    test::writeFile(place + "tc1.xml", codeTestCaseReport(2250));
    for (const char* earlier : {"tc1.part1.html", "tc1.part3.html", "tc1.part4.html", "tc1.part5.html"}) {
      test::writeFile(place + earlier, "<html>earlier run</html>");
    }
    ASSERT_EQ(renderHtml(place + "tc1.xml", place + "tc1.html", dir.file("prog/"), ReportLanguage::English,
                         pageProcessor(dir.file("prog/")), false),
              PageRendering::Rendered);
    EXPECT_EQ(test::listTree(out),
              (std::vector<std::string>{"tc1.html", "tc1.part1.html", "tc1.part2.html", "tc1.part3.html", "tc1.xml"}));
    EXPECT_EQ(test::listTree(dir.path()).size(), test::listTree(dir.file("prog")).size() + 5);
    const std::string page = test::readFile(place + "tc1.html");
    EXPECT_NE(std::string::npos, page.find(" data-parts=\"3\""));
    EXPECT_NE(std::string::npos, page.find("tc1.part3.html\""));
    const struct {
      const char* file;
      const char* first;
      const char* last;
    } parts[] = {{"tc1.part1.html", "ID=\"a1\"", "ID=\"a1000\""},
                 {"tc1.part2.html", "ID=\"a1001\"", "ID=\"a2000\""},
                 {"tc1.part3.html", "ID=\"a2001\"", "ID=\"a2250\""}};
    for (const auto& part : parts) {
      SCOPED_TRACE(part.file);
      const std::string text = test::readFile(place + part.file);
      EXPECT_EQ(std::string::npos, text.find("earlier run"));
      EXPECT_NE(std::string::npos, text.find(part.first));
      EXPECT_NE(std::string::npos, text.find(part.last));
      EXPECT_NE(std::string::npos, text.find("tc1.html\""));
    }
  }
}

// A page is put in place only with every part it links, each complete;
// otherwise neither the page nor what the processor wrote of its parts is
// left.
TEST(RenderHtml, TakesAPageOnlyWithAllItsPartsComplete) {
  const struct {
    const char* what;
    const char* script;  // $s is the start of the parts' names, $e their end
    bool page;
  } cases[] = {
      {"all parts", "printf '<html></html>' > \"$s\"1\"$e\"; printf '<html></html>' > \"$s\"2\"$e\"", true},
      {"a part missing", "printf '<html></html>' > \"$s\"1\"$e\"", false},
      {"no part at all", ":", false},
      {"a part cut short", "printf '<html></html>' > \"$s\"1\"$e\"; printf '<html>' > \"$s\"2\"$e\"", false},
      {"a part more than linked", "for n in 1 2 3; do printf '<html></html>' > \"$s$n$e\"; done", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::ScopedTempDir dir;
    copyStylesheets(dir.file("prog"));
    const std::string processor = dir.file("fake-xsltproc");
    test::writeFile(processor, std::string("#!/bin/sh\n") +
                                   "s=${5#file://}; e=$8\nprintf '<html><nav data-parts=\"2\"></nav></html>' > \"$2\"\n" + c.script + "\n");
    std::filesystem::permissions(processor, std::filesystem::perms::owner_all);
    test::writeFile(dir.file("out/tc1.xml"), "<?xml version=\"1.0\"?>\n<TestResult/>\n");
    EXPECT_EQ(renderHtml(dir.file("out/tc1.xml"), dir.file("out/tc1.html"), dir.file("prog/"),
                         ReportLanguage::English, processor, false),
              c.page ? PageRendering::Rendered : PageRendering::NoPage);
    EXPECT_EQ(test::listTree(dir.file("out")),
              c.page ? (std::vector<std::string>{"tc1.html", "tc1.part1.html", "tc1.part2.html", "tc1.xml"})
                     : std::vector<std::string>{"tc1.xml"});
  }
}

// A link in the page's place is replaced by the page, never written through.
TEST(RenderHtml, ReplacesALinkInThePagesPlace) {
  const test::ScopedTempDir dir;
  copyStylesheets(dir.file("prog"));
  test::writeFile(dir.file("out/tc1.xml"),
                  "<?xml version=\"1.0\"?>\n<TestResult kind=\"rk_testcase\"><ResultHeader name=\"tc1\" "
                  "fullname=\"P::C.tc1\" time=\"t\"/></TestResult>\n");
  test::writeFile(dir.file("elsewhere/notes.txt"), "keep");
  std::filesystem::create_symlink(dir.file("elsewhere/notes.txt"), dir.file("out/tc1.html"));
  ASSERT_EQ(renderHtml(dir.file("out/tc1.xml"), dir.file("out/tc1.html"), dir.file("prog/"),
                       ReportLanguage::English, pageProcessor(dir.file("prog/")), false),
            PageRendering::Rendered);
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("out/tc1.html")));
  EXPECT_NE(std::string::npos, test::readFile(dir.file("out/tc1.html")).find("</html>"));
  EXPECT_EQ(test::readFile(dir.file("elsewhere/notes.txt")), "keep");
}

// What the page reads as its history, wherever the output directory lies
// and whatever the report is named; the processor's loader opens an
// address as a file name first and then with its "%XX" decoded.
TEST(HistoryReadByPage, FindsWhatTheProcessorsLoaderWouldOpen) {
  using What = PageHistoryRead::What;
  const struct {
    const char* what;
    const char* out;      // the output directory below the test's folder
    const char* report;   // the report's file name without ".xml"
    const char* planted;  // a file put there beforehand, or nullptr
    bool history;         // the report's own history is there
    What expected;
  } cases[] = {
      {"a plain folder", "out", "Ctx", nullptr, true, What::TheHistory},
      {"no history yet", "out", "Ctx", nullptr, false, What::Nothing},
      {"a blank in the path", "my tests/out", "Ctx", nullptr, true, What::TheHistory},
      {"a folder spelled as the escaped path beside it", "my tests/out", "Ctx",
       "my%20tests/out/history/Ctx.xml", true, What::Elsewhere},
      {"a hash in the path", "a#b/out", "Ctx", "a/history/Ctx.xml", true, What::TheHistory},
      {"a question mark in the path", "a?b/out", "Ctx", "history/Ctx.xml", true, What::TheHistory},
      {"a hash in the path, no history", "a#b/out", "Ctx", "history/Ctx.xml", false, What::Nothing},
      // The processor reads "%41" in the report's address as "A": the page
      // looks for its history in a folder "loadA", which is not there, or
      // another program's.
      {"an escape in the path", "load%41/out", "Ctx", nullptr, true, What::Nothing},
      {"an escape in the path, the folder it names planted", "load%41/out", "Ctx",
       "loadA/out/history/Ctx.xml", true, What::Elsewhere},
      {"a non-ASCII folder", "Pr\xC3\xBC" "fung/out", "Ctx", nullptr, true, What::TheHistory},
      {"a name spelled as another report's history", "out", "Load%", "out/history/Load%25.xml", true,
       What::OtherFile},
      {"a name whose escapes make a folder", "out", "half%41%2Fquarter", nullptr, true, What::Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::ScopedTempDir dir;
    const std::string out = dir.file(c.out);
    const std::string xml = out + "/" + c.report + ".xml";
    const std::string history = out + "/history/" + c.report + ".xml";
    test::writeFile(xml, "<TestResult/>");
    if (c.history) test::writeFile(history, "<ReportHistory/>");
    if (c.planted != nullptr) test::writeFile(dir.file(c.planted), "<!DOCTYPE x SYSTEM \"/etc/hostname\"><x/>");
    const PageHistoryRead read = historyReadByPage(test::ownForm(xml), test::ownForm(history));
    EXPECT_EQ(read.what, c.expected);
    if (c.expected == What::OtherFile) {
      EXPECT_EQ(read.file, test::ownForm(dir.file(c.planted)));
    }
  }
}

// The style file of the program directory goes into the output directory;
// a file there is rewritten only when its bytes differ, and nothing is left
// beside it.
TEST(PlacePageStyle, CopiesTheStyleAndRewritesOnlyAFileThatDiffers) {
  const std::string style = "body { margin: 0; }\n";
  const struct {
    const char* present;  // nullptr: no file there yet
    bool rewritten;
  } cases[] = {
      {nullptr, true},
      {"body { margin: 0; }\n", false},
      {"body { margin: 1px; }\n", true},
      {"body { margin: 0; }\nh1 { }\n", true},  // the style and more
      {"body { margin: 0; }", true},             // the style cut short
      {"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.present == nullptr ? "none" : c.present);
    const test::ScopedTempDir dir;
    test::writeFile(dir.file("prog/quallo-report.css"), style);
    test::writeFile(dir.file("out/readme.txt"), "the output directory\n");
    const std::filesystem::file_time_type earlier =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    if (c.present != nullptr) {
      test::writeFile(dir.file("out/quallo-report.css"), c.present);
      std::filesystem::last_write_time(dir.file("out/quallo-report.css"), earlier);
    }
    EXPECT_TRUE(placePageStyle(test::ownForm(dir.file("prog/")), test::ownForm(dir.file("out")), false));
    EXPECT_EQ(style, test::readFile(dir.file("out/quallo-report.css")));
    if (c.present != nullptr) {
      EXPECT_EQ(c.rewritten, std::filesystem::last_write_time(dir.file("out/quallo-report.css")) != earlier);
    }
    EXPECT_EQ(test::listTree(dir.file("out")), (std::vector<std::string>{"quallo-report.css", "readme.txt"}));
  }
}

TEST(PlacePageStyle, FailsWithoutTouchingWhatIsThere) {
  const test::ScopedTempDir dir;
  // No style beside the program: an earlier file stays as it was.
  test::writeFile(dir.file("prog/readme.txt"), "the program directory\n");
  test::writeFile(dir.file("out/quallo-report.css"), "earlier");
  EXPECT_FALSE(placePageStyle(test::ownForm(dir.file("prog/")), test::ownForm(dir.file("out")), false));
  EXPECT_EQ("earlier", test::readFile(dir.file("out/quallo-report.css")));

  // A folder of that name, and an output directory that is not there.
  test::writeFile(dir.file("prog/quallo-report.css"), "body { }\n");
  test::writeFile(dir.file("taken/quallo-report.css/inner"), "x");
  EXPECT_FALSE(placePageStyle(test::ownForm(dir.file("prog/")), test::ownForm(dir.file("taken")), true));
  EXPECT_EQ(test::listTree(dir.file("taken")), std::vector<std::string>{"quallo-report.css/inner"});
  EXPECT_FALSE(placePageStyle(test::ownForm(dir.file("prog/")), test::ownForm(dir.file("missing")), false));
  EXPECT_FALSE(test::pathExists(dir.file("missing")));
}

}  // namespace
}  // namespace quallo
