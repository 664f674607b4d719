#pragma once
// Child processes. The report run starts one outside program at a time (the
// XSLT processor) and waits for it before it goes on.

#include <functional>
#include <string>
#include <vector>

namespace quallo {

// Runs `program` with `arguments` (paths in the program's own form are
// converted here) without a shell, its standard streams tied to the null
// device and no other descriptor of ours passed on, and waits for it without
// a time limit. A `program` without any separator is looked up on the search
// path. False when it could not be started; its exit status is not looked at.
// `meanwhile`, when given, is called once the program has started and before
// the wait, so that the caller's own work runs beside the program's.
bool runAndWait(const std::string& program, const std::vector<std::string>& arguments,
                const std::function<void()>& meanwhile = {});

}  // namespace quallo
