// Feeds the source scan and then the short-form log reader. The first part of
// the input is the log; every further part is a source file whose number is
// read from the part's name ("@@@ 1"), as the info file would give it.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "execlog/assertion_sites.h"
#include "execlog/run_table.h"
#include "execlog/short_form_log.h"
#include "fuzz_input.h"
#include "run_checks.h"
#include "util/text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<quallo::fuzz::InputPart> parts = quallo::fuzz::splitInput(data, size);
  quallo::AssertionSites sites;
  for (std::size_t at = 1; at < parts.size(); ++at) {
    std::istringstream source(parts[at].text);
    sites.scan(quallo::readDecimal(parts[at].name), source);
  }
  std::istringstream log(parts[0].text);
  const quallo::RunTable runs = quallo::readShortFormLog(log, sites, quallo::RunSelection());
  quallo::fuzz::checkReading(runs, [&](const quallo::RunSelection& selection) {
    std::istringstream again(parts[0].text);
    return quallo::readShortFormLog(again, sites, selection);
  });
  return 0;
}
