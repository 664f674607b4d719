#include "execlog/assertion_sites.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"
#include "temp_dir.h"

namespace quallo {
namespace {

class CollectAssertionSites : public ::testing::Test {
 protected:
  void TearDown() override {
    releaseAssertionSites();
    clearTestCatalogue();
  }
  static void collect(int fileNumber, const std::string& source) {
    std::istringstream in(source);
    collectAssertionSites(fileNumber, in);
  }
  static std::string siteAt(int fileNumber, int lineNumber) {
    const AssertionSite* site = lookupAssertionSite(fileNumber, lineNumber);
    if (site == nullptr) return "<none>";
    EXPECT_EQ(mayFrameARun(site->statement), site->mayFrameARun) << site->statement;
    return site->statement;
  }
};

TEST_F(CollectAssertionSites, MarksTheStatementsThatMayStartOrFinishARun) {
  collect(1,
          "KVT_ASSERT_NAME(\"Starting test case: tc1\");\n"
          "KVT_ASSERT(speed > 0);\n"
          "KVT_ASSERT_NAME(\"Finished \"\n"
          "  \"test case: tc1\");\n");
  ASSERT_NE(nullptr, lookupAssertionSite(1, 1));
  EXPECT_TRUE(lookupAssertionSite(1, 1)->mayFrameARun);
  EXPECT_FALSE(lookupAssertionSite(1, 2)->mayFrameARun);
  EXPECT_TRUE(lookupAssertionSite(1, 4)->mayFrameARun);  // the text of the joined lines counts
}

TEST_F(CollectAssertionSites, StoresEachStatementUnderTheLineOfItsSemicolon) {
  collect(3,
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

TEST_F(CollectAssertionSites, DropsAStatementWhoseSemicolonNeverComes) {
  collect(1,
          "KVT_ASSERT(first);\n"
          "KVT_ASSERT(open,\n"
          "  still open)\n"
          "KVT_ASSERT(swallowed)");
  EXPECT_EQ("KVT_ASSERT(first);", siteAt(1, 1));
  // The open statement takes every following line as its continuation, the
  // last one too, though it names the macro itself.
  for (int line = 2; line <= 5; ++line) EXPECT_EQ("<none>", siteAt(1, line)) << line;
}

TEST_F(CollectAssertionSites, ScansEverySourceFileOfTheCatalogue) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("src/motor.c"), "int x;\n  KVT_ASSERT(x == 0);\n");
  std::istringstream info("FILE \"" + dir.file("src/motor.c") + "\" 2\n" +
                          "FILE \"" + dir.file("missing.c") + "\" 5\n" +
                          // Written with backslashes, as the info file often has it.
                          "FILE \"" + dir.path() + "\\src\\motor.c\" 9\n");
  readInfo(info);

  EXPECT_TRUE(collectAssertionSites());
  EXPECT_EQ("KVT_ASSERT(x == 0);", siteAt(2, 2));
  EXPECT_EQ("KVT_ASSERT(x == 0);", siteAt(9, 2));
  // A file that cannot be opened is still visited and has no sites.
  EXPECT_TRUE(hasAssertionSites(5));
  EXPECT_EQ("<none>", siteAt(5, 2));
  EXPECT_FALSE(hasAssertionSites(4));

  releaseAssertionSites();
  EXPECT_EQ("<none>", siteAt(2, 2));
  EXPECT_FALSE(hasAssertionSites(5));
}

TEST_F(CollectAssertionSites, FailsWhenNoSourceFileCanBeOpened) {
  EXPECT_FALSE(collectAssertionSites());  // the catalogue names none
  test::ScopedTempDir dir;
  std::istringstream info("FILE \"" + dir.file("gone.c") + "\" 1\nFILE \"" + dir.path() + "\" 2\n");
  readInfo(info);
  EXPECT_FALSE(collectAssertionSites());
  EXPECT_TRUE(hasAssertionSites(1));
  EXPECT_TRUE(hasAssertionSites(2));
}

}  // namespace
}  // namespace quallo
