// Feeds the form detection and the full-form log reader. The first part of the
// input is the log; a part named "info" is read first as the info file, whose
// source files the logged paths are matched against.

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <vector>

#include "catalogue/catalogue.h"
#include "execlog/assertion_macro.h"
#include "execlog/full_form_log.h"
#include "execlog/result_file.h"
#include "execlog/run_table.h"
#include "fuzz_input.h"
#include "run_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<quallo::fuzz::InputPart> parts = quallo::fuzz::splitInput(data, size);
  quallo::SourceFileTable sources;
  for (const quallo::fuzz::InputPart& part : parts) {
    if (part.name != "info") continue;
    std::istringstream info(part.text);
    sources = quallo::readInfo(info).sourceFileTable;
  }
  {
    std::istringstream log(parts[0].text);
    (void)quallo::detectResultFileForm(log);
  }
  std::istringstream log(parts[0].text);
  const quallo::RunTable runs = quallo::readFullFormLog(log, sources, quallo::RunSelection());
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
  quallo::fuzz::checkSelectedReading(runs, quallo::readFullFormLog(again, sources, quallo::RunSelection(numbers)),
                       numbers);
  return 0;
}
