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
    // An int keeps EOF apart from a byte 0xFF; the line feed that ends the loop is not part of the
    // result.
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
  // nproc counts the processors this process may run on, as a CPU set or
  // taskset narrows them.
  EXPECT_EQ(std::to_string(processorCount()), firstLineOf("nproc"));
  const std::string totalKb = firstLineOf("awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null");
  if (!totalKb.empty()) {
    // The kernel's MemTotal and the page count agree to within a few pages.
    const double kb = static_cast<double>(physicalMemoryBytes()) / 1024;
    EXPECT_NEAR(kb, std::stod(totalKb), std::stod(totalKb) * 0.01);
  }
}

// The locales the tests ask for, by the names the caller hands in.
constexpr TimeLocale kEnglishUS{"en_US", "en-US"};
constexpr TimeLocale kChineseSimplified{"zh_CN", "zh-CN"};
constexpr TimeLocale kChineseTraditional{"zh_TW", "zh-TW"};
constexpr TimeLocale kKorean{"ko_KR", "ko-KR"};
constexpr TimeLocale kJapanese{"ja_JP", "ja-JP"};

// Tuesday 2024-03-05 13:07:09 UTC.
constexpr std::int64_t kMoment = 1709644029000;

// Each test sees UTC as the local zone.
class TimeText : public ::testing::Test {
 protected:
  void SetUp() override {
    // createDefault hands over a copy, which must be taken before useZone replaces the default.
    savedZone_.reset(icu::TimeZone::createDefault());
    useZone("UTC");
  }
  // adoptDefault takes ownership, hence release(): with get() the zone would be deleted twice.
  void TearDown() override { icu::TimeZone::adoptDefault(savedZone_.release()); }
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

TEST_F(TimeText, IsWrittenInTheLocaleAskedFor) {
  const struct {
    TimeLocale locale;
    const char* what;
    std::initializer_list<const char*> parts;
  } cases[] = {
      {kEnglishUS, "English", {"Tuesday", "March 5", "2024", "1:07:09", "PM"}},
      {kJapanese, "Japanese", {"2024年3月5日", "火曜日", "13:07:09"}},
      {kChineseSimplified, "Chinese (simplified)", {"2024年3月5日", "星期二", "13:07:09"}},
      {kChineseTraditional, "Chinese (traditional)", {"2024年3月5日", "星期二", "1:07:09"}},
      {kKorean, "Korean", {"2024년 3월 5일", "화요일", "1:07:09"}},
  };
  for (const auto& c : cases) expectContainsAll(timeText(kMoment, c.locale), c.parts, c.what);
}

// A locale without a name is none the caller chose: ICU's default is not
// taken for it.
TEST_F(TimeText, IsEmptyForALocaleWithoutAName) {
  EXPECT_EQ("", timeText(kMoment, TimeLocale{nullptr, "en-US"}));
}

// The formatter kept from one call serves only its own locale: a call's text
// does not depend on the calls before it.
TEST_F(TimeText, DependsOnlyOnTheLocaleOfTheCall) {
  const std::string korean = timeText(kMoment, kKorean);
  const std::string english = timeText(kMoment, kEnglishUS);
  const std::string japanese = timeText(kMoment, kJapanese);
  expectContainsAll(korean, {"화요일"}, "Korean");
  expectContainsAll(english, {"Tuesday"}, "English after Korean");
  expectContainsAll(japanese, {"火曜日"}, "Japanese after English");
  EXPECT_EQ(japanese, timeText(kMoment, kJapanese));
  EXPECT_EQ(korean, timeText(kMoment, kKorean));
  EXPECT_EQ(english, timeText(kMoment, kEnglishUS));
}

TEST_F(TimeText, FollowsTheLocalTimeZone) {
  useZone("Asia/Tokyo");
  expectContainsAll(timeText(kMoment, kEnglishUS), {"Tuesday", "10:07:09", "PM"}, "Tokyo");
  useZone("America/Los_Angeles");
  expectContainsAll(timeText(kMoment, kEnglishUS), {"Tuesday", "5:07:09", "AM"}, "Los Angeles");
  expectContainsAll(timeText(kMoment, kJapanese), {"火曜日", "5:07:09"}, "Los Angeles, Japanese");
}

}  // namespace
}  // namespace quallo
