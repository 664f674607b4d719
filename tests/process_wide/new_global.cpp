// State of the kinds scripts/check-globals.sh must find in the built object:
// each variable here keeps its value from one call to the next. The functions
// write them, so that the compiler cannot leave any of them out.
#include <string>
#include <vector>

namespace scratch {

std::vector<std::string> seenNames;  // made at start-up: .bss
int runCount = 1;                    // .data
thread_local int depth;              // .tbss

// Made on the first call, behind a guard variable.
std::string& lastTitle() {
  static std::string title;
  return title;
}

// Needs no guard.
int nextNumber() {
  static int number = 0;
  return ++number;
}

int remember(const std::string& name) {
  seenNames.push_back(name);
  lastTitle() = name;
  ++depth;
  return ++runCount + depth + static_cast<int>(seenNames.size());
}

}  // namespace scratch
