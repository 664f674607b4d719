#include "platform/system_info.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

namespace quallo {
namespace {

// Tuesday 2024-03-05 12:00:00 UTC: the same day in nearly every time zone.
constexpr std::int64_t kMoment = 1709640000000;

void expectContainsAll(const std::string& text, std::initializer_list<const char*> parts,
                       const std::string& what) {
  for (const char* part : parts)
    EXPECT_NE(text.find(part), std::string::npos) << what << ": \"" << part << "\" not in " << text;
}

// Windows writes the long date of the locale in UTF-16; it reaches the report
// as UTF-8, whatever the ANSI code page (a Western one garbles these scripts).
TEST(TimeText, IsTheLongDateAndTimeOfTheLocaleAskedForInUtf8) {
  const struct {
    TimeLocale locale;
    const char* what;
    std::initializer_list<const char*> parts;
  } cases[] = {
      {TimeLocale::EnglishUS, "English", {"Tuesday", "March", "5", "2024"}},
      {TimeLocale::Japanese, "Japanese", {"2024年3月5日", "火曜日"}},
      {TimeLocale::ChineseSimplified, "Chinese (simplified)", {"2024年3月5日", "星期二"}},
      {TimeLocale::ChineseTraditional, "Chinese (traditional)", {"2024年3月5日", "星期二"}},
      {TimeLocale::Korean, "Korean", {"2024년 3월 5일", "화요일"}},
  };
  for (const auto& c : cases) expectContainsAll(timeText(kMoment, c.locale), c.parts, c.what);
}

// A locale left as the settings start out is English (United States).
TEST(TimeText, IsEnglishForALocaleLeftAtItsStart) {
  expectContainsAll(timeText(kMoment, TimeLocale{}), {"Tuesday", "March", "5", "2024"}, "start");
}

TEST(SystemInfo, NamesTheUserMachineAndAWindowsOfTheTable) {
  EXPECT_FALSE(userNameText().empty());
  EXPECT_FALSE(machineNameText().empty());
  const std::string os = osVersionText();
  EXPECT_TRUE(os == "Windows 2000 / Windows XP" || os == "Windows Vista" || os == "Windows 7" ||
              os == "Windows 8 / Windows 8.1" || os == "Windows 10" || os == "Windows 11")
      << os;
}

}  // namespace
}  // namespace quallo
