#pragma once
// The entry to the execution log: decides which form the result file has and
// hands it to the reader of that form, which fills the test runs.

namespace quallo {

// Reads the result file named by the run settings. False when its form cannot
// be told (it cannot be opened, or holds no assertion line of either form);
// the test runs then stay empty. True otherwise, even when the reader of the
// form failed afterwards (it then printed its own message).
bool readResultFile();

}  // namespace quallo
