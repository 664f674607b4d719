#pragma once
// Child processes, and how this process keeps its memory. The report run
// starts one outside program at a time (the XSLT processor) and waits for it
// before it goes on.

#include <functional>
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

// Runs `program` with `arguments` (paths in the program's own form are
// converted here) and waits for it without a time limit. POSIX: without a
// shell, its standard streams tied to the null device and no other
// descriptor of ours passed on; a `program` without any separator is looked
// up on the search path. Windows: with its window hidden and no handle of
// ours inherited; the command line (which does not repeat the program's
// name) is handed over in UTF-8.
// `meanwhile`, when given, is called once the program has started and before
// the wait, so that the caller's own work runs beside the program's.
ProgramOutcome runAndWait(const std::string& program, const std::vector<std::string>& arguments,
                          const std::function<void()>& meanwhile = {});

// Sets up the process's memory allocator for a run that builds and frees
// trees of millions of small blocks: a block freed goes back at once,
// merged with its free neighbours, rather than onto a list that a later
// large request has to sort out in one long pass. Changes no result; called
// once, before the run allocates anything large. Windows: nothing to set.
void tuneMemoryForLargeTrees();

}  // namespace quallo
