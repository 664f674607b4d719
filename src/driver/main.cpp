#include <cstdio>

#include "driver/run_flow.h"
#include "util/exit_codes.h"

int main(int argc, char** argv) {
  try {
    return quallo::runQuallo(argc, argv);
  } catch (...) {
    std::fputs("Unexpected error in quallo", stdout);
    return quallo::kExitUnexpected;
  }
}
