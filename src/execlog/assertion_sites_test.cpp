#include "execlog/assertion_sites.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"
#include "temp_dir.h"

namespace quallo {
namespace {

// Scans source texts into sites of its own, as the source scan does with the
// files of the catalogue.
class ScanAssertionSites : public ::testing::Test {
 protected:
  void scan(int fileNumber, const std::string& source) {
    std::istringstream in(source);
    sites.scan(fileNumber, in);
  }
  std::string siteAt(int fileNumber, int lineNumber) const {
    return statementAt(sites, fileNumber, lineNumber);
  }

  // The statement stored for the line, or "<none>"; a stored site must know
  // whether its statement may frame a run.
  static std::string statementAt(const AssertionSites& from, int fileNumber, int lineNumber) {
    const AssertionSite* site = from.find(fileNumber, lineNumber);
    if (site == nullptr) return "<none>";
    EXPECT_EQ(mayFrameARun(site->statement), site->mayFrameARun) << site->statement;
    return site->statement;
  }

  AssertionSites sites;
};

TEST_F(ScanAssertionSites, MarksTheStatementsThatMayStartOrFinishARun) {
  scan(1,
       "KVT_ASSERT_NAME(\"Starting test case: tc1\");\n"
       "KVT_ASSERT(speed > 0);\n"
       "KVT_ASSERT_NAME(\"Finished \"\n"
       "  \"test case: tc1\");\n");
  ASSERT_NE(nullptr, sites.find(1, 1));
  EXPECT_TRUE(sites.find(1, 1)->mayFrameARun);
  EXPECT_FALSE(sites.find(1, 2)->mayFrameARun);
  EXPECT_TRUE(sites.find(1, 4)->mayFrameARun);  // the text of the joined lines counts
}

TEST_F(ScanAssertionSites, StoresEachStatementUnderTheLineOfItsSemicolon) {
  scan(3,
       "// motor tests\n"                             // 1
       "\n"                                           // 2: blank lines count too
       "void test() {\n"                              // 3
       "    KVT_ASSERT(speed > 0);\n"                 // 4
       "\t// KVT_ASSERT(commented out);\n"            // 5
       "  /* KVT_ASSERT(commented out); */\n"         // 6
       "    x = 1; // KVT_ASSERT(after code);\n"      // 7: code comes first
       "    KVT_ASSERT_EQUAL(\n"                      // 8
       "        \"three lines\",\n"                   // 9
       "        speed);\n"                            // 10
       "\t \tKVT_ASSERT(tabbed); // note  \r\n"       // 11
       "    KVT_ASSERT(a,\n"                          // 12
       "// KVT_ASSERT(taken as it comes)\n"           // 13
       "   b);\n"                                     // 14
       "}\n");                                        // 15
  const struct {
    int line;
    const char* statement;
  } cases[] = {
      {4, "KVT_ASSERT(speed > 0);"},
      {7, "x = 1; // KVT_ASSERT(after code);"},
      {10, "KVT_ASSERT_EQUAL(\"three lines\",speed);"},
      {11, "KVT_ASSERT(tabbed); // note  "},
      // A continuation line is neither a comment nor a statement of its own.
      {14, "KVT_ASSERT(a,// KVT_ASSERT(taken as it comes)b);"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.statement, siteAt(3, c.line));
  }
  for (int line : {1, 2, 3, 5, 6, 8, 9, 12, 13, 15, 16}) {
    SCOPED_TRACE(line);
    EXPECT_EQ("<none>", siteAt(3, line));
  }
}

TEST_F(ScanAssertionSites, DropsAStatementWhoseSemicolonNeverComes) {
  scan(1,
       "KVT_ASSERT(first);\n"
       "KVT_ASSERT(open,\n"
       "  still open)\n"
       "KVT_ASSERT(swallowed)");
  EXPECT_EQ("KVT_ASSERT(first);", siteAt(1, 1));
  // The open statement takes every following line as its continuation, the
  // last one too, though it names the macro itself.
  for (int line = 2; line <= 5; ++line) EXPECT_EQ("<none>", siteAt(1, line)) << line;
}

TEST_F(ScanAssertionSites, CountsAFileAsScannedThoughItHoldsNoStatement) {
  scan(7, "int x;\n// KVT_ASSERT(commented out);\n");
  scan(8, "");
  EXPECT_TRUE(sites.hasFile(7));
  EXPECT_TRUE(sites.hasFile(8));
  EXPECT_FALSE(sites.hasFile(9));
  EXPECT_EQ("<none>", siteAt(7, 2));
  EXPECT_EQ("<none>", siteAt(9, 1));  // a file that was never scanned has no sites either
}

TEST_F(ScanAssertionSites, ScansEverySourceFileOfTheCatalogue) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("src/motor.c"), "int x;\n  KVT_ASSERT(x == 0);\n");
  const SourceFileTable sources = {
      {2, dir.file("src/motor.c")},
      {5, dir.file("missing.c")},
      // Written with backslashes, as the info file often has it.
      {9, dir.path() + "\\src\\motor.c"},
  };

  const SourceScan found = collectAssertionSites(sources);
  EXPECT_TRUE(found.anyFileOpened);
  EXPECT_EQ("KVT_ASSERT(x == 0);", statementAt(found.sites, 2, 2));
  EXPECT_EQ("KVT_ASSERT(x == 0);", statementAt(found.sites, 9, 2));
  // A file that cannot be opened is still scanned and has no sites.
  EXPECT_TRUE(found.sites.hasFile(5));
  EXPECT_EQ("<none>", statementAt(found.sites, 5, 2));
  EXPECT_FALSE(found.sites.hasFile(4));
}

TEST_F(ScanAssertionSites, TellsWhenNoSourceFileCanBeOpened) {
  EXPECT_FALSE(collectAssertionSites(SourceFileTable()).anyFileOpened);  // the catalogue names none
  test::ScopedTempDir dir;
  const SourceScan found = collectAssertionSites({{1, dir.file("gone.c")}, {2, dir.path()}});
  EXPECT_FALSE(found.anyFileOpened);
  EXPECT_TRUE(found.sites.hasFile(1));
  EXPECT_TRUE(found.sites.hasFile(2));
}

}  // namespace
}  // namespace quallo
