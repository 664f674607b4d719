#pragma once
// Child processes, and how this process keeps its memory. The report run
// starts an outside program (the XSLT processor) for each page: one at a time
// with runAndWait, or several that run side by side through ChildPrograms.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quallo {

// The outside program `name` that lies in `directory` (empty, or ending with
// its separator). POSIX: the file there when there is one, otherwise `name`
// alone, looked up on the search path. Windows: `name` + ".exe" there, and
// nowhere else.
std::string programLocation(const std::string& directory, const std::string& name);

// How a program that was to be run ended: never started (missing, not
// runnable, or an argument holding a NUL, which the OS would cut), ended
// with exit status 0, or ended otherwise (an error status, a signal).
enum class ProgramOutcome { NotStarted, Succeeded, Failed };

// A child that ChildPrograms::waitForAny saw end: the number start() gave
// it, and how it ended (Succeeded or Failed).
struct EndedProgram {
  int child = -1;
  ProgramOutcome outcome = ProgramOutcome::Failed;
};

// The children one caller started and has not yet seen end. Each is started
// without a wait, so that several run side by side, and is collected by
// waitForAny as it ends; only these children are ever waited for, never
// another child of this process. Whatever goes out of scope with children
// still running waits for each of them to end first (a child may still be
// writing a file that the caller is about to drop), so that none is left
// behind unwaited, holding a process entry or a handle. Used by one thread.
class ChildPrograms {
 public:
  ChildPrograms();
  ~ChildPrograms();
  ChildPrograms(const ChildPrograms&) = delete;
  ChildPrograms& operator=(const ChildPrograms&) = delete;

  // Starts `program` with `arguments` (paths in the program's own form are
  // converted here) and returns at once. POSIX: without a shell, its
  // standard streams tied to the null device and no other descriptor of
  // ours passed on; a `program` without any separator is looked up on the
  // search path. Windows: with its window hidden and no handle of ours
  // inherited; the command line (which does not repeat the program's name)
  // is handed over in UTF-8.
  // Returns the child's number, 0 for the first child started here and one
  // more for each next; nothing when it did not start (ProgramOutcome's
  // NotStarted), which uses no number.
  std::optional<int> start(const std::string& program, const std::vector<std::string>& arguments);

  // Waits without a time limit until one of the running children ends, and
  // returns it; nothing, at once, when none is running. A child is returned
  // once; which of several that ended meanwhile comes first is not said.
  std::optional<EndedProgram> waitForAny();

  // How many of the started children have not been returned by waitForAny.
  int running() const;

 private:
  struct Children;  // the system's hold on each running child, per OS
  std::unique_ptr<Children> children_;
  int nextNumber_ = 0;
};

// Runs `program` with `arguments` as ChildPrograms::start does and waits for
// it without a time limit.
// `meanwhile`, when given, is called once the program has started and before
// the wait, so that the caller's own work runs beside the program's; when it
// throws, the program is waited for before the exception goes on.
ProgramOutcome runAndWait(const std::string& program, const std::vector<std::string>& arguments,
                          const std::function<void()>& meanwhile = {});

// Sets up the process's memory allocator for a run that builds and frees
// trees of millions of small blocks: a block freed goes back at once,
// merged with its free neighbours, rather than onto a list that a later
// large request has to sort out in one long pass. Changes no result; called
// once, before the run allocates anything large. Windows: nothing to set.
void tuneMemoryForLargeTrees();

}  // namespace quallo
