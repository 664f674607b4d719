#include "chartverify/chart_description.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace quallo {
namespace {

// The chart of a chart section given as its cleaned lines, one a line of
// `section`, read after the kind line that started the chart. Every line
// must be one the path searches can follow.
Chart readChart(const std::string& section) {
  ChartReader reader;
  reader.startChart();
  std::istringstream in(section);
  std::string line;
  while (std::getline(in, line)) {
    EXPECT_EQ(ChartReader::Line::Read, reader.readLine(line)) << line;
  }
  return reader.takeChart();
}

std::vector<std::string> stateNames(const Chart& chart) {
  std::vector<std::string> names;
  for (const ChartElement& element : chart.elements()) names.emplace_back(element.stateName());
  return names;
}

TEST(ChartReader, ReadsStatesAndTransitions) {
  const Chart chart = readChart(
      "STATE_NAME:\n"
      "Idle\n"
      "GUID:\n"
      "g1\n"
      "STATE_TYPE:\n"
      "Normal\n"
      "PARENT_NAME:\n"
      "ROOT\n"
      "PARENT_GUID:\n"
      "ROOT\n"
      "STATE_ACTION_ENTRY:\n"
      "KVT_ASSERT_EQUAL(speed,0);\n"
      "STATE_ACTION_EXIT:\n"
      "stop();\n"
      "STATE_ACTION_INTERNAL:\n"
      "tick(\t1);\n"
      "DEFAULT_TRANSITION:\n"
      "t0\n"
      "OUT_TRANSITIONS:\n"
      "t1\n"
      "t2\n"
      "----------\n"
      "thislinebelongstonothing\n"
      "TRANSITION_NAME:\n"
      "start\n"
      "GUID:\n"
      "t1\n"
      "TRANSITION_ACTION:\n"
      "go();\n"
      "TRANSITION_TARGET:\n"
      "g1\n");
  ASSERT_EQ(2u, chart.elements().size());
  const ChartElement& idle = chart.elements()[0];
  EXPECT_EQ("g1", idle.guid());
  EXPECT_EQ("Idle", idle.stateName());
  EXPECT_EQ("Normal", idle.stateType());
  EXPECT_EQ("ROOT", idle.parentName());
  EXPECT_EQ("ROOT", idle.parentGuid());
  EXPECT_EQ("KVT_ASSERT_EQUAL(speed,0);", idle.entryAction());
  EXPECT_EQ("stop();", idle.exitAction());
  EXPECT_EQ("tick(\t1);", idle.internalAction());
  EXPECT_EQ("t0", idle.defaultTransition());
  EXPECT_EQ((std::vector<std::string_view>{"t1", "t2"}), idle.outTransitions());
  EXPECT_EQ("", idle.transitionName());
  const ChartElement& start = chart.elements()[1];
  EXPECT_EQ("", start.stateName());
  EXPECT_EQ("start", start.transitionName());
  EXPECT_EQ("t1", start.guid());
  EXPECT_EQ("go();", start.transitionAction());
  EXPECT_EQ("g1", start.transitionTarget());
  EXPECT_EQ(0u, start.outTransitionCount());
}

TEST(ChartReader, ValueLinesFollowTheirKeyLine) {
  // The name on the key line itself is lost, and without a current element
  // the type has nothing to fill.
  EXPECT_TRUE(readChart("STATE_NAME:Idle\nSTATE_TYPE:\nNormal\n").elements().empty());

  // Two value lines make two states; the key lines after them fill the second.
  Chart chart = readChart("STATE_NAME:\nA\nB\nSTATE_TYPE:\nNormal\nFinal\nGUID:\ngb\n");
  ASSERT_EQ((std::vector<std::string>{"A", "B"}), stateNames(chart));
  EXPECT_EQ("", chart.elements()[0].stateType());
  EXPECT_EQ("Final", chart.elements()[1].stateType());  // assigned: the last value wins
  EXPECT_EQ("gb", chart.elements()[1].guid());

  // Actions are appended without anything between; a transition name
  // starts the next element.
  chart = readChart(
      "STATE_NAME:\nS\n"
      "STATE_ACTION_ENTRY:\nKVT_ASSERT(a);\nKVT_ASSERT(b);\n"
      "STATE_ACTION_EXIT:\nx();\ny();\n"
      "STATE_ACTION_INTERNAL:\ni();\nj();\n"
      "TRANSITION_NAME:\nT\nTRANSITION_ACTION:\np();\nq();\nTRANSITION_TARGET:\nt1\nt2\n");
  ASSERT_EQ(2u, chart.elements().size());
  EXPECT_EQ("KVT_ASSERT(a);KVT_ASSERT(b);", chart.elements()[0].entryAction());
  EXPECT_EQ("x();y();", chart.elements()[0].exitAction());
  EXPECT_EQ("i();j();", chart.elements()[0].internalAction());
  EXPECT_EQ("p();q();", chart.elements()[1].transitionAction());
  EXPECT_EQ("t2", chart.elements()[1].transitionTarget());

  // Empty value lines: a state with an empty name (no state, then), an
  // empty guid in the list.
  chart = readChart("STATE_NAME:\nA\nOUT_TRANSITIONS:\n\nt1\nSTATE_NAME:\n\nGUID:\ng\n");
  ASSERT_EQ((std::vector<std::string>{"A", ""}), stateNames(chart));
  EXPECT_EQ((std::vector<std::string_view>{"", "t1"}), chart.elements()[0].outTransitions());
  EXPECT_EQ("g", chart.elements()[1].guid());

  // Ten hyphens end the section until the next key line; nine are a value.
  chart = readChart("STATE_NAME:\nA\n----------\nB\nGUID:\ng\n");
  ASSERT_EQ(std::vector<std::string>{"A"}, stateNames(chart));
  EXPECT_EQ("g", chart.elements()[0].guid());
  chart = readChart("STATE_NAME:\nA\n---------\n");
  EXPECT_EQ((std::vector<std::string>{"A", "---------"}), stateNames(chart));
}

TEST(ChartReader, ValuesBeforeTheChartStartsFillNothing) {
  ChartReader reader;
  for (const char* line : {"GUID:", "g0", "STATE_NAME:", "A"}) {
    EXPECT_EQ(ChartReader::Line::Read, reader.readLine(line)) << line;
  }
  EXPECT_TRUE(reader.takeChart().elements().empty());

  // The key line read before still picks what the value lines fill.
  reader.startChart();
  for (const char* line : {"B", "GUID:", "g"}) reader.readLine(line);
  const Chart chart = reader.takeChart();
  ASSERT_EQ(std::vector<std::string>{"B"}, stateNames(chart));
  EXPECT_EQ("g", chart.elements()[0].guid());

  // Once the chart is taken, a value line has no element to fill.
  for (const char* line : {"GUID:", "g2"}) EXPECT_EQ(ChartReader::Line::Read, reader.readLine(line));
  EXPECT_TRUE(reader.takeChart().elements().empty());
}

TEST(ChartReader, NewChartForgetsTheElementsReadBefore) {
  ChartReader reader;
  reader.startChart();
  for (const char* line : {"STATE_NAME:", "A", "STATE_TYPE:"}) reader.readLine(line);
  reader.startChart();
  // The type line's values have no element to fill now: A is gone.
  for (const char* line : {"Final", "STATE_NAME:", "B"}) reader.readLine(line);
  const Chart chart = reader.takeChart();
  ASSERT_EQ(std::vector<std::string>{"B"}, stateNames(chart));
  EXPECT_EQ("", chart.elements()[0].stateType());
}

TEST(ChartReader, UnsupportedStateTypeIsStoredWhenItIsReported) {
  const struct {
    const char* type;
    bool unsupported;
  } cases[] = {
      {"Diagram", true}, {"AndState", true}, {"And", true},  {"History2", true},
      {"Stub", true},    {"Normal", false},  {"and", false}, {"XAnd", false},
      {"Termination", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ChartReader reader;
    reader.startChart();
    for (const char* line : {"STATE_NAME:", "A", "STATE_TYPE:"}) reader.readLine(line);
    EXPECT_EQ(c.unsupported ? ChartReader::Line::UnsupportedElement : ChartReader::Line::Read,
              reader.readLine(c.type));
    const Chart chart = reader.takeChart();
    ASSERT_EQ(1u, chart.elements().size());
    EXPECT_EQ(c.type, chart.elements()[0].stateType());
  }
}

TEST(ChartReader, SubStatechartLineIsUnsupportedWhereverItStands) {
  const struct {
    const char* what;
    std::vector<const char*> before;
    bool started;
  } cases[] = {
      {"before the chart starts", {}, false},
      {"first line of the chart", {}, true},
      {"where a state's name is expected", {"STATE_NAME:"}, true},
      {"where a guid is expected", {"STATE_NAME:", "A", "GUID:"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* line : {"SUB_STATECHART", "SUB_STATECHART:x"}) {
      SCOPED_TRACE(line);
      ChartReader reader;
      if (c.started) reader.startChart();
      for (const char* read : c.before) reader.readLine(read);
      EXPECT_EQ(ChartReader::Line::UnsupportedElement, reader.readLine(line));
      // Not taken as a value either.
      const Chart chart = reader.takeChart();
      for (const ChartElement& element : chart.elements()) {
        EXPECT_NE(line, element.stateName());
        EXPECT_NE(line, element.guid());
      }
    }
  }
}

TEST(Chart, FindsElementsByGuid) {
  EXPECT_EQ(nullptr, Chart().findByGuid("g"));
  EXPECT_EQ(nullptr, Chart().first());
  EXPECT_EQ(nullptr, readChart("").first());

  const Chart chart = readChart(
      "STATE_NAME:\nA\nGUID:\ng\nSTATE_NAME:\nB\nGUID:\ng\n"
      "TRANSITION_NAME:\nT\nGUID:\nt\n");
  ASSERT_NE(nullptr, chart.findByGuid("g"));
  EXPECT_EQ("A", chart.findByGuid("g")->stateName());  // the first of two
  EXPECT_EQ("T", chart.findByGuid("t")->transitionName());
  EXPECT_EQ(nullptr, chart.findByGuid("G"));
  EXPECT_EQ(nullptr, chart.findByGuid(""));
  EXPECT_EQ(&chart.elements()[0], chart.first());

  // Another chart knows nothing of the first one's elements.
  const Chart other = readChart("STATE_NAME:\nC\nGUID:\nt\n");
  EXPECT_EQ(nullptr, other.findByGuid("g"));
  EXPECT_EQ("C", other.findByGuid("t")->stateName());
  ChartElementFields made;
  made.guid = "n";
  const Chart madeChart(ChartElementList{made});
  EXPECT_EQ(nullptr, madeChart.findByGuid("t"));
  EXPECT_EQ(&madeChart.elements()[0], madeChart.findByGuid("n"));
}

TEST(Chart, MoveKeepsTheElementsWhereTheyAre) {
  Chart chart = readChart("STATE_NAME:\nA\nGUID:\na\nSTATE_NAME:\nB\nGUID:\nb\n");
  const ChartElement* b = chart.findByGuid("b");  // builds the index
  const ChartElement* first = chart.first();
  ASSERT_NE(nullptr, b);
  Chart moved(std::move(chart));
  EXPECT_EQ(b, moved.findByGuid("b"));
  EXPECT_EQ(first, moved.first());
  Chart assigned;
  assigned = std::move(moved);
  EXPECT_EQ(b, assigned.findByGuid("b"));
  EXPECT_EQ(first, assigned.findByGuid("a"));
}

}  // namespace
}  // namespace quallo
