#include <cstdio>

#include "driver/exit_codes.h"
#include "driver/run_flow.h"

int main(int argc, char** argv) {
  try {
    return quallo::runQuallo(argc, argv);
  } catch (...) {
    std::fputs("Unexpected error in quallo", stdout);
    return quallo::kExitUnexpected;
  }
}
