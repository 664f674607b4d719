// Feeds the source scan and then the short-form log reader. The first part of
// the input is the log; every further part is a source file whose number is
// read from the part's name ("@@@ 1"), as the info file would give it.

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <vector>

#include "execlog/assertion_macro.h"
#include "execlog/assertion_sites.h"
#include "execlog/run_table.h"
#include "execlog/short_form_log.h"
#include "fuzz_input.h"
#include "util/text_utils.h"

namespace {

bool sameRecords(const quallo::TestCaseRun& left, const quallo::TestCaseRun& right) {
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
void checkSelectedReading(const quallo::RunTable& every, const quallo::RunTable& selected,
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<quallo::fuzz::InputPart> parts = quallo::fuzz::splitInput(data, size);
  quallo::AssertionSites sites;
  for (std::size_t at = 1; at < parts.size(); ++at) {
    std::istringstream source(parts[at].text);
    sites.scan(quallo::readDecimal(parts[at].name), source);
  }
  std::istringstream log(parts[0].text);
  const quallo::RunTable runs = quallo::readShortFormLog(log, sites, quallo::RunSelection());
  for (const auto& [number, run] : runs) {
    if (run.empty()) __builtin_trap();  // a run holds at least its start
    quallo::AssertionCall call;
    for (const quallo::AssertionRecord& record : run) quallo::parseAssertionCall(record.statement, call);
  }
  // Every other run of the log, and -1 besides.
  std::set<int> numbers = {-1};
  bool take = true;
  for (const auto& entry : runs) {
    if (take) numbers.insert(entry.first);
    take = !take;
  }
  std::istringstream again(parts[0].text);
  checkSelectedReading(runs, quallo::readShortFormLog(again, sites, quallo::RunSelection(numbers)),
                       numbers);
  return 0;
}
