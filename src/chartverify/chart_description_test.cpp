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

TEST(Chart, ResolvesTheGuidsItsElementsName) {
  const Chart chart = readChart(
      "STATE_NAME:\nA\nGUID:\ng\nDEFAULT_TRANSITION:\nmissing\n"
      "OUT_TRANSITIONS:\nt\nnowhere\nt\n\nPARENT_GUID:\nROOT\n"
      "STATE_NAME:\nB\nGUID:\ng\n"                          // the same guid again
      "TRANSITION_NAME:\nT\nGUID:\nt\nTRANSITION_TARGET:\ng\n"  // names A, the first
      "TRANSITION_NAME:\nU\nGUID:\nu\nTRANSITION_TARGET:\nG\n"  // no element has it
      "STATE_NAME:\nNoGuid\nPARENT_GUID:\ng\n");
  const ChartElements& elements = chart.elements();
  ASSERT_EQ(5u, elements.size());
  for (std::size_t at = 0; at < elements.size(); ++at) EXPECT_EQ(at, elements[at].position());
  const ChartElement& a = elements[0];
  EXPECT_EQ(ChartElement::kNone, a.defaultElement());
  EXPECT_EQ("missing", a.defaultTransition());
  ASSERT_EQ(4u, a.outTransitionCount());
  EXPECT_EQ(2u, a.outElement(0));
  EXPECT_EQ(ChartElement::kNone, a.outElement(1));
  EXPECT_EQ(2u, a.outElement(2));
  // An empty guid is looked up as it is: the first element without a guid.
  EXPECT_EQ("", a.outTransition(3));
  EXPECT_EQ(4u, a.outElement(3));
  EXPECT_EQ(ChartElement::kNone, a.parentElement());  // no element's guid is ROOT
  EXPECT_EQ(0u, elements[2].targetElement());
  EXPECT_EQ(ChartElement::kNone, elements[3].targetElement());
  EXPECT_EQ(0u, elements[4].parentElement());
  EXPECT_EQ(&elements[4], chart.findByGuid(""));
  // An empty default transition names no element, not even one without a guid.
  EXPECT_EQ(ChartElement::kNone, elements[4].defaultElement());
}

TEST(Chart, EmptyTextsAndElementsTakeNoRoom) {
  // An element without any text, among others, and one whose texts are all
  // set: each keeps its own.
  ChartElementFields full;
  full.guid = "g";
  full.stateName = "S";
  full.stateType = "Normal";
  full.parentName = "P";
  full.parentGuid = "pg";
  full.entryAction = "en();";
  full.exitAction = "ex();";
  full.internalAction = "in();";
  full.defaultTransition = "d";
  full.outTransitions = {"o1", "", "o3"};
  full.transitionName = "T";
  full.transitionAction = "act();";
  full.transitionTarget = "tg";
  const Chart chart(ChartElementList{ChartElementFields{}, full, ChartElementFields{}});
  ASSERT_EQ(3u, chart.elements().size());
  for (std::size_t at : {0u, 2u}) {
    const ChartElement& empty = chart.elements()[at];
    for (std::size_t text = 0; text < kChartTextCount; ++text) {
      EXPECT_EQ("", empty.text(static_cast<ChartText>(text)));
    }
    EXPECT_EQ(0u, empty.outTransitionCount());
    EXPECT_EQ(0u, empty.parentElement());  // the first element without a guid
  }
  const ChartElement& e = chart.elements()[1];
  EXPECT_EQ("g", e.guid());
  EXPECT_EQ("S", e.stateName());
  EXPECT_EQ("Normal", e.stateType());
  EXPECT_EQ("P", e.parentName());
  EXPECT_EQ("pg", e.parentGuid());
  EXPECT_EQ("en();", e.entryAction());
  EXPECT_EQ("ex();", e.exitAction());
  EXPECT_EQ("in();", e.internalAction());
  EXPECT_EQ("d", e.defaultTransition());
  EXPECT_EQ((std::vector<std::string_view>{"o1", "", "o3"}), e.outTransitions());
  EXPECT_EQ(0u, e.outElement(1));
  EXPECT_EQ("T", e.transitionName());
  EXPECT_EQ("act();", e.transitionAction());
  EXPECT_EQ("tg", e.transitionTarget());
}

TEST(Chart, ManyElementsKeepTheirTextsAndGuids) {
  // More elements than a block of elements holds and more text than a block
  // of the arena, one text longer than a block: every guid still resolves to
  // its element, and the texts are whole.
  ChartElementList list;
  constexpr int kCount = 10000;
  for (int n = 0; n < kCount; ++n) {
    ChartElementFields element;
    element.guid = "{guid-" + std::to_string(n) + "}";
    element.stateName = "S" + std::to_string(n);
    element.entryAction = std::string(static_cast<std::size_t>(n % 300), 'a');
    element.outTransitions = {"{guid-" + std::to_string((n + 1) % kCount) + "}"};
    list.push_back(std::move(element));
  }
  list[77].exitAction = std::string(3u << 20, 'x');
  const Chart chart(list);
  ASSERT_EQ(static_cast<std::size_t>(kCount), chart.elements().size());
  for (int n = 0; n < kCount; ++n) {
    const ChartElement& element = chart.elements()[static_cast<std::size_t>(n)];
    ASSERT_EQ(&element, chart.findByGuid("{guid-" + std::to_string(n) + "}"));
    EXPECT_EQ(static_cast<std::uint32_t>((n + 1) % kCount), element.outElement(0));
    EXPECT_EQ("S" + std::to_string(n), element.stateName());
    EXPECT_EQ(static_cast<std::size_t>(n % 300), element.entryAction().size());
  }
  EXPECT_EQ(std::string(3u << 20, 'x'), chart.elements()[77].exitAction());
  EXPECT_EQ("{guid-77}", chart.elements()[77].guid());
  std::size_t counted = 0;
  for (const ChartElement& element : chart.elements()) EXPECT_EQ(counted++, element.position());
  EXPECT_EQ(chart.elements().size(), counted);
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
