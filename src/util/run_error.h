#pragma once
// The one exception of a report run: thrown where the run cannot go on (an SD
// description whose operator line has no label, one too long to index). The
// driver catches it, with any other exception, in one place and ends the run
// with exit code 30; the reports written before stay.

#include <stdexcept>
#include <string>

namespace quallo {

class RunError : public std::runtime_error {
 public:
  explicit RunError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace quallo
