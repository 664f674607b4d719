#include "platform/process.h"

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"

namespace quallo {

namespace {

// Owns the file actions so that every way out of runAndWait destroys them.
class SpawnFileActions {
 public:
  SpawnFileActions() { ready_ = posix_spawn_file_actions_init(&actions_) == 0; }
  ~SpawnFileActions() {
    if (ready_) posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnFileActions(const SpawnFileActions&) = delete;
  SpawnFileActions& operator=(const SpawnFileActions&) = delete;

  bool ready() const { return ready_; }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  bool ready_ = false;
};

bool tieToNullDevice(posix_spawn_file_actions_t* actions) {
  return posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
         posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
         posix_spawn_file_actions_addopen(actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0;
}

// Descriptors opened without O_CLOEXEC (by us or by a library) must not
// reach the child: an inherited pipe end could keep a reader waiting.
bool closeInheritedDescriptors(posix_spawn_file_actions_t* actions) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  return posix_spawn_file_actions_addclosefrom_np(actions, STDERR_FILENO + 1) == 0;
#else
  (void)actions;
  return true;
#endif
}

}  // namespace

std::string programLocation(const std::string& directory, const std::string& name) {
  if (!directory.empty() && fileExists(directory + name)) return directory + name;
  return name;
}

ProgramOutcome runAndWait(const std::string& program, const std::vector<std::string>& arguments,
                          const std::function<void()>& meanwhile) {
  // The child would see an argument only up to a NUL in it: another file.
  if (program.find('\0') != std::string::npos) return ProgramOutcome::NotStarted;
  for (const std::string& argument : arguments) {
    if (argument.find('\0') != std::string::npos) return ProgramOutcome::NotStarted;
  }
  const std::string programPath = osPath(program);
  std::vector<std::string> osArguments;
  osArguments.reserve(arguments.size());
  for (const std::string& argument : arguments) osArguments.push_back(osPath(argument));

  std::vector<char*> argv;
  argv.reserve(osArguments.size() + 2);
  argv.push_back(const_cast<char*>(programPath.c_str()));
  for (std::string& argument : osArguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  SpawnFileActions actions;
  if (!actions.ready() || !tieToNullDevice(actions.get()) || !closeInheritedDescriptors(actions.get()))
    return ProgramOutcome::NotStarted;

  const bool searchPath = programPath.find('/') == std::string::npos;
  pid_t child = 0;
  // glibc reports a failed exec of the child here, so a missing program is
  // told apart from a program that ran and failed.
  const int spawned =
      searchPath ? posix_spawnp(&child, programPath.c_str(), actions.get(), nullptr, argv.data(), environ)
                 : posix_spawn(&child, programPath.c_str(), actions.get(), nullptr, argv.data(), environ);
  if (spawned != 0) return ProgramOutcome::NotStarted;

  if (meanwhile) meanwhile();
  int status = 0;
  pid_t waited = 0;
  while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  const bool succeeded = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return succeeded ? ProgramOutcome::Succeeded : ProgramOutcome::Failed;
}

void tuneMemoryForLargeTrees() {
#ifdef M_MXFAST
  // glibc keeps freed small blocks on "fast" lists, unmerged, and merges
  // them all the next time a large block is asked for or one is freed next
  // to a large free area. After a report tree of millions of nodes that one
  // pass walked them all again, cache miss by cache miss, and took longer
  // than the freeing itself; without fast lists each block is merged as it
  // is freed, while its neighbours are still at hand.
  mallopt(M_MXFAST, 0);
#endif
}

}  // namespace quallo
