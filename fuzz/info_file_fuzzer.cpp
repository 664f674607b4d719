// Feeds the info file reader, then looks up every entry it stored the way the
// run flow and the report do.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"
#include "driver/run_flow.h"
#include "util/text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  quallo::readInfo(in);
  const quallo::TestCatalogue& catalogue = quallo::testCatalogue();
  for (const auto& [number, fullName] : catalogue.testCaseTable) {
    // Every test case number has its SD name entry, and the name finds a number.
    if (catalogue.sdNameTable.count(number) == 0) __builtin_trap();
    if (!quallo::findTestCase(fullName)) __builtin_trap();
    (void)quallo::lastNameComponent(fullName);
    (void)quallo::contextPart(fullName);
    (void)quallo::namePart(fullName);
    (void)quallo::sdName(number);
  }
  for (const auto& entry : catalogue.sourceFileTable) (void)quallo::sourceFilePath(entry.first);
  quallo::releaseRunTables();
  quallo::clearTestCatalogue();
  return 0;
}
