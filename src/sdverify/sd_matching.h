#pragma once
// The SD trace check: the progress tokens that an SD test logged must follow
// a path through its SD description, one token at a time. The verification
// of a test case keeps an SD cursor (0 before its first token) and calls
// matchSDMessage() for each token in log order until the first false.
//
// The matching is greedy with local retries: where the cursor meets an
// alternative operand, an option, a loop or a break, the token is tried
// inside it first; if it does not fit, the cursor moves on to the operator's
// next operand or end and the token is tried from there. Once a token has
// matched, the choices made for it are never revisited.
//
// The lines a token cannot stop on are passed over without walking them one
// by one (sdverify/sd_step_table.h), so a token costs in proportion to the
// logarithm of the lines it passes, not to their number; the line-by-line
// walk is kept with the tests as the reference (sd_matching_reference.h).

#include <cstddef>
#include <string>

#include "sdverify/sd_description.h"

namespace quallo {

// Whether `token` may come next in `sd`, starting at `cursor`. True: the token matched a message line and `cursor`
// now stands on the line after it. False: the token cannot come next;
// `cursor` stands where the last attempt failed (on a message line that
// differs from the token, at the end of the description, or on the line where
// the matching would have gone round in circles).
// Throws RunError when it needs the label (the text from the first "(") of an
// operator line that has none: such a description is malformed and the run
// cannot go on.
bool matchSDMessage(const std::string& token, std::size_t& cursor, const SDDescription& sd);

// Whether a line equal to `token` stands after the operand begin line at
// `beginIndex` and before that operand's end line (its kind, the begin line's
// text up to its first "_", + "_OPERAND_END" + its label), nested operators
// included; the end of the description ends the search too. False when
// `beginIndex` is not below the line count. Throws RunError when the begin
// line has no label.
bool operandContains(const std::string& token, std::size_t beginIndex, const SDDescription& sd);

}  // namespace quallo
