// Running one program and waiting for it, the same on every OS, built on
// its half of ChildPrograms.

#include "platform/process.h"

#include <optional>
#include <string>
#include <vector>

namespace quallo {

ProgramOutcome runAndWait(const std::string& program, const std::vector<std::string>& arguments,
                          const std::function<void()>& meanwhile) {
  ChildPrograms children;
  if (!children.start(program, arguments)) return ProgramOutcome::NotStarted;
  // Should `meanwhile` throw, `children` waits for the program on the way out.
  if (meanwhile) meanwhile();
  const std::optional<EndedProgram> ended = children.waitForAny();
  return ended ? ended->outcome : ProgramOutcome::Failed;
}

}  // namespace quallo
