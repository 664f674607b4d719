#include "chartverify/chart_paths.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kAssertMarker = "KVT_ASSERT";
constexpr std::string_view kRoot = "ROOT";
constexpr std::string_view kLocalTermination = "LocalTermination";
constexpr std::string_view kTermination = "Termination";

enum class SearchKind {
  FlowchartPath,
  StatechartPath,
  FlowchartTermination,
  StatechartTermination
};

bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;  // an empty part is held by every text
}

bool isTopLevelTermination(const ChartElement& element) {
  return element.stateType() == kLocalTermination && element.parentName() == kRoot;
}

// The ways on from a state that the search has entered, tried in order until
// one gives a result: first the default transition (when set), then each
// outgoing transition, then the enclosing state (when set), whose result
// stands for the state's own. The ways are the positions of the elements
// their guids name (ChartElement::kNone for none).
struct StateTries {
  std::uint32_t defaultElement = ChartElement::kNone;
  const ChartElement* transitionsOf = nullptr;  // the state whose outgoing transitions are tried
  std::uint32_t parentElement = ChartElement::kNone;
  int stage = 0;
  std::size_t next = 0;
};

// What looking at one element tells the search.
struct Step {
  enum Kind { Found, DeadEnd, SearchNext, TryInTurn } kind;
  const ChartElement* element =
      nullptr;       // Found: the result; SearchNext: where to go on (may be none)
  StateTries tries;  // TryInTurn
};

Step found(const ChartElement* element) { return {Step::Found, element, {}}; }
Step deadEnd() { return {Step::DeadEnd, nullptr, {}}; }
Step searchNext(const ChartElement* element) { return {Step::SearchNext, element, {}}; }
Step tryInTurn(const StateTries& tries) { return {Step::TryInTurn, nullptr, tries}; }

// One depth-first search. Written as nested calls, its depth would grow with
// the length of the path, and a chart of tens of thousands of elements would
// exhaust the call stack; so the pending ways on of the states along the path
// sit on an explicit stack, and a search that simply goes on from one element
// to the next replaces the element in hand. The order of tries is that of the
// nested calls.
//
// A search can also probe: it then finds no statement anywhere and goes on
// to the end, noting on the way each test of an action that holds an
// assertion, in the order the tests come (see nextAssertionPlaces()).
class ChartSearch {
 public:
  ChartSearch(SearchKind kind, const std::string& statement, VisitedList& visited,
              const Chart& chart)
      : kind_(kind), statement_(statement), visited_(visited), chart_(chart) {
    replaceAll(statement_, " ", "");  // the actions carry no blanks either
  }

  // A path search that probes, noting its tests in `tests`.
  ChartSearch(SearchKind kind, VisitedList& visited, const Chart& chart,
              std::vector<AssertionPlace>& tests)
      : kind_(kind), visited_(visited), chart_(chart), probe_(&tests) {}

  const ChartElement* run(const ChartElement* start) {
    const ChartElement* element = start;
    for (;;) {
      if (element != nullptr) {
        Step step = element->stateName().empty() ? lookAtTransition(*element) : lookAtState(*element);
        if (step.kind == Step::Found) return step.element;
        if (step.kind == Step::SearchNext) {
          element = step.element;
          continue;
        }
        if (step.kind == Step::TryInTurn) pending_.push_back(step.tries);
      }
      Step next = nextAlternative();
      if (next.kind != Step::SearchNext) return next.element;  // found there, or nothing left
      element = next.element;
    }
  }

 private:
  bool pathSearch() const {
    return kind_ == SearchKind::FlowchartPath || kind_ == SearchKind::StatechartPath;
  }
  bool statechart() const {
    return kind_ == SearchKind::StatechartPath || kind_ == SearchKind::StatechartTermination;
  }
  const ChartElement* at(std::uint32_t position) const { return chart_.at(position); }

  // Whether `action` holds the statement, which makes `result` the result.
  bool holdsStatement(std::string_view action, const ChartElement& result) {
    if (probe_ == nullptr) return holds(action, statement_);
    if (holds(action, kAssertMarker)) probe_->push_back({&result, action});
    return false;
  }

  Step lookAtState(const ChartElement& state) {
    if (kind_ == SearchKind::FlowchartPath && holdsStatement(state.entryAction(), state))
      return found(&state);
    if (kind_ == SearchKind::StatechartPath) {
      if (holdsStatement(state.entryAction(), state) ||
          holdsStatement(state.internalAction(), state) ||
          holdsStatement(state.exitAction(), state)) {
        return found(&state);
      }
      // Leaving the state would have logged the assertion in its exit action.
      if (holds(state.exitAction(), kAssertMarker)) return deadEnd();
    }
    if (visited_.contains(&state)) return deadEnd();
    visited_.add(&state);

    StateTries tries;
    if (statechart()) {
      tries.defaultElement = state.defaultElement();
      tries.transitionsOf = &state;
      const bool climbs = kind_ == SearchKind::StatechartPath
                              ? !state.parentGuid().empty() && state.parentGuid() != kRoot
                              : !state.parentGuid().empty() && state.parentName() != kRoot;
      if (climbs) tries.parentElement = state.parentElement();
      return tryInTurn(tries);
    }
    // In a flowchart the default transition is the only way on.
    if (!state.defaultTransition().empty()) return searchNext(at(state.defaultElement()));
    if (state.stateType() == kLocalTermination && state.parentName() != kRoot) {
      // The end of a nested flow goes on where its enclosing state goes on.
      const ChartElement* parent = at(state.parentElement());
      if (parent == nullptr) return deadEnd();
      tries.transitionsOf = parent;
    } else {
      tries.transitionsOf = &state;
    }
    return tryInTurn(tries);
  }

  Step lookAtTransition(const ChartElement& transition) {
    if (transition.transitionName().empty()) return deadEnd();
    // A transition looked at before in this search leads where it led then:
    // to a state entered already, or, through transitions that target
    // transitions, round in a circle back to itself.
    if (!transitionsPassed_.insert(&transition).second) return deadEnd();
    const ChartElement* target = at(transition.targetElement());
    if (target == nullptr) return deadEnd();
    if (pathSearch()) {
      if (holdsStatement(target->entryAction(), *target)) return found(target);
      if (holds(target->entryAction(), kAssertMarker)) return deadEnd();
      return searchNext(target);
    }
    // Terminations count only as targets of a transition.
    if (isTopLevelTermination(*target)) return found(target);
    if (kind_ == SearchKind::StatechartTermination && target->stateType() == kTermination) {
      return found(target);
    }
    if (holds(target->entryAction(), kAssertMarker)) return deadEnd();
    if (kind_ == SearchKind::StatechartTermination && holds(target->exitAction(), kAssertMarker)) {
      return deadEnd();
    }
    return searchNext(target);
  }

  // The next way on from the innermost state with ways left: SearchNext with
  // the element to search, Found when a statechart transition's own action
  // holds the statement, DeadEnd when no state has a way left.
  Step nextAlternative() {
    while (!pending_.empty()) {
      StateTries& tries = pending_.back();
      if (tries.stage == 0) {
        tries.stage = 1;
        if (const ChartElement* target = at(tries.defaultElement)) return searchNext(target);
      }
      if (tries.stage == 1) {
        while (tries.transitionsOf != nullptr &&
               tries.next < tries.transitionsOf->outTransitionCount()) {
          const ChartElement* transition = at(tries.transitionsOf->outElement(tries.next++));
          if (transition == nullptr) continue;
          if (statechart()) {
            if (kind_ == SearchKind::StatechartPath &&
                holdsStatement(transition->transitionAction(), *transition)) {
              return found(transition);
            }
            if (holds(transition->transitionAction(), kAssertMarker)) continue;
          }
          return searchNext(transition);
        }
        tries.stage = 2;
      }
      // The enclosing state is searched in place of this one.
      const std::uint32_t parentElement = tries.parentElement;
      pending_.pop_back();
      if (const ChartElement* parent = at(parentElement)) return searchNext(parent);
    }
    return deadEnd();
  }

  SearchKind kind_;
  std::string statement_;
  VisitedList& visited_;
  const Chart& chart_;
  std::vector<StateTries> pending_;
  std::unordered_set<const ChartElement*> transitionsPassed_;
  std::vector<AssertionPlace>* probe_ = nullptr;
};

}  // namespace

const ChartElement* nextFlowchartElement(const std::string& statement, const ChartElement* current,
                                         VisitedList& visited, const Chart& chart) {
  return ChartSearch(SearchKind::FlowchartPath, statement, visited, chart).run(current);
}

const ChartElement* nextStatechartElement(const std::string& statement, const ChartElement* current,
                                          VisitedList& visited, const Chart& chart) {
  return ChartSearch(SearchKind::StatechartPath, statement, visited, chart).run(current);
}

namespace {

// The fingerprint of a search: its kind, its start and its statement.
std::uint64_t searchFingerprint(bool flowchart, const std::string& statement,
                                const ChartElement* start) {
  std::uint64_t hash = std::hash<std::string>()(statement);
  hash ^= (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(start)) + (flowchart ? 1 : 2)) *
          0x9E3779B97F4A7C15ULL;
  return hash ^ (hash >> 29);
}

const ChartElement* rememberedPathSearch(SearchKind kind, const std::string& statement,
                                         const ChartElement* current, const Chart& chart) {
  if (current == nullptr) return nullptr;
  ChartPathResults& results = chart.pathResults();
  const bool flowchart = kind == SearchKind::FlowchartPath;
  const std::uint64_t fingerprint = searchFingerprint(flowchart, statement, current);
  if (const ChartPathResults::Remembered* remembered =
          results.find(fingerprint, flowchart, current, statement)) {
    return remembered->found;
  }
  const bool again = results.seenBefore(fingerprint);
  VisitedList visited;
  const ChartElement* found = ChartSearch(kind, statement, visited, chart).run(current);
  if (again) results.remember(fingerprint, {flowchart, current, statement, found});
  return found;
}

}  // namespace

const ChartElement* nextFlowchartElement(const std::string& statement, const ChartElement* current,
                                         const Chart& chart) {
  return rememberedPathSearch(SearchKind::FlowchartPath, statement, current, chart);
}

const ChartElement* nextStatechartElement(const std::string& statement, const ChartElement* current,
                                          const Chart& chart) {
  return rememberedPathSearch(SearchKind::StatechartPath, statement, current, chart);
}

std::vector<AssertionPlace> nextAssertionPlaces(bool flowchart, const ChartElement* current,
                                               const Chart& chart) {
  std::vector<AssertionPlace> places;
  if (current == nullptr) return places;
  // One probe finds, in order, every test the search for any statement
  // would make before it finds that statement: the search for an action's
  // own text stops at the first test of an action that holds that text, so
  // it reaches the element of that test.
  std::vector<AssertionPlace> tests;
  VisitedList visited;
  ChartSearch(flowchart ? SearchKind::FlowchartPath : SearchKind::StatechartPath, visited, chart,
              tests)
      .run(current);
  // Texts tested before, by the element their first test leads to.
  std::unordered_map<std::string_view, const ChartElement*> firstByText;
  std::vector<std::string_view> earlierTexts;
  std::unordered_set<const ChartElement*> taken;
  for (const AssertionPlace& test : tests) {
    const std::string_view action = test.action;
    if (firstByText.count(action) != 0) continue;  // that text stops at its first test
    const ChartElement* reached = test.element;
    // A longer action tested before that holds this one stops the search first.
    for (std::string_view earlier : earlierTexts) {
      if (earlier.size() > action.size() && earlier.find(action) != std::string_view::npos) {
        reached = firstByText[earlier];
        break;
      }
    }
    firstByText.emplace(action, test.element);
    earlierTexts.push_back(action);
    if (reached == test.element && taken.insert(test.element).second) places.push_back(test);
  }
  return places;
}

const ChartElement* flowchartTerminationReachable(const ChartElement* current, VisitedList& visited,
                                                  const Chart& chart) {
  return ChartSearch(SearchKind::FlowchartTermination, "", visited, chart).run(current);
}

const ChartElement* statechartTerminationReachable(const ChartElement* current,
                                                   VisitedList& visited, const Chart& chart) {
  return ChartSearch(SearchKind::StatechartTermination, "", visited, chart).run(current);
}

}  // namespace quallo
