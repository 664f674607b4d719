#include "platform/system_info.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include <windows.h>
#include <gtest/gtest.h>

namespace quallo {
namespace {

// The locales the tests ask for, by the names the caller hands in.
constexpr TimeLocale kEnglishUS{"en_US", "en-US"};
constexpr TimeLocale kChineseSimplified{"zh_CN", "zh-CN"};
constexpr TimeLocale kChineseTraditional{"zh_TW", "zh-TW"};
constexpr TimeLocale kKorean{"ko_KR", "ko-KR"};
constexpr TimeLocale kJapanese{"ja_JP", "ja-JP"};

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
      {kEnglishUS, "English", {"Tuesday", "March", "5", "2024"}},
      {kJapanese, "Japanese", {"2024年3月5日", "火曜日"}},
      {kChineseSimplified, "Chinese (simplified)", {"2024年3月5日", "星期二"}},
      {kChineseTraditional, "Chinese (traditional)", {"2024年3月5日", "星期二"}},
      {kKorean, "Korean", {"2024년 3월 5일", "화요일"}},
  };
  for (const auto& c : cases) expectContainsAll(timeText(kMoment, c.locale), c.parts, c.what);
}

// A locale without a name is none the caller chose: the user's locale is
// not taken for it.
TEST(TimeText, IsEmptyForALocaleWithoutAName) {
  EXPECT_EQ("", timeText(kMoment, TimeLocale{"en_US", nullptr}));
}

TEST(SystemInfo, NamesTheUserMachineAndAWindowsOfTheTable) {
  EXPECT_FALSE(userNameText().empty());
  EXPECT_FALSE(machineNameText().empty());
  const std::string os = osVersionText();
  EXPECT_TRUE(os == "Windows 2000 / Windows XP" || os == "Windows Vista" || os == "Windows 7" ||
              os == "Windows 8 / Windows 8.1" || os == "Windows 10" || os == "Windows 11")
      << os;
}

// The count the pages are rendered side by side by, and the memory their
// budget is half of: as the system tells them. The count is that of the
// processors the process may run on: at most the machine's
// (NUMBER_OF_PROCESSORS, the count the system gives every program), one
// where the process is held to one.
TEST(SystemInfo, TellsTheProcessorsAndTheMemory) {
  const char* count = std::getenv("NUMBER_OF_PROCESSORS");
  if (count != nullptr) {
    EXPECT_LE(processorCount(), static_cast<unsigned>(std::atoi(count)));
  }
  EXPECT_GE(processorCount(), 1u);
  EXPECT_GT(physicalMemoryBytes(), std::uint64_t{64} << 20);
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    const DWORD_PTR one = process & (~process + 1);  // its lowest processor
    if (SetProcessAffinityMask(GetCurrentProcess(), one)) {
      EXPECT_EQ(1u, processorCount());
      SetProcessAffinityMask(GetCurrentProcess(), process);
    }
  }
}

}  // namespace
}  // namespace quallo
