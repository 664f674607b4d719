#pragma once
// For the unit tests that run the XSLT processor, on a POSIX system: the
// shipped stylesheets laid out as an installation places them beside the
// program. The tests hand the renderer the processor they choose (the
// system's, a script of their own, or a path where there is none).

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

}  // namespace quallo::test
