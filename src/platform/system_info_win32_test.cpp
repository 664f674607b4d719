#include "platform/system_info.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

namespace quallo {
namespace {

// Tuesday 2024-03-05 12:00:00 UTC: the same day in nearly every time zone.
constexpr std::int64_t kMoment = 1709640000000;

class TimeText : public ::testing::Test {
 protected:
  void SetUp() override { resetTimeLocale(); }
  void TearDown() override { resetTimeLocale(); }
};

void expectContainsAll(const std::string& text, std::initializer_list<const char*> parts,
                       const std::string& what) {
  for (const char* part : parts)
    EXPECT_NE(text.find(part), std::string::npos) << what << ": \"" << part << "\" not in " << text;
}

// Windows writes the long date of the locale in UTF-16; it reaches the report
// as UTF-8, whatever the ANSI code page (a Western one garbles these scripts).
TEST_F(TimeText, IsTheLongDateAndTimeOfTheSelectedLocaleInUtf8) {
  const struct {
    const char* name;
    std::initializer_list<const char*> parts;
  } cases[] = {
      {"japanese", {"2024年3月5日", "火曜日"}},
      {"chinese-simplified", {"2024年3月5日", "星期二"}},
      {"chinese-traditional", {"2024年3月5日", "星期二"}},
      {"korean", {"2024년 3월 5일", "화요일"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(selectTimeLocale(c.name)) << c.name;
    expectContainsAll(timeText(kMoment), c.parts, c.name);
  }
}

TEST_F(TimeText, IsEnglishUntilALocaleIsSelectedAndAfterTheReset) {
  expectContainsAll(timeText(kMoment), {"Tuesday", "March", "5", "2024"}, "start-up");
  EXPECT_FALSE(selectTimeLocale("german"));
  expectContainsAll(timeText(kMoment), {"Tuesday"}, "after an unknown name");
  ASSERT_TRUE(selectTimeLocale("korean"));
  resetTimeLocale();
  expectContainsAll(timeText(kMoment), {"Tuesday"}, "after the reset");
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
