#include "chartverify/description_file.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "sdverify/sd_description.h"
#include "temp_dir.h"
#include "util/run_settings.h"

namespace quallo {
namespace {

constexpr int kTestCase = 4;

class TestDescriptionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    releaseSDDescriptions();
    releaseChartElements();
    clearTestCatalogue();
    setRunSettings(RunSettings());
  }

  static DescriptionOutcome read(const std::string& text) {
    std::istringstream in(text);
    return readTestDescription(in, kTestCase);
  }

  static const ChartElementList& elements() {
    static const ChartElementList none;
    const ChartElementList* list = findChartElements(kTestCase);
    return list == nullptr ? none : *list;
  }

  static std::vector<std::string> stateNames() {
    std::vector<std::string> names;
    for (const ChartElement& element : elements()) names.push_back(element.stateName);
    return names;
  }
};

const char kStatechart[] =
    "STATECHART_TEST\n"
    "STATE_NAME:\n"
    "  Idle\n"
    "GUID:\n"
    "\tg 1\n"
    "STATE_TYPE:\n"
    "Normal\n"
    "PARENT_NAME:\n"
    "ROOT\n"
    "PARENT_GUID:\n"
    "ROOT\n"
    "STATE_ACTION_ENTRY:\n"
    "  KVT_ASSERT_EQUAL( speed, 0 );\n"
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
    "this line belongs to nothing\n"
    "TRANSITION_NAME:\n"
    "start\n"
    "GUID:\n"
    "t1\n"
    "TRANSITION_ACTION:\n"
    "go();\n"
    "TRANSITION_TARGET:\n"
    "g1\n";

TEST_F(TestDescriptionTest, ReadsStatesAndTransitions) {
  EXPECT_EQ(DescriptionOutcome::StatechartTest, read(kStatechart));
  ASSERT_EQ(2u, elements().size());
  const ChartElement& idle = elements()[0];
  EXPECT_EQ("g1", idle.guid);
  EXPECT_EQ("Idle", idle.stateName);
  EXPECT_EQ("Normal", idle.stateType);
  EXPECT_EQ("ROOT", idle.parentName);
  EXPECT_EQ("ROOT", idle.parentGuid);
  EXPECT_EQ("KVT_ASSERT_EQUAL(speed,0);", idle.entryAction);  // blanks go, indentation too
  EXPECT_EQ("stop();", idle.exitAction);
  EXPECT_EQ("tick(\t1);", idle.internalAction);  // a tab inside the line stays
  EXPECT_EQ("t0", idle.defaultTransition);
  EXPECT_EQ((std::vector<std::string>{"t1", "t2"}), idle.outTransitions);
  EXPECT_EQ("", idle.transitionName);
  const ChartElement& start = elements()[1];
  EXPECT_EQ("", start.stateName);
  EXPECT_EQ("start", start.transitionName);
  EXPECT_EQ("t1", start.guid);
  EXPECT_EQ("go();", start.transitionAction);
  EXPECT_EQ("g1", start.transitionTarget);
  EXPECT_EQ(nullptr, findSDDescription(kTestCase));
}

TEST_F(TestDescriptionTest, CarriageReturnLineEndsReadLikeLineFeeds) {
  std::string crlf;
  for (const char* c = kStatechart; *c != '\0'; ++c) {
    if (*c == '\n') crlf += '\r';
    crlf += *c;
  }
  ASSERT_EQ(DescriptionOutcome::StatechartTest, read(kStatechart));
  const ChartElementList unixElements = elements();
  ASSERT_EQ(DescriptionOutcome::StatechartTest, read(crlf));
  ASSERT_EQ(unixElements.size(), elements().size());
  for (std::size_t at = 0; at < unixElements.size(); ++at) {
    EXPECT_EQ(unixElements[at].guid, elements()[at].guid);
    EXPECT_EQ(unixElements[at].entryAction, elements()[at].entryAction);
    EXPECT_EQ(unixElements[at].outTransitions, elements()[at].outTransitions);
  }
}

TEST_F(TestDescriptionTest, CleansEachLine) {
  const struct {
    const char* line;
    const char* stored;
  } cases[] = {
      {"  \t A B", "AB"},
      {"A\tB", "A\tB"},
      {"A\r", "A"},
      {"\rA\rB", "A\rB"},  // only the first carriage return goes
      {"A\r\r", "A\r"},
      {" \t \tX \t", "X\t"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(DescriptionOutcome::SDTest, read(std::string("SD_TEST\n") + c.line + "\n"));
    EXPECT_EQ(SDDescription{c.stored}, *findSDDescription(kTestCase));
  }
}

TEST_F(TestDescriptionTest, ValueLinesFollowTheirKeyLine) {
  // The name on the key line itself is lost, and without a current element
  // the type has nothing to fill.
  EXPECT_EQ(DescriptionOutcome::FlowchartTest,
            read("FLOWCHART_TEST\nSTATE_NAME: Idle\nSTATE_TYPE:\nNormal\n"));
  EXPECT_TRUE(elements().empty());

  // Two value lines make two states; the key lines after them fill the second.
  read("FLOWCHART_TEST\nSTATE_NAME:\nA\nB\nSTATE_TYPE:\nNormal\nFinal\nGUID:\ngb\n");
  ASSERT_EQ((std::vector<std::string>{"A", "B"}), stateNames());
  EXPECT_EQ("", elements()[0].stateType);
  EXPECT_EQ("Final", elements()[1].stateType);  // assigned: the last value wins
  EXPECT_EQ("gb", elements()[1].guid);

  // Actions are appended without anything between; a transition name
  // starts the next element.
  read("STATECHART_TEST\nSTATE_NAME:\nS\n"
       "STATE_ACTION_ENTRY:\nKVT_ASSERT(a);\nKVT_ASSERT(b);\n"
       "STATE_ACTION_EXIT:\nx();\ny();\n"
       "STATE_ACTION_INTERNAL:\ni();\nj();\n"
       "TRANSITION_NAME:\nT\nTRANSITION_ACTION:\np();\nq();\nTRANSITION_TARGET:\nt1\nt2\n");
  ASSERT_EQ(2u, elements().size());
  EXPECT_EQ("KVT_ASSERT(a);KVT_ASSERT(b);", elements()[0].entryAction);
  EXPECT_EQ("x();y();", elements()[0].exitAction);
  EXPECT_EQ("i();j();", elements()[0].internalAction);
  EXPECT_EQ("p();q();", elements()[1].transitionAction);
  EXPECT_EQ("t2", elements()[1].transitionTarget);

  // Empty value lines: a state with an empty name (no state, then), an
  // empty guid in the list.
  read("FLOWCHART_TEST\nSTATE_NAME:\nA\nOUT_TRANSITIONS:\n\nt1\nSTATE_NAME:\n\nGUID:\ng\n");
  ASSERT_EQ((std::vector<std::string>{"A", ""}), stateNames());
  EXPECT_EQ((std::vector<std::string>{"", "t1"}), elements()[0].outTransitions);
  EXPECT_EQ("g", elements()[1].guid);

  // Ten hyphens end the section until the next key line.
  read("FLOWCHART_TEST\nSTATE_NAME:\nA\n----------\nB\nGUID:\ng\n");
  ASSERT_EQ(std::vector<std::string>{"A"}, stateNames());
  EXPECT_EQ("g", elements()[0].guid);

  // Values before a kind line, or after CODE_TEST alone, fill nothing.
  releaseChartElements();
  EXPECT_EQ(DescriptionOutcome::CodeTest,
            read("GUID:\ng0\nSTATE_NAME:\nA\nCODE_TEST\nSTATE_NAME:\nB\nGUID:\ng\n"));
  EXPECT_EQ(nullptr, findChartElements(kTestCase));
}

TEST_F(TestDescriptionTest, KindLinesDecideTheOutcome) {
  const struct {
    const char* what;
    const char* text;
    DescriptionOutcome outcome;
    std::vector<std::string> states;  // of the chart read, if any
    bool chart;
    bool sd;
  } cases[] = {
      {"no kind line", "STATE_NAME:\nA\nGUID:\ng\n", DescriptionOutcome::NoTestKind, {}, false,
       false},
      {"empty file", "", DescriptionOutcome::NoTestKind, {}, false, false},
      {"code test", "CODE_TEST\n", DescriptionOutcome::CodeTest, {}, false, false},
      {"kind lines are prefixes", "FLOWCHART_TEST_V2\nSTATE_NAME:\nA\n",
       DescriptionOutcome::FlowchartTest, {"A"}, true, false},
      // The second kind line starts the chart over.
      {"flowchart, then statechart",
       "FLOWCHART_TEST\nSTATE_NAME:\nA\nSTATECHART_TEST\nB\nGUID:\ng\n",
       DescriptionOutcome::StatechartTest, {"B"}, true, false},
      {"chart, then code", "STATECHART_TEST\nSTATE_NAME:\nA\nCODE_TEST\n",
       DescriptionOutcome::CodeTest, {"A"}, true, false},
      {"chart, then SD", "FLOWCHART_TEST\nSTATE_NAME:\nA\nSD_TEST\nB\n", DescriptionOutcome::SDTest,
       {"A"}, true, true},
      {"unsupported type", "STATECHART_TEST\nSTATE_NAME:\nA\nSTATE_TYPE:\nAndState\nB\n",
       DescriptionOutcome::UnsupportedChartElement, {"A"}, true, false},
      // SUB_STATECHART ends the reading wherever it stands before the SD section.
      {"sub-statechart in a code test", "CODE_TEST\nSUB_STATECHART\n",
       DescriptionOutcome::UnsupportedChartElement, {}, false, false},
      {"sub-statechart before SD", "SUB_STATECHART:x\nSD_TEST\nA\n",
       DescriptionOutcome::UnsupportedChartElement, {}, false, false},
      {"sub-statechart in SD", "SD_TEST\nSUB_STATECHART\n", DescriptionOutcome::SDTest, {}, false,
       true},
      {"parallel", "SD_TEST\nA\nPAR_BEGIN(1)\nB\n", DescriptionOutcome::ParallelOperator, {}, false,
       true},
      // Before the SD section, PAR_BEGIN is a line that fills nothing.
      {"parallel before SD", "PAR_BEGIN(1)\nFLOWCHART_TEST\n", DescriptionOutcome::FlowchartTest,
       {}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    releaseChartElements();
    releaseSDDescriptions();
    EXPECT_EQ(c.outcome, read(c.text));
    EXPECT_EQ(c.chart, findChartElements(kTestCase) != nullptr);
    EXPECT_EQ(c.states, stateNames());
    EXPECT_EQ(c.sd, findSDDescription(kTestCase) != nullptr);
  }
}

TEST_F(TestDescriptionTest, UnsupportedStateTypeIsStoredBeforeTheReadingEnds) {
  const struct {
    const char* type;
    bool unsupported;
  } cases[] = {
      {"Diagram", true}, {"AndState", true}, {"And", true},    {"History2", true},
      {"Stub", true},    {"Normal", false},  {"and", false},   {"XAnd", false},
      {"Termination", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string text =
        std::string("STATECHART_TEST\nSTATE_NAME:\nA\nSTATE_TYPE:\n") + c.type + "\nGUID:\ng\n";
    DescriptionOutcome outcome = read(text);
    EXPECT_EQ(c.unsupported ? DescriptionOutcome::UnsupportedChartElement
                            : DescriptionOutcome::StatechartTest,
              outcome);
    ASSERT_EQ(1u, elements().size());
    EXPECT_EQ(c.type, elements()[0].stateType);
    EXPECT_EQ(c.unsupported ? "" : "g", elements()[0].guid);  // nothing after it is read
  }
}

TEST_F(TestDescriptionTest, SDSectionTakesEveryLineAfterItsKindLine) {
  EXPECT_EQ(DescriptionOutcome::SDTest,
            read("CODE_TEST\nSD_TEST ignored\nSTRICT_BEGIN\n\n LOOP_BEGIN (1)\nSTATE_NAME:\n"
                 "SD_TEST\n----------\nA B\n"));
  EXPECT_EQ((SDDescription{"STRICT_BEGIN", "", "LOOP_BEGIN(1)", "STATE_NAME:", "SD_TEST",
                           "----------", "AB"}),
            *findSDDescription(kTestCase));
  EXPECT_EQ(nullptr, findChartElements(kTestCase));

  // The lines before PAR_BEGIN stay, nothing after it is read.
  EXPECT_EQ(DescriptionOutcome::ParallelOperator, read("SD_TEST\nA\nB\nPAR_BEGIN(1)\nC\n"));
  EXPECT_EQ((SDDescription{"A", "B"}), *findSDDescription(kTestCase));

  // An empty section, and a file read again, which replaces the lines.
  EXPECT_EQ(DescriptionOutcome::SDTest, read("SD_TEST"));
  EXPECT_TRUE(findSDDescription(kTestCase)->empty());
}

TEST_F(TestDescriptionTest, FindsElementsByGuid) {
  EXPECT_EQ(nullptr, findElementByGuid("g", kTestCase));
  EXPECT_EQ(nullptr, firstChartElement(kTestCase));
  read("FLOWCHART_TEST\n");
  EXPECT_EQ(nullptr, firstChartElement(kTestCase));

  read("FLOWCHART_TEST\nSTATE_NAME:\nA\nGUID:\ng\nSTATE_NAME:\nB\nGUID:\ng\n"
       "TRANSITION_NAME:\nT\nGUID:\nt\n");
  ASSERT_NE(nullptr, findElementByGuid("g", kTestCase));
  EXPECT_EQ("A", findElementByGuid("g", kTestCase)->stateName);  // the first of two
  EXPECT_EQ("T", findElementByGuid("t", kTestCase)->transitionName);
  EXPECT_EQ(nullptr, findElementByGuid("G", kTestCase));
  EXPECT_EQ(nullptr, findElementByGuid("", kTestCase));
  EXPECT_EQ(&elements()[0], firstChartElement(kTestCase));
  EXPECT_EQ(nullptr, findElementByGuid("g", kTestCase + 1));

  // Reading again replaces the list; nothing of the first one is found.
  read("STATECHART_TEST\nSTATE_NAME:\nC\nGUID:\nt\n");
  EXPECT_EQ(nullptr, findElementByGuid("g", kTestCase));
  EXPECT_EQ("C", findElementByGuid("t", kTestCase)->stateName);
  ChartElement added;
  added.guid = "n";
  fillChartElements(kTestCase, {added});
  EXPECT_EQ(nullptr, findElementByGuid("t", kTestCase));
  EXPECT_EQ(&elements()[0], findElementByGuid("n", kTestCase));
}

TEST_F(TestDescriptionTest, ReadsTheFileOfTheTestCaseInTheOutputDirectory) {
  test::ScopedTempDir dir;
  std::istringstream info("TESTCASE Pkg::Ctx.tc1 4 sdMain\n");
  readInfo(info);
  RunSettings settings;
  settings.outDirectory = dir.path();
  setRunSettings(settings);

  EXPECT_EQ(DescriptionOutcome::DescriptionFileMissing, readTestDescription(kTestCase));
  EXPECT_EQ(nullptr, findSDDescription(kTestCase));

  test::writeFile(dir.file("tc1.ver"), "SD_TEST\r\nA\r\nB");
  EXPECT_EQ(DescriptionOutcome::SDTest, readTestDescription(kTestCase));
  EXPECT_EQ((SDDescription{"A", "B"}), *findSDDescription(kTestCase));

  // A file that cannot be opened leaves what an earlier reading stored.
  std::filesystem::remove(dir.file("tc1.ver"));
  EXPECT_EQ(DescriptionOutcome::DescriptionFileMissing, readTestDescription(kTestCase));
  EXPECT_EQ((SDDescription{"A", "B"}), *findSDDescription(kTestCase));
}

}  // namespace
}  // namespace quallo
