#include "platform/system_info.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace quallo {
namespace {

// The first line a command prints, or an empty text when it prints nothing.
std::string firstLineOf(const char* command) {
  std::string line;
  if (FILE* pipe = popen(command, "r")) {
    for (int c = std::fgetc(pipe); c != EOF && c != '\n'; c = std::fgetc(pipe))
      line.push_back(static_cast<char>(c));
    pclose(pipe);
  }
  return line;
}

TEST(SystemInfo, AgreesWithTheSystemCommands) {
  const std::string user = firstLineOf("id -un 2>/dev/null");
  EXPECT_EQ(userNameText(), user.empty() ? "unknown" : user);
  EXPECT_EQ(machineNameText(), firstLineOf("uname -n"));
  EXPECT_EQ(osVersionText(), firstLineOf("uname -sr"));
}

// Tuesday 2024-03-05 13:07:09 UTC.
constexpr std::int64_t kMoment = 1709644029000;

// Each test sees UTC as the local zone and starts with no time locale selected.
class TimeText : public ::testing::Test {
 protected:
  void SetUp() override {
    savedZone_.reset(icu::TimeZone::createDefault());
    useZone("UTC");
    resetTimeLocale();
  }
  void TearDown() override {
    icu::TimeZone::adoptDefault(savedZone_.release());
    resetTimeLocale();
  }
  static void useZone(const char* id) {
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  }

 private:
  std::unique_ptr<icu::TimeZone> savedZone_;
};

void expectContainsAll(const std::string& text, std::initializer_list<const char*> parts,
                       const std::string& what) {
  for (const char* part : parts)
    EXPECT_NE(text.find(part), std::string::npos) << what << ": \"" << part << "\" not in " << text;
}

TEST_F(TimeText, IsWrittenInTheSelectedLocale) {
  const struct {
    const char* name;
    std::initializer_list<const char*> parts;
  } cases[] = {
      {"japanese", {"2024年3月5日", "火曜日", "13:07:09"}},
      {"chinese-simplified", {"2024年3月5日", "星期二", "13:07:09"}},
      {"chinese-traditional", {"2024年3月5日", "星期二", "1:07:09"}},
      {"korean", {"2024년 3월 5일", "화요일", "1:07:09"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(selectTimeLocale(c.name)) << c.name;
    expectContainsAll(timeText(kMoment), c.parts, c.name);
  }
}

TEST_F(TimeText, IsEnglishUntilALocaleIsSelectedAndAfterTheReset) {
  expectContainsAll(timeText(kMoment), {"Tuesday", "March 5", "2024", "1:07:09", "PM"}, "start-up");

  ASSERT_TRUE(selectTimeLocale("japanese"));
  for (const char* other : {"english", "Japanese", "japanese ", ""})
    EXPECT_FALSE(selectTimeLocale(other)) << other;
  expectContainsAll(timeText(kMoment), {"火曜日"}, "after unknown names");

  resetTimeLocale();
  expectContainsAll(timeText(kMoment), {"Tuesday", "March 5", "2024"}, "after the reset");
}

TEST_F(TimeText, IsWrittenInTheLocaleSelectedWhenItIsMade) {
  ASSERT_TRUE(selectTimeLocale("korean"));
  expectContainsAll(timeText(kMoment), {"화요일"}, "Korean");
  resetTimeLocale();
  expectContainsAll(timeText(kMoment), {"Tuesday"}, "English after the reset");
  ASSERT_TRUE(selectTimeLocale("japanese"));
  expectContainsAll(timeText(kMoment), {"火曜日"}, "Japanese");
}

TEST_F(TimeText, FollowsTheLocalTimeZone) {
  useZone("Asia/Tokyo");
  expectContainsAll(timeText(kMoment), {"Tuesday", "10:07:09", "PM"}, "Tokyo");
  useZone("America/Los_Angeles");
  expectContainsAll(timeText(kMoment), {"Tuesday", "5:07:09", "AM"}, "Los Angeles");
}

}  // namespace
}  // namespace quallo
