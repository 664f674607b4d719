// The path searches that remember their results with the chart, held to the
// same searches made afresh with a visited list of their own, on generated
// charts and logs of statements.
#include "chartverify/chart_paths.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "chartverify/chart_description.h"

namespace quallo {
namespace {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr long kSearches = 400'000;
#else
constexpr long kSearches = 40'000;
#endif

const char* const kSnippets[] = {
    "run();", "KVT_ASSERT(a);", "KVT_ASSERT(b);", "KVT_ASSERT(c);", "KVT_ASSERT(d);", "log();", ""};
// Statements as logged: the snippets, some with blanks, one held nowhere, and
// the empty statement, held by every action.
const char* const kStatements[] = {
    "KVT_ASSERT(a);", "KVT_ASSERT( b );", "KVT_ASSERT(c);", "KVT_ASSERT(d);",
    "run();",         "log ( ) ;",        "KVT_ASSERT(z);", ""};
const char* const kTypes[] = {"Normal",           "Normal",      "Normal",
                              "LocalTermination", "Termination", "Action"};

class ChartGenerator {
 public:
  explicit ChartGenerator(std::uint64_t seed) : random_(seed) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

  // States and transitions whose guids come from a pool a little larger than
  // the chart, so that some guids resolve to nothing and a few to two
  // elements; actions of up to two snippets; a few states nested in others.
  ChartElementList next() {
    const int states = 2 + below(25);
    const int transitions = 1 + below(3 * states);
    const int guids = states + transitions + 3;
    ChartElementList elements;
    for (int n = 0; n < states + transitions; ++n) {
      ChartElementFields element;
      element.guid = guid(guids);
      if (n < states || below(8) == 0) {
        element.stateName = "S" + std::to_string(n);
        element.stateType = kTypes[below(6)];
        const bool nested = below(4) == 0;
        element.parentName = nested ? "P" : "ROOT";
        element.parentGuid = nested ? guid(guids) : below(3) == 0 ? "" : "ROOT";
        element.entryAction = action();
        if (below(4) == 0) element.exitAction = action();
        if (below(4) == 0) element.internalAction = action();
        if (below(4) == 0) element.defaultTransition = guid(guids);
        for (int out = below(4); out > 0; --out) element.outTransitions.push_back(guid(guids));
      } else {
        element.transitionName = below(20) == 0 ? "" : "T" + std::to_string(n);
        element.transitionAction = below(3) == 0 ? action() : "";
        element.transitionTarget = guid(guids);
      }
      elements.push_back(std::move(element));
    }
    // Shuffled, so that the first element, where a walk starts, varies.
    for (std::size_t at = elements.size(); at > 1; --at) {
      std::swap(elements[at - 1], elements[static_cast<std::size_t>(below(static_cast<int>(at)))]);
    }
    return elements;
  }

  std::string statement() { return kStatements[below(8)]; }

 private:
  std::string guid(int guids) { return "g" + std::to_string(below(guids)); }
  std::string action() { return std::string(kSnippets[below(7)]) + kSnippets[below(7)]; }

  std::mt19937_64 random_;
};

TEST(RememberedChartPathSearch, AgreesWithFreshSearchesOnGeneratedCharts) {
  ChartGenerator generator(17122026);
  long searches = 0;
  long found = 0;
  while (searches < kSearches) {
    const Chart chart(generator.next());
    const ChartElements& elements = chart.elements();
    for (bool flowchart : {true, false}) {
      // A log goes round a few statements again and again, so that most
      // searches repeat an earlier one from the same element.
      std::vector<std::string> round(static_cast<std::size_t>(1 + generator.below(4)));
      for (std::string& statement : round) statement = generator.statement();
      const ChartElement* current = chart.first();
      for (int step = 0; step < 60; ++step) {
        const std::string& statement = round[static_cast<std::size_t>(step) % round.size()];
        VisitedList visited;
        const ChartElement* fresh =
            flowchart ? nextFlowchartElement(statement, current, visited, chart)
                      : nextStatechartElement(statement, current, visited, chart);
        const ChartElement* remembered =
            flowchart ? nextFlowchartElement(statement, current, chart)
                      : nextStatechartElement(statement, current, chart);
        ++searches;
        ASSERT_EQ(fresh, remembered)
            << (flowchart ? "flowchart" : "statechart") << " search for \"" << statement
            << "\" from element " << current->position() << " of " << elements.size();
        found += fresh != nullptr;
        current = fresh != nullptr ? fresh
                                   : &elements[static_cast<std::size_t>(
                                         generator.below(static_cast<int>(elements.size())))];
      }
    }
  }
  EXPECT_GT(found, searches / 10);
  EXPECT_GT(searches - found, searches / 10);
}

TEST(RememberedChartPathSearch, ResultsGoWithTheirChart) {
  auto state = [](const std::string& guid, const std::string& entry, std::vector<std::string> out) {
    ChartElementFields element;
    element.guid = guid;
    element.stateName = "S_" + guid;
    element.parentName = element.parentGuid = "ROOT";
    element.entryAction = entry;
    element.outTransitions = std::move(out);
    return element;
  };
  auto transition = [](const std::string& guid, const std::string& target) {
    ChartElementFields element;
    element.guid = guid;
    element.transitionName = "T_" + guid;
    element.transitionTarget = target;
    return element;
  };
  const std::string statement = "KVT_ASSERT(x);";
  // s0 leads to s1, which holds the statement, or not.
  const auto chartOf = [&](const std::string& s1Entry) {
    return ChartElementList{state("s0", "", {"t"}), transition("t", "s1"),
                            state("s1", s1Entry, {})};
  };
  const auto reachable = [&] { return chartOf(statement); };
  const auto unreachable = [&] { return chartOf("y();"); };
  {
    const Chart first(reachable());
    EXPECT_EQ("s1", nextFlowchartElement(statement, first.first(), first)->guid());
  }
  // A new chart of the same size, where the statement cannot be reached:
  // nothing of the first one's results may linger, wherever its elements lie
  // (they may well take the place of the first one's).
  {
    const Chart second(unreachable());
    EXPECT_EQ(nullptr, nextFlowchartElement(statement, second.first(), second));
  }
  // Two charts side by side, each searched in turn: each search answers from
  // its own chart's results, found in that chart.
  const Chart found(reachable());
  const Chart notFound(unreachable());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(&found.elements()[2], nextStatechartElement(statement, found.first(), found));
    EXPECT_EQ(nullptr, nextStatechartElement(statement, notFound.first(), notFound));
  }
  // A chart moved keeps its elements where they were, and its results with
  // them.
  Chart moving(reachable());
  const ChartElement* before = nextFlowchartElement(statement, moving.first(), moving);
  const Chart moved(std::move(moving));
  EXPECT_EQ(before, nextFlowchartElement(statement, moved.first(), moved));
  EXPECT_EQ(&moved.elements()[2], before);
  // Flowchart and statechart searches are remembered apart: here a
  // statechart search finds the statement in the state's exit action, a
  // flowchart search does not look there.
  ChartElementFields exitOnly = state("e", "", {});
  exitOnly.exitAction = statement;
  const Chart exitChart(ChartElementList{exitOnly});
  EXPECT_EQ("e", nextStatechartElement(statement, exitChart.first(), exitChart)->guid());
  EXPECT_EQ(nullptr, nextFlowchartElement(statement, exitChart.first(), exitChart));
  EXPECT_EQ(nullptr, nextFlowchartElement(statement, nullptr, exitChart));
}

TEST(RememberedChartPathSearch, KeepsOnlyTheSearchesThatComeAgain) {
  // A chain s0 -> s1 -> ... whose states each hold a statement of their own:
  // a walk along it searches each statement once, and keeps nothing.
  constexpr int kStates = 200;
  ChartElementList elements;
  for (int n = 0; n < kStates; ++n) {
    ChartElementFields state;
    state.guid = "s" + std::to_string(n);
    state.stateName = "S" + std::to_string(n);
    state.parentName = state.parentGuid = "ROOT";
    state.entryAction = "KVT_ASSERT(" + std::to_string(n) + ");";
    state.defaultTransition = "s" + std::to_string(n + 1);
    elements.push_back(std::move(state));
  }
  const Chart chart(elements);
  const auto walk = [&chart] {
    const ChartElement* current = chart.first();
    for (int n = 1; n < kStates; ++n) {
      current = nextFlowchartElement("KVT_ASSERT(" + std::to_string(n) + ");", current, chart);
      ASSERT_NE(nullptr, current);
      EXPECT_EQ(&chart.elements()[static_cast<std::size_t>(n)], current);
    }
  };
  walk();
  EXPECT_EQ(0u, chart.pathResults().rememberedCount());
  // The same walk again: each search comes a second time and is kept...
  walk();
  EXPECT_EQ(static_cast<std::size_t>(kStates - 1), chart.pathResults().rememberedCount());
  // ...and from the third time on is answered from what was kept.
  walk();
  EXPECT_EQ(static_cast<std::size_t>(kStates - 1), chart.pathResults().rememberedCount());
}

}  // namespace
}  // namespace quallo
