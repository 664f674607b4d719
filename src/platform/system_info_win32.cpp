#include "platform/system_info.h"

#include <chrono>
#include <cstring>
#include <string>

#include <windows.h>

#include "platform/windows_text.h"

namespace quallo {

namespace {

constexpr DWORD kNameLimit = 200;
constexpr const char* kUnknown = "unknown";
constexpr const wchar_t* kDefaultTimeLocale = L"en-US";

// The locale the time text is written in; English (United States) until a
// report language selects another.
const wchar_t* selectedTimeLocale = kDefaultTimeLocale;

// The name the call wrote into a buffer of 200 characters, or "unknown".
template <typename Query>
std::string nameOf(Query query) {
  char name[kNameLimit] = {};
  DWORD size = kNameLimit;
  if (!query(name, &size)) return kUnknown;
  const std::size_t length = strnlen(name, kNameLimit);
  if (length == 0 || length >= kNameLimit) return kUnknown;
  return std::string(name, length);
}

// The version numbers of the running Windows. GetVersionEx tells a program
// that does not declare the later systems that it runs on Windows 8, whatever
// it runs on; the kernel's own call tells the truth.
struct WindowsVersion {
  DWORD major = 0;
  DWORD minor = 0;
  DWORD build = 0;
};

WindowsVersion windowsVersion() {
  using GetVersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);
  WindowsVersion version;
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return version;
  const auto call = reinterpret_cast<GetVersionCall>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (call == nullptr || call(&info) != 0) return version;
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

}  // namespace

std::string userNameText() {
  return nameOf([](char* name, DWORD* size) { return GetUserNameA(name, size) != 0; });
}

std::string machineNameText() {
  return nameOf([](char* name, DWORD* size) { return GetComputerNameA(name, size) != 0; });
}

std::string osVersionText() {
  const WindowsVersion version = windowsVersion();
  if (version.major == 5) return "Windows 2000 / Windows XP";
  if (version.major == 6 && version.minor == 0) return "Windows Vista";
  if (version.major == 6 && version.minor == 1) return "Windows 7";
  if (version.major == 6 && (version.minor == 2 || version.minor == 3)) return "Windows 8 / Windows 8.1";
  if (version.major == 10 && version.build < 22000) return "Windows 10";
  if (version.major == 10) return "Windows 11";
  return "Unknown OS";
}

bool selectTimeLocale(const std::string& name) {
  static constexpr struct {
    const char* name;
    const wchar_t* locale;
  } kTimeLocales[] = {
      {"chinese-simplified", L"zh-CN"},
      {"chinese-traditional", L"zh-TW"},
      {"korean", L"ko-KR"},
      {"japanese", L"ja-JP"},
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

std::string timeText(std::int64_t millis) {
  // Milliseconds since 1970 as a FILETIME: 100-nanosecond steps since 1601.
  constexpr std::int64_t kEpochDifference = 116444736000000000;
  const std::int64_t ticks = millis * 10000 + kEpochDifference;
  FILETIME utc;
  utc.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
  utc.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32);
  SYSTEMTIME universal;
  SYSTEMTIME local;
  if (!FileTimeToSystemTime(&utc, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
    return {};

  // The long date and the time of day of the locale, written by Windows in
  // UTF-16 and taken straight to UTF-8: the C runtime's strftime writes them
  // in the locale's own code page, which is not the ANSI code page the rest
  // of the run's texts are in.
  wchar_t date[128];
  wchar_t time[128];
  if (GetDateFormatEx(selectedTimeLocale, DATE_LONGDATE, &local, nullptr, date, 128, nullptr) == 0 ||
      GetTimeFormatEx(selectedTimeLocale, 0, &local, nullptr, time, 128) == 0) {
    return {};
  }
  return wideToUtf8(std::wstring(date) + L" " + time);
}

std::int64_t currentMoment() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace quallo
