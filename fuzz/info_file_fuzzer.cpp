// Feeds the info file reader, then looks up every entry it stored the way the
// run and the report do.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"
#include "util/text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const quallo::TestCatalogue catalogue = quallo::readInfo(in);
  for (const auto& [number, entry] : catalogue.testCaseTable) {
    // Every entry is stored under its own number, and its name finds an entry
    // of that name with a number no higher.
    if (entry.number != number) __builtin_trap();
    const quallo::CatalogueEntry* found = catalogue.findTestCase(entry.fullName);
    if (found == nullptr || found->fullName != entry.fullName || found->number > number) {
      __builtin_trap();
    }
    (void)quallo::lastNameComponent(entry.fullName);
    (void)quallo::contextPart(entry.fullName);
    (void)quallo::namePart(entry.fullName);
  }
  for (const auto& entry : catalogue.sourceFileTable) (void)quallo::normalizedPathCopy(entry.second);
  return 0;
}
