/*
 * Runs a child process over two pipes, one for each output stream, and gathers both texts with its
 * exit code. The parent reads until both pipes close and only then reaps the child, since a child
 * stuck on a full pipe would never exit. A failed pipe or fork throws.
 */
#include "run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace quallo::test {

bool onWindows() { return false; }

HeldFile::HeldFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) throw std::runtime_error("cannot open " + path);
  // The class stores a `void*`, so the descriptor lives in a heap int that the destructor frees
  // after closing it.
  handle_ = new int(descriptor);
}

HeldFile::~HeldFile() {
  close(*static_cast<int*>(handle_));
  delete static_cast<int*>(handle_);
}

std::string nativePath(const std::string& path) { return path; }

RunResult runBinary(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingDirectory) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    int nullInput = open("/dev/null", O_RDONLY);
    dup2(nullInput, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    // Runs before execv, so a relative `program` is resolved from this directory. Failure here or
    // in execv reaches the caller as exit code 127.
    if (chdir(workingDirectory.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held these write ends, read would never report the end of the output.
  close(out[1]);
  close(err[1]);

  RunResult result;
  pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.standardOutput, &result.standardError};
  int open = 2;
  while (open > 0) {
    if (poll(streams, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      char buffer[65536];
      ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(streams[i].fd);
        // poll ignores a negative descriptor, so the other stream can still be awaited alone.
        streams[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  // A child killed by signal 9 gives 128 + 9 = 137.
  if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
  return result;
}

}  // namespace quallo::test
