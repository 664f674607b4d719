// The parts of the system facts that are the same on every OS.

#include "platform/system_info.h"

#include <chrono>

#include "platform/time_locale_tag.h"

namespace quallo {

const char* timeLocaleTag(TimeLocale locale) {
  switch (locale) {
    case TimeLocale::EnglishUS:
      return "en-US";
    case TimeLocale::ChineseSimplified:
      return "zh-CN";
    case TimeLocale::ChineseTraditional:
      return "zh-TW";
    case TimeLocale::Korean:
      return "ko-KR";
    case TimeLocale::Japanese:
      return "ja-JP";
  }
  // Only a value cast from outside the enumeration gets here: the default.
  return "en-US";
}

std::int64_t currentMoment() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace quallo
