/*
 * Pins the language table and its lookups to literal values written out here, so a changed code,
 * number, locale or row order fails a test. One test walks the table row by row through both
 * lookups and the stylesheet name; the other two cover what lies outside it, where a lookup by
 * value falls back to the first row and a lookup by code gives nullptr.
 */
#include "util/report_language.h"

#include <cstddef>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace quallo {
namespace {

TEST(ReportLanguages, EachRowHoldsItsCodeNumberStylesheetAndTimeLocale) {
  const struct {
    ReportLanguage language;
    const char* code;
    int number;
    const char* stylesheet;
    const char* icuName;
    const char* windowsName;
    bool selectsTimeLocale;
  } cases[] = {
      {ReportLanguage::English, "ENU", 1, "TestResult2ENU.xslt", "en_US", "en-US", false},
      {ReportLanguage::ChineseSimplified, "CHS", 2, "TestResult2CHS.xslt", "zh_CN", "zh-CN", true},
      {ReportLanguage::ChineseTraditional, "CHT", 3, "TestResult2CHT.xslt", "zh_TW", "zh-TW", true},
      {ReportLanguage::Korean, "KOR", 4, "TestResult2KOR.xslt", "ko_KR", "ko-KR", true},
      {ReportLanguage::Japanese, "JPN", 5, "TestResult2JPN.xslt", "ja_JP", "ja-JP", true},
  };
  // The loop indexes both tables with one row number, so differing sizes must end the test here; a
  // new language needs a row in each.
  ASSERT_EQ(std::size(cases), std::size(kReportLanguages));
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    const auto& c = cases[row];
    SCOPED_TRACE(c.code);
    EXPECT_EQ(c.language, kReportLanguages[row].language) << "the rows go in the order of their numbers";
    const LanguageFacts& facts = languageFacts(c.language);
    EXPECT_EQ(c.language, facts.language);
    EXPECT_STREQ(c.code, facts.code);
    EXPECT_EQ(c.number, static_cast<int>(facts.language));
    EXPECT_EQ(c.stylesheet, stylesheetName(c.language));
    EXPECT_STREQ(c.icuName, facts.timeLocale.icuName);
    EXPECT_STREQ(c.windowsName, facts.timeLocale.windowsName);
    EXPECT_EQ(c.selectsTimeLocale, facts.selectsTimeLocale);
    // Compares addresses: both lookups must return the same row of the table, not an equal copy.
    EXPECT_EQ(&facts, findLanguageByCode(c.code));
  }
}

TEST(ReportLanguages, AValueOutsideTheEnumerationGetsTheFirstRow) {
  // The numbers just below and above the valid 1 to 5, and a negative one.
  for (int number : {0, 6, -1}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(&kReportLanguages[0], &languageFacts(static_cast<ReportLanguage>(number)));
    EXPECT_EQ("TestResult2ENU.xslt", stylesheetName(static_cast<ReportLanguage>(number)));
  }
}

TEST(FindLanguageByCode, FindsNothingButAnExactCode) {
  for (const char* code : {"", "jpn", "Jpn", "JPN ", " JPN", "JP", "JPNX", "1", "ja_JP", "TestResult2JPN"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(nullptr, findLanguageByCode(code));
  }
  // The explicit length 4 keeps the NUL in the string, so a comparison that stopped at it would
  // match "JPN".
  EXPECT_EQ(nullptr, findLanguageByCode(std::string("JPN\0", 4)));
}

}  // namespace
}  // namespace quallo
