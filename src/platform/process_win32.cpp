#include "platform/process.h"

#include <string>
#include <vector>

#include <windows.h>

#include "platform/windows_text.h"

namespace quallo {

namespace {

// One argument as the C runtime of the started program splits it again: an
// option ("-o") as it is, every other argument enclosed in double quotes, with
// the backslashes before a double quote doubled so that they stay backslashes.
std::string quoted(const std::string& argument) {
  if (!argument.empty() && argument[0] == '-' && argument.find_first_of(" \t\"") == std::string::npos)
    return argument;
  std::string result = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    result.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    result += c;
  }
  result.append(2 * backslashes, '\\');
  return result + "\"";
}

}  // namespace

std::string programLocation(const std::string& directory, const std::string& name) {
  // Only the program shipped beside quallo is run, never one found elsewhere.
  return directory + name + ".exe";
}

bool runAndWait(const std::string& program, const std::vector<std::string>& arguments,
                const std::function<void()>& meanwhile) {
  // The command line does not repeat the program's name: it starts with the
  // blank before the first argument.
  std::string commandLine;
  for (const std::string& argument : arguments) commandLine += " " + quoted(argument);
  // The program reads its arguments as UTF-8 (the paths go to libxml2, which
  // takes file names in UTF-8), while the run's texts are in the ANSI code page.
  std::string converted = ansiToUtf8(commandLine);
  if (converted.empty()) return false;

  // The child reads nothing and says nothing where the run's own output
  // goes: its standard handles are the null device, as on POSIX (the
  // processor warns on its standard error of a file that document() finds
  // missing, a report's history among them).
  SECURITY_ATTRIBUTES inheritable{};
  inheritable.nLength = sizeof inheritable;
  inheritable.bInheritHandle = TRUE;
  const HANDLE nullDevice = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        &inheritable, OPEN_EXISTING, 0, nullptr);
  if (nullDevice == INVALID_HANDLE_VALUE) return false;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = nullDevice;
  startup.hStdOutput = nullDevice;
  startup.hStdError = nullDevice;
  PROCESS_INFORMATION child{};
  // The child inherits the handles that may be inherited: the null device,
  // and no file of the run's, none of which is open while the processor
  // runs. The environment and the current directory are the run's own.
  const BOOL started = CreateProcessA(program.c_str(), converted.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &child);
  CloseHandle(nullDevice);
  if (!started) return false;
  if (meanwhile) meanwhile();
  WaitForSingleObject(child.hProcess, INFINITE);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return true;
}

}  // namespace quallo
