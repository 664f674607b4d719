#pragma once
// The inputs of an end-to-end case folder (args, in/, generate; the format is
// described at the top of tests/e2e/e2e_test.cpp), made ready in a working
// directory. The end-to-end runner and the browser test's link check both
// run the program on a case's inputs this way.

#include <memory>
#include <string>
#include <vector>

#include "run_binary.h"

namespace quallo::test {

// The lines of `text`, without their line feeds.
std::vector<std::string> splitLines(const std::string& text);

// `text` with every "@DIR@" replaced by `dir`.
std::string replaceDir(std::string text, const std::string& dir);

// Carries out the commands of a case's generate file in `work`; the files it
// holds open go to `held`. Returns an empty text when every command was
// carried out, otherwise what went wrong (a command it does not know, a file
// it cannot write).
std::string generateInputs(const std::string& commands, const std::string& work,
                           std::vector<std::unique_ptr<HeldFile>>& held);

}  // namespace quallo::test
