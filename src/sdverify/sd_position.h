#pragma once
// Where an SD walk stands, for a run that left its description: the tokens
// the description would have taken next, and the fragments around the line
// the run matched last.

#include <cstddef>
#include <string>
#include <vector>

#include "sdverify/sd_description.h"

namespace quallo {

// Every distinct token of a message line for which matchSDMessage(token,
// cursor) would give true from `cursor`, in the order of each token's first
// line in the description; none from a cursor at the end. A token whose
// matching meets an operator line without its label counts as not taken.
//
// The walk of a token that stands on no line it meets is the same for every
// token but at a loop's begin line, where the loop's body is entered only by
// the tokens it holds. So one walk that takes both ways at each loop finds
// every message line a token can stop on, and a line met is where its token
// stops when the token goes each way the walk went there (whether each body
// holds it: a look-up per loop). A token met where that cannot be told (a
// walk that came back to where another stood, more than a few dozen loops)
// is matched to be sure. The cost grows with the lines that walk meets.
std::vector<std::string> allowedSDTokens(std::size_t cursor, const SDDescription& sd);

// An operator fragment of the description, bracketed by its begin line
// ("LOOP_BEGIN(speedSteps)") and its end line ("LOOP_END(speedSteps)").
struct SDFragmentAround {
  std::string kind;       // "alt", "opt", "loop", "break", "strict" or "consider"
  std::string label;      // the begin line's label without its brackets
  std::size_t round = 0;  // a loop: the round the run is in, from 1; 0 for the others
};

// The fragments that enclose the last of `matchedLines` (the lines the
// accepted tokens of a run matched, in log order), outermost first; none
// for no line. A loop's round counts from the token that entered its body,
// one more each time a token matched a line of the body at or before the
// line the token before it matched, unless a loop inside the body holds
// both lines (that is the inner loop's round). Lines pair as the matching
// pairs them: an end line closes the innermost open fragment of its kind
// with the same label. Only the `innermost` fragments closest to the line
// are given (and their rounds counted); `outer` is how many enclose those.
struct FragmentsAround {
  std::vector<SDFragmentAround> fragments;
  std::size_t outer = 0;
};
FragmentsAround fragmentsAround(const std::vector<std::size_t>& matchedLines,
                                const SDDescription& sd, std::size_t innermost);

}  // namespace quallo
