#pragma once
// The report languages, one row each: the one place that knows them. The
// command line takes a language by its code and lists the codes in its usage
// line, the renderer picks the language's stylesheet, and the report header
// writes its time in the language's time locale.

#include <string>

#include "platform/system_info.h"

namespace quallo {

// A report language; its value is the language's number.
enum class ReportLanguage {
  English = 1,
  ChineseSimplified = 2,
  ChineseTraditional = 3,
  Korean = 4,
  Japanese = 5,
};

struct LanguageFacts {
  ReportLanguage language;
  const char* code;  // the language's name on the command line and in its stylesheet's name
  TimeLocale timeLocale;
  // False: choosing the language leaves the time locale as an earlier choice
  // left it, so the report time is written in this row's locale only while no
  // other language was chosen before.
  bool selectsTimeLocale;
};

// Every report language, in the order of their numbers. The first row is
// the language and the time locale of a run that chooses none.
inline constexpr LanguageFacts kReportLanguages[] = {
    {ReportLanguage::English, "ENU", {"en_US", "en-US"}, false},
    {ReportLanguage::ChineseSimplified, "CHS", {"zh_CN", "zh-CN"}, true},
    {ReportLanguage::ChineseTraditional, "CHT", {"zh_TW", "zh-TW"}, true},
    {ReportLanguage::Korean, "KOR", {"ko_KR", "ko-KR"}, true},
    {ReportLanguage::Japanese, "JPN", {"ja_JP", "ja-JP"}, true},
};

// The row of `language`; the first row for a value outside the enumeration.
const LanguageFacts& languageFacts(ReportLanguage language);

// The row whose code is `code`, compared byte for byte (case counts);
// nullptr when no language has that code.
const LanguageFacts* findLanguageByCode(const std::string& code);

// The file name of the stylesheet that renders a report in `language`:
// "TestResult2" + its code + ".xslt".
std::string stylesheetName(ReportLanguage language);

}  // namespace quallo
