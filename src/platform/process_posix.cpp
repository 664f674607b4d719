#include "platform/process.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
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

// The environment a child starts with: quallo's own, and where it sets no
// tunables of the C library's allocator, one that turns the allocator's
// fast lists off. The page processor builds a tree of millions of small
// nodes and frees it as it ends; with those lists, the first large free
// after that merges every freed node in one pass, a quarter of the
// processor's whole run on a large report, where merging each node as it is
// freed costs far less. The page is the same either way.
std::vector<char*> childEnvironment() {
  static constexpr const char* kTunables = "GLIBC_TUNABLES=glibc.malloc.mxfast=0";
  std::vector<char*> entries;
  bool own = false;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    own = own || std::string_view(*entry).rfind("GLIBC_TUNABLES=", 0) == 0;
    entries.push_back(*entry);
  }
  if (!own) entries.push_back(const_cast<char*>(kTunables));
  entries.push_back(nullptr);
  return entries;
}

// Starts `program` as ChildPrograms::start says, and gives the child's id.
std::optional<pid_t> spawnChild(const std::string& program, const std::vector<std::string>& arguments) {
  // The child would see an argument only up to a NUL in it: another file.
  if (program.find('\0') != std::string::npos) return std::nullopt;
  for (const std::string& argument : arguments) {
    if (argument.find('\0') != std::string::npos) return std::nullopt;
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
    return std::nullopt;

  const bool searchPath = programPath.find('/') == std::string::npos;
  std::vector<char*> environment = childEnvironment();
  pid_t child = 0;
  // glibc reports a failed exec of the child here, so a missing program is
  // told apart from a program that ran and failed.
  const int spawned =
      searchPath ? posix_spawnp(&child, programPath.c_str(), actions.get(), nullptr, argv.data(), environment.data())
                 : posix_spawn(&child, programPath.c_str(), actions.get(), nullptr, argv.data(), environment.data());
  if (spawned != 0) return std::nullopt;
  return child;
}

// A descriptor that becomes readable when the child `pid` ends, closed on
// exec; -1 where the system has none to give.
int openEndSignal(pid_t pid) {
#ifdef SYS_pidfd_open
  const long descriptor = syscall(SYS_pidfd_open, pid, 0);
  return descriptor >= 0 ? static_cast<int>(descriptor) : -1;
#else
  (void)pid;
  return -1;
#endif
}

}  // namespace

std::string programLocation(const std::string& directory, const std::string& name) {
  if (!directory.empty() && fileExists(directory + name)) return directory + name;
  return name;
}

// The system's hold on each running child: its process id, and a descriptor
// that becomes readable when it ends (a pidfd), or -1 where the system gives
// none (Linux before 5.3, or no descriptor left).
struct ChildPrograms::Children {
  struct Child {
    int number;
    pid_t pid;
    int endSignal;
  };
  std::vector<Child> running;
};

ChildPrograms::ChildPrograms() : children_(std::make_unique<Children>()) {}

ChildPrograms::~ChildPrograms() {
  for (const Children::Child& child : children_->running) {
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (child.endSignal >= 0) close(child.endSignal);
  }
}

int ChildPrograms::running() const { return static_cast<int>(children_->running.size()); }

std::optional<int> ChildPrograms::start(const std::string& program, const std::vector<std::string>& arguments) {
  // The child's place first, so that a child that started always has one.
  std::vector<Children::Child>& running = children_->running;
  running.push_back({nextNumber_, 0, -1});
  const std::optional<pid_t> pid = spawnChild(program, arguments);
  if (!pid) {
    running.pop_back();
    return std::nullopt;
  }
  // The child is ours and not yet waited for, so its id names no other
  // process while the descriptor is opened.
  running.back().pid = *pid;
  running.back().endSignal = openEndSignal(*pid);
  return nextNumber_++;
}

// Each child is waited for by its own id, never by "any child": a child that
// another part of the process started (a test's helper, a library's) stays
// for its owner to collect. Between looks the wait sleeps in poll() on the
// children's end descriptors, which wakes it as soon as one of them ends;
// where a child has none, poll() wakes after a pause that grows from 1 to 50
// ms and the children are looked at again.
std::optional<EndedProgram> ChildPrograms::waitForAny() {
  std::vector<Children::Child>& running = children_->running;
  std::vector<pollfd> ends;
  int pause = 1;
  while (!running.empty()) {
    // A lone child without an end descriptor is simply waited for.
    const int options = running.size() == 1 && running.front().endSignal < 0 ? 0 : WNOHANG;
    for (auto child = running.begin(); child != running.end(); ++child) {
      int status = 0;
      const pid_t waited = waitpid(child->pid, &status, options);
      if (waited == 0 || (waited < 0 && errno == EINTR)) continue;
      // Ended; or gone without a status to collect (where the process
      // ignores SIGCHLD, the system collects it): ended, not well.
      const bool succeeded = waited == child->pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      const EndedProgram ended{child->number, succeeded ? ProgramOutcome::Succeeded : ProgramOutcome::Failed};
      if (child->endSignal >= 0) close(child->endSignal);
      running.erase(child);
      return ended;
    }
    ends.clear();
    bool unsignalled = false;
    for (const Children::Child& child : running) {
      if (child.endSignal >= 0) {
        ends.push_back({child.endSignal, POLLIN, 0});
      } else {
        unsignalled = true;
      }
    }
    // An interrupted poll() only leads to one more look.
    poll(ends.data(), static_cast<nfds_t>(ends.size()), unsignalled ? pause : -1);
    if (unsignalled && pause < 50) pause = std::min(2 * pause, 50);
  }
  return std::nullopt;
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
