#pragma once
// The SD matching as it first stood: a walk over the description one line at
// a time for each token, with no table of its own. matchSDMessage() gives the
// same result and leaves the cursor in the same place for every description,
// cursor and token, and throws in the same cases; it passes over the lines a
// token cannot stop on without walking them. This walk is kept as the
// reference that the tests and the fuzz target hold matchSDMessage() to; the
// program does not ship it.

#include <cstddef>
#include <string>

#include "sdverify/sd_description.h"

namespace quallo {

// What matchSDMessage() does, walked line by line (sdverify/sd_matching.h).
bool matchSDMessageReference(const std::string& token, std::size_t& cursor,
                             const SDDescription& sd);

}  // namespace quallo
