#include "platform/system_info.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <pwd.h>
#ifdef __linux__
#include <sched.h>
#endif
#include <sys/types.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

namespace quallo {

namespace {

constexpr size_t kNameLimit = 200;
constexpr const char* kUnknown = "unknown";

// The machines carry no OS locales beyond C/POSIX, so the time text is
// written by ICU, which brings its own locale data.
//
// Making a date formatter loads the locale's calendar, number and time zone
// data: a few milliseconds. So a formatter is made once per locale and local
// zone and kept for every report of the run. It is the one thing kept between
// calls, and it cannot change a text: it is used only for the locale and zone
// it was made for.
struct DateFormatCloser {
  void operator()(UDateFormat* format) const { udat_close(format); }
};
using DateFormat = std::unique_ptr<UDateFormat, DateFormatCloser>;

struct KeptFormatter {
  std::string locale;  // ICU's name of the locale
  std::u16string zone;
  DateFormat format;
};

KeptFormatter keptFormatter;

// The local time zone's ID, as ICU sees it at this moment; empty when ICU
// cannot tell.
std::u16string localZone() {
  UChar zone[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucal_getDefaultTimeZone(zone, 128, &status);
  if (U_FAILURE(status) || length < 0 || length > 128) return {};
  return std::u16string(zone, zone + length);
}

// The formatter of `locale` in the local zone, made when the kept one serves
// another; nullptr when ICU cannot make it.
UDateFormat* timeFormatter(const char* locale) {
  const std::u16string zone = localZone();
  if (keptFormatter.format && keptFormatter.locale == locale && keptFormatter.zone == zone) {
    return keptFormatter.format.get();
  }
  keptFormatter.format.reset();
  UErrorCode status = U_ZERO_ERROR;
  // Full date, medium time; no zone ID means ICU's default zone.
  DateFormat format(udat_open(UDAT_MEDIUM, UDAT_FULL, locale,
                              zone.empty() ? nullptr : zone.data(), static_cast<int32_t>(zone.size()), nullptr, 0,
                              &status));
  if (U_FAILURE(status)) return nullptr;
  keptFormatter = {locale, zone, std::move(format)};
  return keptFormatter.format.get();
}

}  // namespace

std::string userNameText() {
  const passwd* entry = getpwuid(geteuid());
  if (entry == nullptr || entry->pw_name == nullptr) return kUnknown;
  const size_t length = strnlen(entry->pw_name, kNameLimit);
  if (length == 0 || length >= kNameLimit) return kUnknown;
  return std::string(entry->pw_name, length);
}

std::string machineNameText() {
  // POSIX leaves it open whether a truncated name is terminated, so the last
  // byte is kept out of reach; a name that fills the rest is too long.
  char name[kNameLimit + 1] = {};
  if (gethostname(name, kNameLimit) != 0) return kUnknown;
  const size_t length = strnlen(name, kNameLimit);
  if (length == 0 || length >= kNameLimit) return kUnknown;
  return std::string(name, length);
}

std::string osVersionText() {
  utsname system;
  if (uname(&system) != 0) return "Unknown OS";
  return std::string(system.sysname) + " " + system.release;
}

std::string timeText(std::int64_t millis, TimeLocale locale) {
  // ICU would take a missing name for its default locale, which is not one
  // the caller chose.
  if (locale.icuName == nullptr) return {};
  UDateFormat* format = timeFormatter(locale.icuName);
  if (format == nullptr) return {};
  std::u16string text(64, u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = udat_format(format, static_cast<UDate>(millis), text.data(),
                                       static_cast<int32_t>(text.size()), nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && length > static_cast<int32_t>(text.size())) {
      text.resize(static_cast<std::size_t>(length));
      continue;
    }
    if (U_FAILURE(status) || length < 0) return {};
    text.resize(static_cast<std::size_t>(length));
    break;
  }
  std::string result;
  icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(result);
  return result;
}

unsigned processorCount() {
#ifdef __linux__
  // The processors this process may run on (a CPU set or `taskset` narrows
  // them), rather than all the machine has.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&allowed));
  }
#endif
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1U;
}

std::uint64_t physicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace quallo
