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

// Selects the locale that the time text is written in, by one of the names
// "chinese-simplified", "chinese-traditional", "korean" or "japanese".
// False for any other name, which leaves the selection as it was. Process
// state: the selection lasts until the next successful call or
// resetTimeLocale(). Nothing selected means English (United States).
bool selectTimeLocale(const std::string& name);

// Back to the start-up state: no time locale selected.
void resetTimeLocale();

// The long local date and time text of the selected time locale (weekday
// and month written out, then the time of day) for the moment `millis`
// (milliseconds since 1970-01-01 UTC) in the local time zone, as UTF-8.
std::string timeText(std::int64_t millis);

// The present moment, in milliseconds since 1970-01-01 UTC.
std::int64_t currentMoment();

}  // namespace quallo
