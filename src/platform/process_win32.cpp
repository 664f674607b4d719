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

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION child{};
  // No handle of ours is inherited; the environment and the current directory are the run's own.
  if (!CreateProcessA(program.c_str(), converted.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &child)) {
    return false;
  }
  if (meanwhile) meanwhile();
  WaitForSingleObject(child.hProcess, INFINITE);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return true;
}

// The Windows heap keeps no lists of unmerged blocks to be sorted out later.
void tuneMemoryForLargeTrees() {}

}  // namespace quallo
