#include "execlog/result_file.h"

namespace quallo {

bool readResultFile() { return true; }

}  // namespace quallo
