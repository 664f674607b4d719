#pragma once
// For the unit tests that run the XSLT processor, on a POSIX system: the
// shipped stylesheets laid out as an installation places them beside the
// program, and a search path of the test's choosing, through which the
// system's processor is found or not.

#include <cstdlib>
#include <optional>
#include <string>

#include "temp_dir.h"

namespace quallo::test {

inline const char* const kStylesheets[] = {"TestResult2ENU.xslt", "TestResult2CHS.xslt",
                                           "TestResult2CHT.xslt", "TestResult2KOR.xslt",
                                           "TestResult2JPN.xslt", "TestResultPage.xsl"};

// Puts the shipped stylesheets into `directory` (QUALLO_SOURCE_DIR names the
// source tree).
inline void copyStylesheets(const std::string& directory) {
  for (const char* name : kStylesheets) {
    writeFile(directory + "/" + name,
              readFile(std::string(QUALLO_SOURCE_DIR) + "/stylesheets/" + name));
  }
}

// Sets PATH for the lifetime of the object and puts the old value back.
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& value) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", value.c_str(), 1);
  }
  ~ScopedPath() {
    if (old_) {
      setenv("PATH", old_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace quallo::test
