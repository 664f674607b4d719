#pragma once
// Runs a program as a child process the way the test environment runs quallo,
// and captures what it wrote.

#include <string>
#include <vector>

namespace quallo::test {

struct RunResult {
  int exitCode = -1;  // the exit status, or 128 + the signal that ended it
  std::string standardOutput;
  std::string standardError;
};

// True in the Windows build of the tests. The end-to-end runner asks it for
// the few things that Windows does differently (see tests/e2e/e2e_test.cpp).
bool onWindows();

// `path` (with "/" separators) in the form the system's own programs write:
// with "\" on Windows, as it is on POSIX.
std::string nativePath(const std::string& path);

// Keeps a file open while it lives, shared with no other opener. Windows
// refuses every other open of the file meanwhile; POSIX knows no such lock,
// and the file is merely open.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

 private:
  void* handle_ = nullptr;
};

// Runs `program` with `arguments` in the directory `workingDirectory`, its
// standard input tied to the null device, and waits for it.
RunResult runBinary(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingDirectory);

}  // namespace quallo::test
