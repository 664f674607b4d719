#include "platform/system_info.h"

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include <pwd.h>
#include <sys/types.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <unicode/datefmt.h>
#include <unicode/fieldpos.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

namespace quallo {

namespace {

constexpr size_t kNameLimit = 200;
constexpr const char* kUnknown = "unknown";
constexpr const char* kDefaultTimeLocale = "en_US";

// The machines carry no OS locales beyond C/POSIX, so the time text is
// written by ICU, which brings its own locale data.
const char* selectedTimeLocale = kDefaultTimeLocale;

// Making an ICU date formatter loads the locale's calendar, number and time
// zone data: a few milliseconds, as long as the whole rest of a small report
// run. So a formatter is made once per locale and kept for every report of
// the run, and prepareTimeText() has the first one made on a second thread
// while the run reads its input files.
struct TimeFormatter {
  std::string locale;
  std::unique_ptr<icu::DateFormat> format;
};

TimeFormatter makeTimeFormatter(std::string locale) {
  TimeFormatter made{std::move(locale), nullptr};
  made.format.reset(icu::DateFormat::createDateTimeInstance(
      icu::DateFormat::kFull, icu::DateFormat::kMedium, icu::Locale(made.locale.c_str())));
  return made;
}

TimeFormatter keptFormatter;
std::future<TimeFormatter> preparedFormatter;

icu::DateFormat* timeFormatter() {
  if (preparedFormatter.valid()) keptFormatter = preparedFormatter.get();
  if (keptFormatter.locale != selectedTimeLocale || !keptFormatter.format) {
    keptFormatter = makeTimeFormatter(selectedTimeLocale);
  }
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

bool selectTimeLocale(const std::string& name) {
  static constexpr struct {
    const char* name;
    const char* locale;
  } kTimeLocales[] = {
      {"chinese-simplified", "zh_CN"},
      {"chinese-traditional", "zh_TW"},
      {"korean", "ko_KR"},
      {"japanese", "ja_JP"},
  };
  for (const auto& entry : kTimeLocales) {
    if (name == entry.name) {
      selectedTimeLocale = entry.locale;
      return true;
    }
  }
  return false;
}

void resetTimeLocale() { selectedTimeLocale = kDefaultTimeLocale; }

void prepareTimeText() {
  if (preparedFormatter.valid()) preparedFormatter.wait();  // one at a time
  preparedFormatter = std::async(std::launch::async, makeTimeFormatter, std::string(selectedTimeLocale));
}

std::string timeText(std::int64_t millis) {
  icu::DateFormat* format = timeFormatter();
  if (format == nullptr) return {};
  // A kept formatter holds the zone it was made with; the local zone is the
  // one of this moment.
  format->adoptTimeZone(icu::TimeZone::createDefault());
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text;
  icu::FieldPosition position;
  format->format(icu::Formattable(static_cast<UDate>(millis), icu::Formattable::kIsDate), text, position,
                 status);
  if (U_FAILURE(status)) return {};
  std::string result;
  text.toUTF8String(result);
  return result;
}

std::int64_t currentMoment() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace quallo
