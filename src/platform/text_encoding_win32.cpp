#include "platform/text_encoding.h"

#include <string>
#include <string_view>

#include "platform/windows_text.h"

namespace quallo {

namespace {

// U+FFFD in UTF-8.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

}  // namespace

std::string ansiToUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (wideLength <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), wideLength);
  return wideToUtf8(wide);
}

std::string wideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::string toUtf8(std::string_view text) {
  const std::string utf8 = ansiToUtf8(text);
  // The characters XML forbids become U+FFFD, as on every platform: the
  // controls below U+0020 but tab, line feed and carriage return, and U+FFFE
  // and U+FFFF (EF BF BE, EF BF BF).
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
      out += kReplacement;
    } else if (byte == 0xEF && at + 2 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) == 0xBF &&
               static_cast<unsigned char>(utf8[at + 2]) >= 0xBE) {
      out += kReplacement;
      at += 2;
    } else {
      out.push_back(static_cast<char>(byte));
    }
  }
  return out;
}

}  // namespace quallo
