#pragma once
// The entry to the execution log: decides which form the result file has and
// hands it to the reader of that form, which fills the test runs.

#include <istream>

namespace quallo {

// Reads the result file named by the run settings. False when its form cannot
// be told (it cannot be opened, or holds no assertion line of either form);
// the test runs then stay empty. True otherwise, even when the reader of the
// form failed afterwards (it then printed its own message).
bool readResultFile();

// The form of a result file, told by its first line that begins with
// "ASSERTION=" (short) or "FULLASSERTION=" (full), at its very first character.
enum class ResultFileForm { Undetermined, Short, Full };

// The form of the result file text `in`, read from its start up to its first
// assertion line; Undetermined when it holds none.
ResultFileForm detectResultFileForm(std::istream& in);

}  // namespace quallo
