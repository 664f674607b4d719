/*
 * Runs a child process through CreateProcessA and gathers its two output streams and exit code.
 * The arguments are joined into one command line, quoted so that the child's runtime splits them
 * back unchanged. Both pipes are read to their end before the wait for the process, because a
 * child blocked on a full pipe would not finish.
 */
#include "run_binary.h"

#include <windows.h>

#include <stdexcept>
#include <thread>

namespace quallo::test {

namespace {

// One argument as the started program's C runtime splits it again.
std::string quoted(const std::string& argument) {
  std::string result = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only in front of a quote: there each is doubled and one more escapes
    // the quote, so `a\"b` becomes `a\\\"b`. Elsewhere they are copied as they are.
    result.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    result += c;
  }
  // Trailing backslashes would escape the closing quote, so they are doubled: `dir\` becomes
  // `"dir\\"`. An empty argument still yields `""` and keeps its place.
  result.append(2 * backslashes, '\\');
  return result + "\"";
}

void readAll(HANDLE pipe, std::string& sink) {
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) sink.append(buffer, got);
}

}  // namespace

bool onWindows() { return true; }

HeldFile::HeldFile(const std::string& path) {
  handle_ = CreateFileA(nativePath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
}

HeldFile::~HeldFile() { CloseHandle(handle_); }

std::string nativePath(const std::string& path) {
  std::string result = path;
  for (char& c : result) {
    if (c == '/') c = '\\';
  }
  return result;
}

RunResult runBinary(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingDirectory) {
  // The program's path as the test named it, made absolute here: the child
  // starts in another directory (and perhaps on another drive). The name
  // stays in the ANSI code page it came in.
  char full[4096];
  const DWORD length = GetFullPathNameA(nativePath(program).c_str(), sizeof full, full, nullptr);
  // Zero means failure; a length that does not fit the buffer is the size needed, and `full` then
  // holds no usable path.
  if (length == 0 || length >= sizeof full) throw std::runtime_error("cannot make the path absolute: " + program);
  const std::string application(full, length);
  std::string commandLine = quoted(application);
  for (const std::string& argument : arguments) commandLine += " " + quoted(argument);

  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead = nullptr;
  HANDLE outWrite = nullptr;
  HANDLE errRead = nullptr;
  HANDLE errWrite = nullptr;
  if (!CreatePipe(&outRead, &outWrite, &inheritable, 0) || !CreatePipe(&errRead, &errWrite, &inheritable, 0))
    throw std::runtime_error("CreatePipe failed");
  // CreatePipe made both ends inheritable, but the child needs just the write ends; the read ends
  // stay with this process.
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  HANDLE nullInput = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                 OPEN_EXISTING, 0, nullptr);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullInput;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION child{};
  const BOOL started = CreateProcessA(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nativePath(workingDirectory).c_str(), &startup, &child);
  // The parent's copies must go before reading starts, or ReadFile would wait forever for the end
  // of the pipe. This holds whether or not the child started.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  CloseHandle(nullInput);
  RunResult result;
  if (!started) {
    CloseHandle(outRead);
    CloseHandle(errRead);
    // The same code the POSIX runner gives when execv fails.
    result.exitCode = 127;
    return result;
  }
  // One thread per pipe, so that a child filling one stream cannot stall while the other is being
  // read. Each thread writes its own string, and the join comes before the result is used.
  std::thread errors([&] { readAll(errRead, result.standardError); });
  readAll(outRead, result.standardOutput);
  errors.join();
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(child.hProcess, &code);
  result.exitCode = static_cast<int>(code);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  CloseHandle(outRead);
  CloseHandle(errRead);
  return result;
}

}  // namespace quallo::test
