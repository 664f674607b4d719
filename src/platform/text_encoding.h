#pragma once
// The conversion of the program's 8-bit texts into the UTF-8 that the XML
// report and the processor's command line take.

#include <string>
#include <string_view>

namespace quallo {

// `text` as UTF-8 that an XML attribute can hold. A valid UTF-8 sequence is
// kept as it is; every other byte is read as Windows-1252 (its five unassigned
// bytes become U+FFFD). Characters that XML 1.0 forbids (U+0000-U+0008,
// U+000B, U+000C, U+000E-U+001F, U+FFFE, U+FFFF) become U+FFFD; tab, line
// feed and carriage return stay.
std::string toUtf8(std::string_view text);

}  // namespace quallo
