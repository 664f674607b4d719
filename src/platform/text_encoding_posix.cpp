#include "platform/text_encoding.h"

#include <string>
#include <string_view>

namespace quallo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 0x80-0x9F; zero marks the five bytes the code page leaves unassigned.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

// Bytes that are copied as they are: ASCII without the controls XML forbids.
constexpr bool isPlainByte(unsigned char byte) {
  return (byte >= 0x20 && byte < 0x80) || byte == '\t' || byte == '\n' || byte == '\r';
}

void appendCodePoint(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    const char bytes[] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    out.append(bytes, sizeof bytes);
  } else {
    // Nothing converted here lies above the Basic Multilingual Plane.
    const char bytes[] = {static_cast<char>(0xE0 | (code >> 12)),
                          static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (code & 0x3F))};
    out.append(bytes, sizeof bytes);
  }
}

// The length of the well-formed UTF-8 sequence at the start of `rest`, or 0.
// The second byte's range excludes overlong forms, surrogates and values
// above U+10FFFF.
size_t utf8SequenceLength(std::string_view rest) {
  const auto byte = [&rest](size_t index) { return static_cast<unsigned char>(rest[index]); };
  const unsigned char lead = byte(0);
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (rest.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t index = 2; index < length; ++index) {
    if ((byte(index) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// U+FFFE and U+FFFF, which XML forbids although they are well-formed UTF-8.
bool isNoncharacter(std::string_view sequence) {
  return sequence.size() == 3 && static_cast<unsigned char>(sequence[0]) == 0xEF &&
         static_cast<unsigned char>(sequence[1]) == 0xBF && static_cast<unsigned char>(sequence[2]) >= 0xBE;
}

}  // namespace

std::string toUtf8(std::string_view text) {
  size_t position = 0;
  while (position < text.size() && isPlainByte(static_cast<unsigned char>(text[position]))) ++position;
  if (position == text.size()) return std::string(text);

  std::string out;
  out.reserve(text.size() + 16);
  out.append(text.data(), position);
  while (position < text.size()) {
    size_t runEnd = position;
    while (runEnd < text.size() && isPlainByte(static_cast<unsigned char>(text[runEnd]))) ++runEnd;
    out.append(text.data() + position, runEnd - position);
    position = runEnd;
    if (position == text.size()) break;

    const auto byte = static_cast<unsigned char>(text[position]);
    if (byte < 0x80) {
      appendCodePoint(out, kReplacement);
      ++position;
      continue;
    }
    const size_t length = utf8SequenceLength(text.substr(position));
    if (length != 0) {
      const std::string_view sequence = text.substr(position, length);
      if (isNoncharacter(sequence)) {
        appendCodePoint(out, kReplacement);
      } else {
        out.append(sequence.data(), sequence.size());
      }
      position += length;
      continue;
    }
    if (byte >= 0xA0) {
      appendCodePoint(out, byte);
    } else {
      const char16_t mapped = kWindows1252High[byte - 0x80];
      appendCodePoint(out, mapped != 0 ? mapped : kReplacement);
    }
    ++position;
  }
  return out;
}

}  // namespace quallo
