// Feeds the form detection and the full-form log reader. The first part of the
// input is the log; a part named "info" is read first as the info file, whose
// source files the logged paths are matched against.

#include <cstddef>
#include <cstdint>
#include <sstream>

#include "catalogue/catalogue.h"
#include "driver/run_flow.h"
#include "execlog/assertion_macro.h"
#include "execlog/full_form_log.h"
#include "execlog/result_file.h"
#include "execlog/run_table.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<quallo::fuzz::InputPart> parts = quallo::fuzz::splitInput(data, size);
  for (const quallo::fuzz::InputPart& part : parts) {
    if (part.name != "info") continue;
    std::istringstream info(part.text);
    quallo::readInfo(info);
  }
  {
    std::istringstream log(parts[0].text);
    (void)quallo::detectResultFileForm(log);
  }
  std::istringstream log(parts[0].text);
  quallo::readFullFormLog(log);
  for (int number : quallo::testRunNumbers()) {
    const quallo::TestCaseRun* run = quallo::findTestRun(number);
    if (run == nullptr || run->empty()) __builtin_trap();
    quallo::AssertionCall call;
    for (const quallo::AssertionRecord& record : *run) quallo::parseAssertionCall(record.statement, call);
  }
  quallo::releaseRunTables();
  quallo::clearTestCatalogue();
  return 0;
}
