#include "chartverify/chart_paths.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "chartverify/chart_description.h"

namespace quallo {
namespace {

// A chart element written in one expression: state("s1").out({"t1"}).entry(...)
struct Element {
  ChartElementFields element;
  Element& out(std::vector<std::string> guids) {
    element.outTransitions = std::move(guids);
    return *this;
  }
  Element& entry(const std::string& action) {
    element.entryAction = action;
    return *this;
  }
  Element& exit(const std::string& action) {
    element.exitAction = action;
    return *this;
  }
  Element& internal(const std::string& action) {
    element.internalAction = action;
    return *this;
  }
  Element& action(const std::string& action) {
    element.transitionAction = action;
    return *this;
  }
  Element& type(const std::string& stateType) {
    element.stateType = stateType;
    return *this;
  }
  Element& parent(const std::string& name, const std::string& guid) {
    element.parentName = name;
    element.parentGuid = guid;
    return *this;
  }
  Element& defaultTransition(const std::string& guid) {
    element.defaultTransition = guid;
    return *this;
  }
};

// A top-level state named after its guid.
Element state(const std::string& guid) {
  Element e;
  e.element.guid = guid;
  e.element.stateName = "S_" + guid;
  e.element.stateType = "Normal";
  e.element.parentName = "ROOT";
  e.element.parentGuid = "ROOT";
  return e;
}

Element transition(const std::string& guid, const std::string& target) {
  Element e;
  e.element.guid = guid;
  e.element.transitionName = "T_" + guid;
  e.element.transitionTarget = target;
  return e;
}

Element topEnd(const std::string& guid) { return state(guid).type("LocalTermination"); }

enum class Search { FlowchartPath, StatechartPath, FlowchartEnd, StatechartEnd };

const char* nameOf(Search search) {
  switch (search) {
    case Search::FlowchartPath: return "flowchart path";
    case Search::StatechartPath: return "statechart path";
    case Search::FlowchartEnd: return "flowchart termination";
    case Search::StatechartEnd: return "statechart termination";
  }
  return "";
}

class ChartPathsTest : public ::testing::Test {
 protected:
  void load(std::vector<Element> elements) {
    ChartElementList list;
    list.reserve(elements.size());
    for (Element& e : elements) list.push_back(std::move(e.element));
    chart_ = Chart(list);
  }

  // The guid of what the search finds from the element with guid `from`,
  // "none" when it finds nothing. A path search runs twice, with a visited
  // list and remembered, and must find the same both times.
  std::string run(Search search, const std::string& from, const std::string& statement = "") {
    VisitedList visited;
    const ChartElement* start = chart_.findByGuid(from);
    const ChartElement* found = runFrom(search, start, statement, visited);
    if (search == Search::FlowchartPath || search == Search::StatechartPath) {
      EXPECT_EQ(guidOf(found), guidOf(runRemembered(search, start, statement)));
    }
    return guidOf(found);
  }

  const ChartElement* runFrom(Search search, const ChartElement* from,
                              const std::string& statement, VisitedList& visited) {
    switch (search) {
      case Search::FlowchartPath: return nextFlowchartElement(statement, from, visited, chart_);
      case Search::StatechartPath: return nextStatechartElement(statement, from, visited, chart_);
      case Search::FlowchartEnd: return flowchartTerminationReachable(from, visited, chart_);
      case Search::StatechartEnd: return statechartTerminationReachable(from, visited, chart_);
    }
    return nullptr;
  }

  // A path search without a visited list, its result remembered with the
  // chart; nullptr for the termination searches, which have no such form.
  const ChartElement* runRemembered(Search search, const ChartElement* from,
                                    const std::string& statement) {
    if (search == Search::FlowchartPath) return nextFlowchartElement(statement, from, chart_);
    if (search == Search::StatechartPath) return nextStatechartElement(statement, from, chart_);
    return nullptr;
  }

  static std::string guidOf(const ChartElement* element) {
    return element == nullptr ? "none" : std::string(element->guid());
  }

  struct SearchCase {
    Search search;
    const char* from;
    const char* statement;
    const char* found;
  };

  void expectSearches(const std::vector<SearchCase>& cases) {
    for (const SearchCase& c : cases) {
      SCOPED_TRACE(std::string(nameOf(c.search)) + " from " + c.from + " for " + c.statement);
      EXPECT_EQ(c.found, run(c.search, c.from, c.statement));
    }
  }

  Chart chart_;
};

TEST_F(ChartPathsTest, DefaultTransitionIsExclusiveInFlowchartsAndFirstInStatecharts) {
  load({state("s0").defaultTransition("d").out({"t1", "t3"}),
        transition("d", "s1"),
        state("s1").entry("f();"),
        transition("t1", "s2"),
        state("s2").entry("KVT_ASSERT(a);").out({"t2"}),
        transition("t2", "end"),
        transition("t3", "end"),
        topEnd("end")});
  expectSearches({
      {Search::FlowchartPath, "s0", "KVT_ASSERT(a);", "none"},
      {Search::StatechartPath, "s0", "KVT_ASSERT(a);", "s2"},
      {Search::FlowchartPath, "s0", "f();", "s1"},
      {Search::StatechartPath, "s0", "f();", "s1"},
      {Search::FlowchartEnd, "s0", "", "none"},
      // t1 leads into another assertion; t3 straight to the end.
      {Search::StatechartEnd, "s0", "", "end"},
      {Search::FlowchartEnd, "s2", "", "end"},
  });
}

TEST_F(ChartPathsTest, NestedLocalTerminationGoesOnWithItsParentInFlowcharts) {
  load({state("p").out({"tp"}),
        transition("tp", "q"),
        state("q").entry("run();").out({"tq"}),
        transition("tq", "end"),
        topEnd("end"),
        state("c").type("LocalTermination").parent("P", "p").out({"tc"}),
        transition("tc", "r"),
        state("r").entry("KVT_ASSERT(r);").parent("P", "p"),
        state("lost").type("LocalTermination").parent("P", "nowhere").out({"tc"})});
  expectSearches({
      {Search::FlowchartPath, "c", "run();", "q"},
      {Search::FlowchartPath, "c", "KVT_ASSERT(r);", "none"},  // its own transitions are not taken
      {Search::FlowchartPath, "lost", "run();", "none"},
      {Search::FlowchartEnd, "c", "", "end"},
      {Search::FlowchartEnd, "lost", "", "none"},
      // A statechart makes no such exception: its own transitions first, then its parent's.
      {Search::StatechartPath, "c", "KVT_ASSERT(r);", "r"},
      {Search::StatechartPath, "c", "run();", "q"},
      {Search::StatechartEnd, "c", "", "end"},
  });
}

TEST_F(ChartPathsTest, StatechartSearchClimbsToEnclosingStates) {
  load({state("g").entry("KVT_ASSERT(g);").out({"tx", "tend"}),
        transition("tx", "x"),
        state("x").entry("KVT_ASSERT(x);"),
        transition("tend", "end"),
        topEnd("end"),
        state("p").parent("G", "g").internal("KVT_ASSERT(pi);").defaultTransition("dz").out({"tw"}),
        transition("dz", "z"),
        state("z").entry("KVT_ASSERT(z);").parent("P", "p"),
        transition("tw", "w"),
        state("w").entry("KVT_ASSERT(w);").parent("G", "g"),
        state("s").parent("P", "p"),
        // Top level by its parent name, yet with a parent guid.
        state("u").parent("ROOT", "g")});
  expectSearches({
      // The parent's actions, default transition, outgoing transitions, then its parent.
      {Search::StatechartPath, "s", "KVT_ASSERT(pi);", "p"},
      {Search::StatechartPath, "s", "KVT_ASSERT(z);", "z"},
      {Search::StatechartPath, "s", "KVT_ASSERT(w);", "w"},
      {Search::StatechartPath, "s", "KVT_ASSERT(g);", "g"},
      {Search::StatechartPath, "s", "KVT_ASSERT(x);", "x"},
      {Search::StatechartPath, "s", "KVT_ASSERT(nowhere);", "none"},
      {Search::StatechartEnd, "s", "", "end"},
      // The path search climbs by the parent guid, the termination search
      // only while the parent name is not ROOT.
      {Search::StatechartPath, "u", "KVT_ASSERT(x);", "x"},
      {Search::StatechartEnd, "u", "", "none"},
      // Flowcharts do not climb.
      {Search::FlowchartPath, "s", "KVT_ASSERT(pi);", "none"},
      {Search::FlowchartEnd, "s", "", "none"},
  });
}

TEST_F(ChartPathsTest, AnotherAssertionClosesThePath) {
  load({state("s0").exit("KVT_ASSERT(e);").out({"t1"}),
        transition("t1", "s1"),
        state("s1").entry("KVT_ASSERT(a);"),
        state("s2").out({"ta", "tb"}),
        transition("ta", "s3").action("KVT_ASSERT(other);"),
        state("s3").entry("KVT_ASSERT(a);"),
        transition("tb", "s4").action("log();"),
        state("s4").entry("KVT_ASSERT(a);"),
        state("s5").out({"tk", "tn"}),
        transition("tk", "end").action("KVT_ASSERT(k);"),
        transition("tn", "s6"),
        state("s6").exit("KVT_ASSERT(z);").out({"t6"}),
        transition("t6", "end"),
        state("s7").out({"t7"}),
        transition("t7", "s8"),
        state("s8").entry("KVT_ASSERT(b);").out({"t8"}),
        transition("t8", "end"),
        topEnd("end")});
  expectSearches({
      // A statechart state with an assertion in its exit action cannot be
      // left, unless the statement is that one (or in its other actions).
      {Search::StatechartPath, "s0", "KVT_ASSERT(a);", "none"},
      {Search::StatechartPath, "s0", "KVT_ASSERT(e);", "s0"},
      {Search::FlowchartPath, "s0", "KVT_ASSERT(a);", "s1"},
      // A transition action with another assertion is passed over; one with
      // the statement is the result itself.
      {Search::StatechartPath, "s2", "KVT_ASSERT(a);", "s4"},
      {Search::StatechartPath, "s2", "KVT_ASSERT(other);", "ta"},
      {Search::FlowchartPath, "s2", "KVT_ASSERT(a);", "s3"},
      {Search::FlowchartPath, "s2", "KVT_ASSERT(other);", "none"},
      // Terminations: statecharts pass over such transitions and do not enter
      // a target with an assertion in its exit action.
      {Search::StatechartEnd, "s5", "", "none"},
      {Search::FlowchartEnd, "s5", "", "end"},
      {Search::FlowchartEnd, "s7", "", "none"},
      {Search::StatechartEnd, "s7", "", "none"},
      {Search::StatechartPath, "s7", "KVT_ASSERT(c);", "none"},
      {Search::FlowchartPath, "s7", "KVT_ASSERT(c);", "none"},
  });
}

TEST_F(ChartPathsTest, CycleEndsItsBranchOnly) {
  load({state("a").out({"ta", "tc"}),
        transition("ta", "b"),
        state("b").out({"tb"}),
        transition("tb", "a"),
        transition("tc", "c"),
        state("c").entry("KVT_ASSERT(c);")});
  for (Search search : {Search::FlowchartPath, Search::StatechartPath}) {
    SCOPED_TRACE(nameOf(search));
    VisitedList visited;
    const ChartElement* found =
        runFrom(search, chart_.findByGuid("a"), "KVT_ASSERT(c);", visited);
    EXPECT_EQ("c", guidOf(found));
    std::vector<std::string> entered;
    for (const ChartElement* state : visited.states()) entered.emplace_back(state->guid());
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), entered);
    EXPECT_EQ("none", run(search, "a", "KVT_ASSERT(d);"));
  }
  EXPECT_EQ("none", run(Search::FlowchartEnd, "a"));
  EXPECT_EQ("none", run(Search::StatechartEnd, "a"));
}

// A transition may name another transition, or itself, as its target: such
// a chain that comes back to a transition it passed ends its branch, and the
// search goes on with the next way, as with a cycle of states.
TEST_F(ChartPathsTest, TransitionTargetCycleEndsItsBranchOnly) {
  load({state("a").out({"self", "t1", "via", "tc", "tend"}),
        transition("self", "self"),
        transition("t1", "t2"),
        transition("t2", "t1"),
        transition("via", "tb"),
        transition("tb", "b"),
        state("b").entry("b();"),
        transition("tc", "c"),
        state("c").entry("KVT_ASSERT(c);"),
        transition("tend", "end"),
        topEnd("end")});
  expectSearches({{Search::FlowchartPath, "a", "KVT_ASSERT(c);", "c"},
                  {Search::StatechartPath, "a", "KVT_ASSERT(c);", "c"},
                  {Search::FlowchartPath, "a", "b();", "b"},
                  {Search::StatechartPath, "a", "b();", "b"},
                  {Search::FlowchartPath, "a", "KVT_ASSERT(absent);", "none"},
                  {Search::StatechartPath, "a", "KVT_ASSERT(absent);", "none"},
                  {Search::FlowchartPath, "self", "KVT_ASSERT(c);", "none"},
                  {Search::StatechartPath, "t1", "KVT_ASSERT(c);", "none"},
                  {Search::FlowchartEnd, "a", "", "end"},
                  {Search::StatechartEnd, "a", "", "end"},
                  {Search::FlowchartEnd, "self", "", "none"},
                  {Search::StatechartEnd, "t2", "", "none"}});
}

TEST_F(ChartPathsTest, WalksAssertionsOneAfterAnother) {
  load({state("s0").out({"t1"}),
        transition("t1", "s1"),
        state("s1").entry("KVT_ASSERT(a);KVT_ASSERT(b);").out({"t2"}),
        transition("t2", "s2").action("KVT_ASSERT(c);KVT_ASSERT(d);"),
        state("s2").entry("done();").out({"t3"}),
        transition("t3", "end"),
        topEnd("end")});
  const struct {
    Search search;
    std::vector<const char*> statements;
    std::vector<const char*> found;
  } cases[] = {
      // The second assertion of an entry action is found in the same state.
      {Search::FlowchartPath,
       {"KVT_ASSERT(a);", "KVT_ASSERT( b );", "done();"},
       {"s1", "s1", "s2"}},
      {Search::StatechartPath, {"KVT_ASSERT(a);", "KVT_ASSERT(b);", "KVT_ASSERT(c);", "done();"},
       {"s1", "s1", "t2", "s2"}},
      // The walk goes on from the transition at its target: the second
      // assertion of the same transition action is not found there.
      {Search::StatechartPath,
       {"KVT_ASSERT(a);", "KVT_ASSERT(c);", "KVT_ASSERT(d);"},
       {"s1", "t2", "none"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(nameOf(c.search));
    const ChartElement* current = chart_.first();
    for (std::size_t at = 0; at < c.statements.size(); ++at) {
      SCOPED_TRACE(c.statements[at]);
      VisitedList visited;
      const ChartElement* found = runFrom(c.search, current, c.statements[at], visited);
      EXPECT_EQ(found, runRemembered(c.search, current, c.statements[at]));
      current = found;
      EXPECT_EQ(c.found[at], guidOf(current));
    }
  }
  EXPECT_EQ("end", run(Search::StatechartEnd, "t2"));
  EXPECT_EQ("end", run(Search::FlowchartEnd, "s1"));
}

TEST_F(ChartPathsTest, TerminationIsFoundOnlyAsATarget) {
  load({topEnd("end"),
        state("s0").out({"tf"}),
        transition("tf", "final"),
        state("final").type("Termination").parent("P", "p"),
        state("inner").type("LocalTermination").parent("P", "p"),
        state("s1").out({"ti"}),
        transition("ti", "inner")});
  expectSearches({
      {Search::FlowchartEnd, "end", "", "none"},
      {Search::StatechartEnd, "end", "", "none"},
      {Search::StatechartEnd, "s0", "", "final"},
      {Search::FlowchartEnd, "s0", "", "none"},  // "Termination" counts in statecharts only
      {Search::StatechartEnd, "s1", "", "none"},  // a nested LocalTermination is no end
  });
}

TEST_F(ChartPathsTest, DeadEndsGiveNone) {
  Element unnamed = transition("u", "s1");
  unnamed.element.transitionName.clear();
  Element neither;
  neither.element.guid = "n";
  load({state("s0").out({"missing", "t1"}),
        transition("t1", "s1"),
        state("s1").entry("a();").out({"t2"}),
        transition("t2", "end"),
        topEnd("end"),
        unnamed,
        neither,
        transition("astray", "missing")});
  for (Search search : {Search::FlowchartPath, Search::StatechartPath, Search::FlowchartEnd,
                        Search::StatechartEnd}) {
    SCOPED_TRACE(nameOf(search));
    const bool pathSearch = search == Search::FlowchartPath || search == Search::StatechartPath;
    // An unknown guid ends its branch only.
    EXPECT_EQ(pathSearch ? "s1" : "end", run(search, "s0", "a();"));
    for (const char* from : {"u", "n", "astray"}) {
      SCOPED_TRACE(from);
      EXPECT_EQ("none", run(search, from, "a();"));
    }
    VisitedList visited;
    EXPECT_EQ(nullptr, runFrom(search, nullptr, "", visited));
  }
}

// A chain of 200,000 states, s0 -> s1 -> ... -> the last, then the end.
TEST_F(ChartPathsTest, LongChainIsSearchedEndToEnd) {
  const int states = 200000;
  std::vector<Element> chart;
  chart.reserve(2 * states + 1);
  for (int i = 0; i < states; ++i) {
    const std::string n = std::to_string(i);
    const std::string next = i + 1 < states ? "s" + std::to_string(i + 1) : "end";
    chart.push_back(state("s" + n).out({"t" + n}));
    chart.push_back(transition("t" + n, next));
  }
  chart[chart.size() - 2].entry("last();");
  chart.push_back(topEnd("end"));
  load(std::move(chart));
  const std::string last = "s" + std::to_string(states - 1);
  for (Search search : {Search::FlowchartPath, Search::StatechartPath}) {
    SCOPED_TRACE(nameOf(search));
    VisitedList visited;
    EXPECT_EQ(last, guidOf(runFrom(search, chart_.first(), "last();", visited)));
    EXPECT_EQ(static_cast<std::size_t>(states - 1), visited.states().size());
    EXPECT_EQ(nullptr, runRemembered(search, chart_.first(), "KVT_ASSERT(absent);"));
  }
  EXPECT_EQ("end", run(Search::FlowchartEnd, "s0"));
  EXPECT_EQ("end", run(Search::StatechartEnd, "s0"));
}

// 200,000 states, each inside the one before; only the outermost leads on.
TEST_F(ChartPathsTest, DeepNestingIsClimbedToTheTop) {
  const int depth = 200000;
  std::vector<Element> chart = {state("n0").out({"tout"}), transition("tout", "x"),
                                state("x").entry("x();").out({"tend"}),
                                transition("tend", "end"), topEnd("end")};
  chart.reserve(depth + chart.size());
  for (int i = 1; i < depth; ++i) {
    const std::string parent = std::to_string(i - 1);
    chart.push_back(state("n" + std::to_string(i)).parent("N" + parent, "n" + parent));
  }
  load(std::move(chart));
  const std::string innermost = "n" + std::to_string(depth - 1);
  EXPECT_EQ("x", run(Search::StatechartPath, innermost, "x();"));
  EXPECT_EQ("none", run(Search::StatechartPath, innermost, "KVT_ASSERT(absent);"));
  EXPECT_EQ("end", run(Search::StatechartEnd, innermost));
  EXPECT_EQ("none", run(Search::FlowchartPath, innermost, "x();"));
}

}  // namespace
}  // namespace quallo
