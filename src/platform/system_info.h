#pragma once
// Facts about the machine and the moment that the report header shows.

#include <cstdint>
#include <string>

namespace quallo {

// The login name of the user the program runs as, or "unknown" when it cannot
// be told or needs 200 bytes or more.
std::string userNameText();

// The host name, or "unknown" when it cannot be told or needs 200 bytes or more.
std::string machineNameText();

// The system name and release, as in "Linux 6.1.0-18-amd64", or "Unknown OS".
std::string osVersionText();

// A locale of the time text, by the names the two systems know it by: ICU's
// ("ja_JP") and Windows' ("ja-JP"); each OS reads its own. The caller picks
// the locale and owns the names, which are kept in static storage.
struct TimeLocale {
  const char* icuName;
  const char* windowsName;
};

// The long local date and time text of `locale` (weekday and month written
// out, then the time of day) for the moment `millis` (milliseconds since
// 1970-01-01 UTC) in the local time zone, as UTF-8; empty when the system
// cannot write it or the locale has no name for this system.
std::string timeText(std::int64_t millis, TimeLocale locale);

// The present moment, in milliseconds since 1970-01-01 UTC.
std::int64_t currentMoment();

// The moment `millis` as a UTC time in ISO 8601, to the second:
// "2026-12-18T09:30:05Z". The same text on every system, whatever its locale
// and time zone.
std::string utcTimeText(std::int64_t millis);

// How many processors the machine runs this process's programs on at once
// (on Linux those the process may run on): at least 1.
unsigned processorCount();

// The machine's physical memory in bytes, or 0 when it cannot be told.
std::uint64_t physicalMemoryBytes();

}  // namespace quallo
