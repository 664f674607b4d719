#include "platform/process.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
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

// The system's hold on each running child: its process handle.
struct ChildPrograms::Children {
  struct Child {
    int number;
    HANDLE process;
  };
  std::vector<Child> running;
};

ChildPrograms::ChildPrograms() : children_(std::make_unique<Children>()) {}

ChildPrograms::~ChildPrograms() {
  for (const Children::Child& child : children_->running) {
    WaitForSingleObject(child.process, INFINITE);
    CloseHandle(child.process);
  }
}

int ChildPrograms::running() const { return static_cast<int>(children_->running.size()); }

std::optional<int> ChildPrograms::start(const std::string& program, const std::vector<std::string>& arguments) {
  // The system would read a text only up to a NUL: the program would be
  // handed another argument, or be another program.
  if (program.find('\0') != std::string::npos) return std::nullopt;
  for (const std::string& argument : arguments) {
    if (argument.find('\0') != std::string::npos) return std::nullopt;
  }
  // The command line does not repeat the program's name: it starts with the
  // blank before the first argument.
  std::string commandLine;
  for (const std::string& argument : arguments) commandLine += " " + quoted(argument);
  // The program reads its arguments as UTF-8 (the paths go to libxml2, which
  // takes file names in UTF-8), while the run's texts are in the ANSI code page.
  std::string converted = ansiToUtf8(commandLine);
  if (converted.empty() && !commandLine.empty()) return std::nullopt;

  // The child's place first, so that a child that started always has one.
  std::vector<Children::Child>& running = children_->running;
  running.push_back({nextNumber_, nullptr});
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION child{};
  // No handle of ours is inherited; the environment and the current directory are the run's own.
  if (!CreateProcessA(program.c_str(), converted.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &child)) {
    running.pop_back();
    return std::nullopt;
  }
  CloseHandle(child.hThread);
  running.back().process = child.hProcess;
  return nextNumber_++;
}

namespace {

// The place in `processes` (not empty) of one that has ended, waiting for
// it as long as it takes. WaitForMultipleObjects takes 64 handles at most,
// so more are waited for in groups of 64: each group is looked at without a
// wait, then, while none has ended, each in turn for 10 ms, so that an end
// in any group is seen within 10 ms a group. A wait that fails (a handle the
// system no longer knows) gives the first of its group, which then counts
// as ended, not well.
std::size_t endedProcess(const std::vector<HANDLE>& processes) {
  const std::size_t groupSize = MAXIMUM_WAIT_OBJECTS;
  const bool oneGroup = processes.size() <= groupSize;
  for (DWORD timeout = oneGroup ? INFINITE : 0;; timeout = 10) {
    for (std::size_t first = 0; first < processes.size(); first += groupSize) {
      const DWORD size = static_cast<DWORD>(std::min(groupSize, processes.size() - first));
      const DWORD result = WaitForMultipleObjects(size, processes.data() + first, FALSE, timeout);
      if (result >= WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + size) return first + (result - WAIT_OBJECT_0);
      if (result == WAIT_FAILED) return first;
    }
  }
}

}  // namespace

std::optional<EndedProgram> ChildPrograms::waitForAny() {
  std::vector<Children::Child>& running = children_->running;
  if (running.empty()) return std::nullopt;
  std::vector<HANDLE> processes;
  processes.reserve(running.size());
  for (const Children::Child& child : running) processes.push_back(child.process);
  const auto ended = running.begin() + static_cast<std::ptrdiff_t>(endedProcess(processes));
  DWORD code = 1;
  const bool succeeded = WaitForSingleObject(ended->process, 0) == WAIT_OBJECT_0 &&
                         GetExitCodeProcess(ended->process, &code) != 0 && code == 0;
  CloseHandle(ended->process);
  const EndedProgram result{ended->number, succeeded ? ProgramOutcome::Succeeded : ProgramOutcome::Failed};
  running.erase(ended);
  return result;
}

// The Windows heap keeps no lists of unmerged blocks to be sorted out later.
void tuneMemoryForLargeTrees() {}

}  // namespace quallo
