#pragma once
// What the two halves of the system facts share about the time locales.

#include "platform/system_info.h"

namespace quallo {

// The BCP 47 tag of `locale`: "en-US", "zh-CN", "zh-TW", "ko-KR" or "ja-JP".
// Windows names its locales so; ICU takes the same tag with "_" between its
// parts.
const char* timeLocaleTag(TimeLocale locale);

}  // namespace quallo
