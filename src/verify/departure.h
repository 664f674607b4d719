#pragma once
// Where a test case's run left its model: for a run whose verification did
// not succeed, which assertion the model refused (or that the run stopped
// short of the model's end), where in the model the run stood, and what the
// model would have taken there instead. verifyTestCase() decides it beside
// the verdict (verify/verdict.h); the report writes it into the summary that
// the history keeps, and the pages show it.
//
// The reasons:
//   rejected        an SD test logged a progress token the description refused
//   unfinished      an SD test whose tokens were all accepted, whose progress
//                   stayed below 100 % while every assertion passed, without
//                   an intended user exit
//   short           an SD test whose progress reached 100 % while the cursor
//                   never stood on the description's last line
//   unreachable     a flowchart or statechart test logged an assertion that no
//                   path of the chart reaches from where the walk stood
//   no-termination  a chart test after whose last assertion no termination is
//                   reachable
// What the model allowed: for an SD test the progress tokens that could have
// come next (each distinct token of a message line for which the matching,
// from the cursor as it stood, gives true), in the order of each token's
// first line; for a chart test the elements whose tested actions hold an
// assertion that the path search from where the walk stood reaches at that
// element itself, in the model's order.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chartverify/chart_description.h"
#include "model/test_description.h"

namespace quallo {

// What a test case's model file is.
enum class ModelKind { SD, Flowchart, Statechart, Code, None, Unsupported, Parallel };

// "sd", "flowchart", "statechart", "code", "none", "unsupported", "parallel".
const char* modelKindText(ModelKind kind);
ModelKind modelKindOf(DescriptionOutcome outcome);

enum class DepartureReason { Rejected, Unfinished, Short, Unreachable, NoTermination };

// "rejected", "unfinished", "short", "unreachable", "no-termination".
const char* departureReasonText(DepartureReason reason);

// At most this many allowed tokens or elements are kept; the rest are counted.
inline constexpr std::size_t kAllowedKept = 20;
// At most this many enclosing fragments are kept, the innermost ones; those
// further out are counted.
inline constexpr std::size_t kFragmentsKept = 20;

// An SD fragment that encloses the description line the run last matched.
struct SDFragment {
  std::string kind;   // "alt", "opt", "loop", "break", "strict" or "consider"
  std::string label;  // the begin line's label without its brackets; may be empty
  std::size_t round = 0;  // a loop: the round the run is in, from 1; 0 for the others
};

// A chart element, by value: a verdict outlives the model it was decided on
// (a test context report takes on the verdicts of the test case reports).
struct ChartSpot {
  std::string guid;
  std::string name;  // the state's or the transition's name
  bool state = true;
};

// A chart element that holds an assertion the chart could have logged next,
// with the action that holds it (blanks removed, as the model keeps it).
struct AllowedElement {
  ChartSpot element;
  std::string action;
};

struct Departure {
  DepartureReason reason = DepartureReason::Rejected;
  // The refused assertion: its number among the reported assertions (from
  // 1, as the page numbers them) and its record index in the run; 0 for
  // unfinished, short and no-termination. For an SD test also its token.
  std::size_t assertion = 0;
  std::size_t loggedRecord = 0;
  std::string loggedToken;
  // The last assertion the model accepted, likewise; 0 when none did.
  std::size_t accepted = 0;
  std::size_t acceptedRecord = 0;
  std::string acceptedToken;
  std::vector<SDFragment> within;  // SD tests, outermost first
  std::size_t outerFragments = 0;  // enclosing fragments beyond the kFragmentsKept kept
  // SD tests: the allowed tokens. Chart tests: the element the walk stood on
  // (none where the chart has none) and the allowed elements.
  std::vector<std::string> allowedTokens;
  // For each allowed token the record of the run that last logged it among
  // the accepted assertions, 0 where none did.
  std::vector<std::size_t> allowedRecords;
  std::optional<ChartSpot> at;
  std::vector<AllowedElement> allowedElements;
  std::size_t moreAllowed = 0;  // allowed beyond the kAllowedKept kept
  // How many later records the walk would have reported after the refused
  // one (the finish not counted); 0 where nothing was refused.
  std::size_t unreported = 0;
};

}  // namespace quallo
