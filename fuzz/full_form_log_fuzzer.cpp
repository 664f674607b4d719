// Feeds the form detection and the full-form log reader. The first part of the
// input is the log; a part named "info" is read first as the info file, whose
// source files the logged paths are matched against.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "catalogue/catalogue.h"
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
  quallo::fuzz::checkReading(runs, [&](const quallo::RunSelection& selection) {
    std::istringstream again(parts[0].text);
    return quallo::readFullFormLog(again, sources, selection);
  });
  return 0;
}
