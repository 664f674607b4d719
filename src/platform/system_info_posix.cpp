#include "platform/system_info.h"

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <type_traits>
#include <utility>

#include <dlfcn.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>
#include <unicode/uvernum.h>

namespace quallo {

namespace {

constexpr size_t kNameLimit = 200;
constexpr const char* kUnknown = "unknown";
constexpr const char* kDefaultTimeLocale = "en_US";

// The machines carry no OS locales beyond C/POSIX, so the time text is
// written by ICU, which brings its own locale data.
const char* selectedTimeLocale = kDefaultTimeLocale;

// ICU's date formatting lives in a library of its own (i18n) whose loading
// costs more than a millisecond, as much as reading a whole small log. It is
// loaded when the first time formatter is made, which prepareTimeText() has
// done on a second thread while the run reads its input files; the library
// stays loaded for the rest of the run. Its C entry points carry the ICU
// version in their names, as the headers rename them.
#define QUALLO_NAME_TEXT(name) #name
#define QUALLO_EXPANDED_NAME_TEXT(name) QUALLO_NAME_TEXT(name)

struct DateFormatting {
  decltype(&udat_open) open = nullptr;
  decltype(&udat_format) format = nullptr;
  decltype(&udat_close) close = nullptr;
  decltype(&ucal_getDefaultTimeZone) defaultZone = nullptr;

  bool loaded() const { return open && format && close && defaultZone; }
};

const DateFormatting& dateFormatting() {
  static const DateFormatting functions = [] {
    DateFormatting found;
    void* library =
        dlopen("libicui18n.so." QUALLO_EXPANDED_NAME_TEXT(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return found;
    const auto entry = [library](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    };
    entry(found.open, QUALLO_EXPANDED_NAME_TEXT(udat_open));
    entry(found.format, QUALLO_EXPANDED_NAME_TEXT(udat_format));
    entry(found.close, QUALLO_EXPANDED_NAME_TEXT(udat_close));
    entry(found.defaultZone, QUALLO_EXPANDED_NAME_TEXT(ucal_getDefaultTimeZone));
    return found;
  }();
  return functions;
}

// The local time zone's ID, as ICU sees it at this moment; empty when ICU
// cannot tell.
std::u16string localZone(const DateFormatting& icu) {
  UChar zone[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = icu.defaultZone(zone, 128, &status);
  if (U_FAILURE(status) || length < 0 || length > 128) return {};
  return std::u16string(zone, zone + length);
}

// Making a date formatter loads the locale's calendar, number and time zone
// data: a few milliseconds more. So a formatter is made once per locale (and
// local zone) and kept for every report of the run.
class TimeFormatter {
 public:
  TimeFormatter() = default;
  TimeFormatter(std::string locale, std::u16string zone)
      : locale_(std::move(locale)), zone_(std::move(zone)) {
    const DateFormatting& icu = dateFormatting();
    if (!icu.loaded()) return;
    UErrorCode status = U_ZERO_ERROR;
    // Full date, medium time; no zone ID means ICU's default zone.
    UDateFormat* format =
        icu.open(UDAT_MEDIUM, UDAT_FULL, locale_.c_str(), zone_.empty() ? nullptr : zone_.data(),
                 static_cast<int32_t>(zone_.size()), nullptr, 0, &status);
    if (U_SUCCESS(status)) {
      format_ = format;
    } else if (format != nullptr) {
      icu.close(format);
    }
  }
  TimeFormatter(TimeFormatter&& other) noexcept { *this = std::move(other); }
  TimeFormatter& operator=(TimeFormatter&& other) noexcept {
    std::swap(locale_, other.locale_);
    std::swap(zone_, other.zone_);
    std::swap(format_, other.format_);
    return *this;
  }
  TimeFormatter(const TimeFormatter&) = delete;
  TimeFormatter& operator=(const TimeFormatter&) = delete;
  ~TimeFormatter() {
    if (format_ != nullptr) dateFormatting().close(format_);
  }

  bool serves(const std::string& locale, const std::u16string& zone) const {
    return format_ != nullptr && locale_ == locale && zone_ == zone;
  }
  UDateFormat* format() const { return format_; }

 private:
  std::string locale_;
  std::u16string zone_;
  UDateFormat* format_ = nullptr;
};

TimeFormatter makeTimeFormatter(std::string locale) {
  const DateFormatting& icu = dateFormatting();
  if (!icu.loaded()) return {};
  return TimeFormatter(std::move(locale), localZone(icu));
}

TimeFormatter keptFormatter;
std::future<TimeFormatter> preparedFormatter;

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
  if (preparedFormatter.valid()) keptFormatter = preparedFormatter.get();
  const DateFormatting& icu = dateFormatting();
  if (!icu.loaded()) return {};
  // A kept formatter holds the zone it was made with; the local zone is the
  // one of this moment.
  const std::u16string zone = localZone(icu);
  if (!keptFormatter.serves(selectedTimeLocale, zone)) {
    keptFormatter = TimeFormatter(selectedTimeLocale, zone);
  }
  if (keptFormatter.format() == nullptr) return {};
  std::u16string text(64, u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = icu.format(keptFormatter.format(), static_cast<UDate>(millis), text.data(),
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

std::int64_t currentMoment() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace quallo
