/*
 * Finds languages by scanning kReportLanguages from the front; a value outside the enumeration
 * falls back to the first row, so its stylesheet is "TestResult2ENU.xslt".
 */
#include "util/report_language.h"

namespace quallo {

const LanguageFacts& languageFacts(ReportLanguage language) {
  for (const LanguageFacts& facts : kReportLanguages) {
    if (facts.language == language) return facts;
  }
  return kReportLanguages[0];
}

const LanguageFacts* findLanguageByCode(const std::string& code) {
  for (const LanguageFacts& facts : kReportLanguages) {
    // The whole string is compared, embedded NULs included.
    if (code == facts.code) return &facts;
  }
  return nullptr;
}

std::string stylesheetName(ReportLanguage language) {
  return std::string("TestResult2") + languageFacts(language).code + ".xslt";
}

}  // namespace quallo
