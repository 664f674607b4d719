// Constants of the kinds scripts/check-globals.sh must let through: they lie
// in read-only sections, tables of pointers in .data.rel.ro. <iostream> adds
// its own start-up object to every file that includes it.
#include <array>
#include <iostream>
#include <string_view>

namespace scratch {

struct Column {
  const char* name;
  int width;
};

constexpr std::array<int, 4> kWidths = {4, 8, 16, 32};
constexpr std::string_view kUnits[] = {"ms", "s", "min"};
const Column kColumns[] = {{"name", 20}, {"value", 10}, {"unit", 4}};

const Column* columns() { return kColumns; }

int width(int index) { return kWidths[index % 4] + kColumns[index % 3].width; }

std::string_view unit(int index) {
  static constexpr std::string_view kShortUnits[] = {"m", "h"};
  return index < 3 ? kUnits[index] : kShortUnits[index % 2];
}

void printWidth(int index) { std::cout << width(index) << '\n'; }

}  // namespace scratch
