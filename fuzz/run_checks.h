#pragma once
// What the log fuzz targets check of a reading that keeps only some runs.

#include <cstddef>
#include <set>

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

}  // namespace quallo::fuzz
