#pragma once
// The path verification of flowchart and statechart tests. The assertions of
// a run must have been reachable one after another along the chart's
// transitions, and from where the run ended a termination must still be
// reachable without executing a further assertion. The verification keeps
// the current element (Chart::first() at the start), replaces it with
// the result of a path search for each assertion in log order, and runs the
// termination search from where the last one left it; each call gets a new,
// empty VisitedList. The path searches come a second time without one: those
// remember their results with the chart, so that a log going round a loop of
// the chart searches each stretch of the loop twice, not once per round.
//
// Each search is a depth-first walk over the test case's chart elements that
// follows the guids as the chart resolved them; a guid that resolves to
// nothing ends that branch. An action that holds "KVT_ASSERT" holds an assertion of
// its own, which a run passing there would have logged first; the searches
// treat it as closing the path (each says where below).

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "chartverify/chart_description.h"

namespace quallo {

// The states a search has entered, in the order it entered them; each at
// most once. The list refers to the elements of the chart, it owns none.
class VisitedList {
 public:
  bool contains(const ChartElement* state) const { return members_.count(state) != 0; }
  // Adds `state` at the end unless it is in the list already.
  void add(const ChartElement* state) {
    if (members_.insert(state).second) states_.push_back(state);
  }
  const std::vector<const ChartElement*>& states() const { return states_; }

 private:
  std::vector<const ChartElement*> states_;
  std::unordered_set<const ChartElement*> members_;
};

// The next element reachable from `current` in the flowchart `chart`
// whose entry action holds `statement` (blanks ignored):
// `current` itself when its entry action holds it; nullptr when the statement
// cannot be reached or `current` is nullptr. A state's default transition,
// when it has one, is the only way on; a "LocalTermination" below the top
// level goes on with its parent's outgoing transitions; a target whose entry
// action holds another "KVT_ASSERT" closes the path.
const ChartElement* nextFlowchartElement(const std::string& statement, const ChartElement* current,
                                         VisitedList& visited, const Chart& chart);

// The same for a statechart: a state's entry, internal and exit actions are
// tested for the statement, and a transition whose action holds it is the
// result itself. A state whose exit action holds another "KVT_ASSERT" cannot
// be left. The default transition is tried first, then the outgoing
// transitions (passing over those whose action holds "KVT_ASSERT"), then the
// enclosing state, as long as the parent guid is neither empty nor "ROOT".
const ChartElement* nextStatechartElement(const std::string& statement, const ChartElement* current,
                                          VisitedList& visited, const Chart& chart);

// nextFlowchartElement() and nextStatechartElement() with a visited list of
// their own, whose result is remembered with the chart once the same search
// comes a second time (Chart::pathResults()): from then on a search for the
// same statement, as logged, from the same element gives the same result
// without searching again. nullptr when `current` is nullptr.
const ChartElement* nextFlowchartElement(const std::string& statement, const ChartElement* current,
                                         const Chart& chart);
const ChartElement* nextStatechartElement(const std::string& statement, const ChartElement* current,
                                          const Chart& chart);

// An element whose tested action holds an assertion, with that action.
struct AssertionPlace {
  const ChartElement* element;
  std::string_view action;  // one of the element's own actions, in the chart
};

// The assertions the chart could have logged next from `current` (nullptr:
// none), by the flowchart (`flowchart`) or the statechart path search: each
// element holding an action the search tests that holds "KVT_ASSERT", and
// for which the search from `current`, given that action's text as the
// statement, returns that element itself; with the first such action, in
// the order the search meets them. `current` itself is one where its own
// tested actions hold an assertion. One search's walk and a comparison of
// the texts found on the way; the results are not remembered.
std::vector<AssertionPlace> nextAssertionPlaces(bool flowchart, const ChartElement* current,
                                               const Chart& chart);

// A top-level termination (a "LocalTermination" whose parent is "ROOT") that
// is the target of a transition reachable from `current` in the flowchart,
// going on as the flowchart path search does, without entering a target whose
// entry action holds "KVT_ASSERT"; nullptr when there is none. A search that
// starts on a termination does not find that one.
const ChartElement* flowchartTerminationReachable(const ChartElement* current, VisitedList& visited,
                                                  const Chart& chart);

// A termination ("Termination", or a top-level "LocalTermination") that is
// the target of a transition reachable from `current` in the statechart,
// going on as the statechart path search does, except that it climbs to the
// enclosing state only while the parent name is not "ROOT", and does not
// enter a target whose entry or exit action holds "KVT_ASSERT"; nullptr when
// there is none.
const ChartElement* statechartTerminationReachable(const ChartElement* current,
                                                   VisitedList& visited, const Chart& chart);

}  // namespace quallo
