#include "render/report_files.h"

#include "driver/exit_codes.h"

namespace quallo {

int writeReport(const std::string&, int) { return kExitUndefined; }

}  // namespace quallo
