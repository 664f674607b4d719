#include "platform/system_info.h"

#include <cstring>
#include <string>

#include <windows.h>

#include "platform/windows_text.h"

namespace quallo {

namespace {

constexpr DWORD kNameLimit = 200;
constexpr const char* kUnknown = "unknown";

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

// The name Windows knows `locale` by, which is ASCII, in UTF-16.
std::wstring windowsLocaleName(TimeLocale locale) {
  const std::string tag = locale.windowsName;
  return std::wstring(tag.begin(), tag.end());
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

std::string timeText(std::int64_t millis, TimeLocale locale) {
  // Windows would take a missing name for the user's locale, which is not one
  // the caller chose.
  if (locale.windowsName == nullptr) return {};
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
  const std::wstring name = windowsLocaleName(locale);
  wchar_t date[128];
  wchar_t time[128];
  if (GetDateFormatEx(name.c_str(), DATE_LONGDATE, &local, nullptr, date, 128, nullptr) == 0 ||
      GetTimeFormatEx(name.c_str(), 0, &local, nullptr, time, 128) == 0) {
    return {};
  }
  return wideToUtf8(std::wstring(date) + L" " + time);
}

unsigned processorCount() {
  // The processors this process may run on (`start /affinity` narrows
  // them), rather than all the machine has.
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    unsigned count = 0;
    for (; process != 0; process &= process - 1) ++count;
    return count;
  }
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? static_cast<unsigned>(info.dwNumberOfProcessors) : 1U;
}

std::uint64_t physicalMemoryBytes() {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return static_cast<std::uint64_t>(status.ullTotalPhys);
}

}  // namespace quallo
