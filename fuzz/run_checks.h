#pragma once
// What the log fuzz targets check of the runs a reader returns: each holds
// at least its start and parses, and a reading that keeps only some runs
// gives those runs exactly.

#include <cstddef>
#include <set>

#include "execlog/assertion_macro.h"
#include "execlog/run_table.h"

namespace quallo::fuzz {

inline bool sameRecords(const quallo::TestCaseRun& left, const quallo::TestCaseRun& right) {
  if (left.size() != right.size()) return false;
  for (std::size_t at = 0; at < left.size(); ++at) {
    const quallo::AssertionRecord& a = left[at];
    const quallo::AssertionRecord& b = right[at];
    if (a.statement != b.statement || a.status != b.status || a.fileNumber != b.fileNumber ||
        a.lineNumber != b.lineNumber || a.message != b.message) {
      return false;
    }
  }
  return true;
}

// A reading that keeps only some runs passes over the lines of the others
// without a full look; each run it keeps must still be the run that a
// reading of every run gives, and it must keep no other.
inline void checkSelectedReading(const quallo::RunTable& every, const quallo::RunTable& selected,
                          const std::set<int>& numbers) {
  for (const auto& [number, run] : selected) {
    auto full = every.find(number);
    if (numbers.count(number) == 0 || full == every.end() || !sameRecords(full->second, run)) {
      __builtin_trap();
    }
  }
  for (int number : numbers) {
    if (every.count(number) != 0 && selected.count(number) == 0) __builtin_trap();
  }
}

// Checks the runs that a reading of every run gave, then reads the log again
// through `readAgain` (a RunSelection in, a RunTable out) keeping every other
// run of it, and -1 besides, which no run has.
template <typename ReadAgain>
void checkReading(const quallo::RunTable& runs, ReadAgain readAgain) {
  for (const auto& [number, run] : runs) {
    if (run.empty()) __builtin_trap();  // a run holds at least its start
    quallo::AssertionCall call;
    for (const quallo::AssertionRecord& record : run) quallo::parseAssertionCall(record.statement, call);
  }
  std::set<int> numbers = {-1};
  bool take = true;
  for (const auto& entry : runs) {
    if (take) numbers.insert(entry.first);
    take = !take;
  }
  checkSelectedReading(runs, readAgain(quallo::RunSelection(numbers)), numbers);
}

}  // namespace quallo::fuzz
