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

namespace {

// Waits for the started program `process` to end and lets its handle go; true
// when it ended with exit status 0.
bool endedWell(HANDLE process) {
  DWORD code = 1;
  const bool ended = WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(process, &code) != 0;
  CloseHandle(process);
  return ended && code == 0;
}

}  // namespace

ProgramOutcome runAndWait(const std::string& program, const std::vector<std::string>& arguments,
                          const std::function<void()>& meanwhile) {
  // The system would read a text only up to a NUL: the program would be
  // handed another argument, or be another program.
  if (program.find('\0') != std::string::npos) return ProgramOutcome::NotStarted;
  for (const std::string& argument : arguments) {
    if (argument.find('\0') != std::string::npos) return ProgramOutcome::NotStarted;
  }
  // The command line does not repeat the program's name: it starts with the
  // blank before the first argument.
  std::string commandLine;
  for (const std::string& argument : arguments) commandLine += " " + quoted(argument);
  // The program reads its arguments as UTF-8 (the paths go to libxml2, which
  // takes file names in UTF-8), while the run's texts are in the ANSI code page.
  std::string converted = ansiToUtf8(commandLine);
  if (converted.empty() && !commandLine.empty()) return ProgramOutcome::NotStarted;

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION child{};
  // No handle of ours is inherited; the environment and the current directory are the run's own.
  if (!CreateProcessA(program.c_str(), converted.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &child)) {
    return ProgramOutcome::NotStarted;
  }
  CloseHandle(child.hThread);
  try {
    if (meanwhile) meanwhile();
  } catch (...) {
    // The program may still be writing a file that the caller drops on the
    // way out: it ends first.
    endedWell(child.hProcess);
    throw;
  }
  return endedWell(child.hProcess) ? ProgramOutcome::Succeeded : ProgramOutcome::Failed;
}

// The Windows heap keeps no lists of unmerged blocks to be sorted out later.
void tuneMemoryForLargeTrees() {}

}  // namespace quallo
