#pragma once
// Text conversions that the Windows half of the platform layer shares.

#include <string>
#include <string_view>

#include <windows.h>

namespace quallo {

// `text` from the thread's ANSI code page to UTF-8, every byte kept; empty
// when it is empty or cannot be converted.
std::string ansiToUtf8(std::string_view text);

// UTF-16 to UTF-8; empty when it is empty or cannot be converted.
std::string wideToUtf8(std::wstring_view wide);

}  // namespace quallo
