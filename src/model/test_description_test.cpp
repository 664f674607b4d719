#include "model/test_description.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace quallo {
namespace {

// Goes through a string stream, so no file or path handling is involved. Text without a final line
// feed still yields its last line, because std::getline returns what it read before the end.
TestModel read(const std::string& text) {
  std::istringstream in(text);
  return readTestDescription(in);
}

std::vector<std::string> stateNames(const Chart& chart) {
  std::vector<std::string> names;
  for (const ChartElement& element : chart.elements()) names.emplace_back(element.stateName());
  return names;
}

// Indented as the modelling tool writes it, with blanks inside the values.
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
    "STATE_ACTION_ENTRY:\n"
    "  KVT_ASSERT_EQUAL( speed, 0 );\n"
    "STATE_ACTION_INTERNAL:\n"
    "tick(\t1);\n"
    "OUT_TRANSITIONS:\n"
    "  t 1\n"
    "t2\n"
    "  ---------- \n"
    "this line belongs to nothing\n"
    " TRANSITION_NAME:\n"
    "start\n"
    "GUID:\n"
    "t1\n"
    "TRANSITION_TARGET:\n"
    "g1\n";

TEST(TestDescription, ChartSectionIsReadIntoTheModel) {
  const TestModel model = read(kStatechart);
  EXPECT_EQ(DescriptionOutcome::StatechartTest, model.outcome);
  EXPECT_EQ(0u, model.sd.size());
  const ChartElements& elements = model.chart.elements();
  ASSERT_EQ(2u, elements.size());
  // Blanks go, the indentation too; a tab inside a line stays.
  EXPECT_EQ("Idle", elements[0].stateName());
  EXPECT_EQ("g1", elements[0].guid());
  EXPECT_EQ("KVT_ASSERT_EQUAL(speed,0);", elements[0].entryAction());
  EXPECT_EQ("tick(\t1);", elements[0].internalAction());
  EXPECT_EQ((std::vector<std::string_view>{"t1", "t2"}), elements[0].outTransitions());
  EXPECT_EQ("start", elements[1].transitionName());
  EXPECT_EQ(&elements[0], model.chart.findByGuid("g1"));
  EXPECT_EQ(&elements[1], model.chart.findByGuid(elements[0].outTransition(0)));
}

TEST(TestDescription, CarriageReturnLineEndsReadLikeLineFeeds) {
  std::string crlf;
  for (const char* c = kStatechart; *c != '\0'; ++c) {
    if (*c == '\n') crlf += '\r';
    crlf += *c;
  }
  const TestModel fromLf = read(kStatechart);
  const TestModel fromCrLf = read(crlf);
  ASSERT_EQ(DescriptionOutcome::StatechartTest, fromLf.outcome);
  ASSERT_EQ(DescriptionOutcome::StatechartTest, fromCrLf.outcome);
  const ChartElements& lfElements = fromLf.chart.elements();
  const ChartElements& crLfElements = fromCrLf.chart.elements();
  ASSERT_EQ(lfElements.size(), crLfElements.size());
  for (std::size_t at = 0; at < lfElements.size(); ++at) {
    EXPECT_EQ(lfElements[at].guid(), crLfElements[at].guid());
    EXPECT_EQ(lfElements[at].stateName(), crLfElements[at].stateName());
    EXPECT_EQ(lfElements[at].entryAction(), crLfElements[at].entryAction());
    EXPECT_EQ(lfElements[at].outTransitions(), crLfElements[at].outTransitions());
  }
}

TEST(TestDescription, CleansEachLine) {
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
      {"\t\r\tA", "A"},      // the first carriage return within the indentation
      {" \r\r A", "\rA"},    // a second one ends the indentation
      {"A B\r", "AB"},
      {"A\rB C", "ABC"},
      {"\r", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const TestModel model = read(std::string("SD_TEST\n") + c.line + "\n");
    ASSERT_EQ(DescriptionOutcome::SDTest, model.outcome);
    EXPECT_EQ(SDLines{c.stored}, model.sd.lines());
  }
}

TEST(TestDescription, AFileCutShortKeepsWhatItHolds) {
  // The last line without its line end is read; the element it leaves
  // unfinished is kept as far as it goes, and guids it names resolve.
  for (const char* end : {"", "\r"}) {
    SCOPED_TRACE(end[0] == '\0' ? "LF" : "CR LF");
    const TestModel model = read(std::string("STATECHART_TEST\nSTATE_NAME:\nA\nGUID:\ng\n") +
                                 "OUT_TRANSITIONS:\nt\nTRANSITION_NAME:\nT\nGUID:\nt" + end);
    ASSERT_EQ(DescriptionOutcome::StatechartTest, model.outcome);
    const ChartElements& elements = model.chart.elements();
    ASSERT_EQ(2u, elements.size());
    EXPECT_EQ("t", elements[1].guid());
    EXPECT_EQ(1u, elements[0].outElement(0));
    EXPECT_EQ("", elements[1].transitionTarget());
  }
  // Cut within a key's values: the key line is read, its values are none.
  const TestModel cut = read("FLOWCHART_TEST\nSTATE_NAME:\nA\nSTATE_ACTION_ENTRY:");
  ASSERT_EQ(1u, cut.chart.elements().size());
  EXPECT_EQ("", cut.chart.elements()[0].entryAction());
}

TEST(TestDescription, LongLinesReadAcrossBlocksAsShortOnes) {
  // An action far longer than a block of the reader, with blanks and a
  // CR LF end, among lines of every kind.
  std::string statement;
  for (int n = 0; n < 20000; ++n) statement += "KVT_ASSERT( x" + std::to_string(n) + " ); ";
  std::string expected;
  for (char c : statement) {
    if (c != ' ') expected += c;
  }
  const TestModel model = read("STATECHART_TEST\r\nSTATE_NAME:\r\n  A\r\nSTATE_ACTION_ENTRY:\r\n" +
                               statement + "\r\n" + statement + "\r\nGUID:\r\ng\r\n");
  ASSERT_EQ(1u, model.chart.elements().size());
  const ChartElement& a = model.chart.elements()[0];
  EXPECT_EQ("A", a.stateName());
  EXPECT_EQ(expected + expected, a.entryAction());
  EXPECT_EQ("g", a.guid());
}

// In the row with two chart kinds, "B" becomes a state name although no heading precedes it after
// the second kind line: starting the chart over drops the elements but leaves the STATE_NAME:
// heading in force.
TEST(TestDescription, KindLinesDecideTheOutcome) {
  const struct {
    const char* what;
    const char* text;
    DescriptionOutcome outcome;
    std::vector<std::string> states;  // of the model's chart
    SDLines sd;                       // the model's SD description
  } cases[] = {
      {"no kind line", "STATE_NAME:\nA\nGUID:\ng\n", DescriptionOutcome::NoTestKind, {}, {}},
      {"empty file", "", DescriptionOutcome::NoTestKind, {}, {}},
      {"code test", "CODE_TEST\n", DescriptionOutcome::CodeTest, {}, {}},
      {"kind lines are prefixes", "FLOWCHART_TEST_V2\nSTATE_NAME:\nA\n",
       DescriptionOutcome::FlowchartTest, {"A"}, {}},
      {"statechart", "STATECHART_TEST\nSTATE_NAME:\nA\n", DescriptionOutcome::StatechartTest,
       {"A"}, {}},
      // The second kind line starts the chart over.
      {"flowchart, then statechart",
       "FLOWCHART_TEST\nSTATE_NAME:\nA\nSTATECHART_TEST\nB\nGUID:\ng\n",
       DescriptionOutcome::StatechartTest, {"B"}, {}},
      {"code, then chart", "CODE_TEST\nFLOWCHART_TEST\nSTATE_NAME:\nA\n",
       DescriptionOutcome::FlowchartTest, {"A"}, {}},
      // A model carries only what its outcome uses.
      {"chart, then code", "STATECHART_TEST\nSTATE_NAME:\nA\nCODE_TEST\n",
       DescriptionOutcome::CodeTest, {}, {}},
      {"chart, then SD", "FLOWCHART_TEST\nSTATE_NAME:\nA\nSD_TEST\nB\n", DescriptionOutcome::SDTest,
       {}, {"B"}},
      {"unsupported type", "STATECHART_TEST\nSTATE_NAME:\nA\nSTATE_TYPE:\nAndState\nB\n",
       DescriptionOutcome::UnsupportedChartElement, {}, {}},
      // Nothing after an unsupported element is read.
      {"unsupported type, then SD",
       "STATECHART_TEST\nSTATE_NAME:\nA\nSTATE_TYPE:\nHistory\nSD_TEST\n",
       DescriptionOutcome::UnsupportedChartElement, {}, {}},
      // SUB_STATECHART ends the reading wherever it stands before the SD section.
      {"sub-statechart in a code test", "CODE_TEST\nSUB_STATECHART\n",
       DescriptionOutcome::UnsupportedChartElement, {}, {}},
      {"sub-statechart before SD", "SUB_STATECHART:x\nSD_TEST\nA\n",
       DescriptionOutcome::UnsupportedChartElement, {}, {}},
      {"sub-statechart in SD", "SD_TEST\nSUB_STATECHART\n", DescriptionOutcome::SDTest, {},
       {"SUB_STATECHART"}},
      {"parallel", "SD_TEST\nA\nPAR_BEGIN(1)\nB\n", DescriptionOutcome::ParallelOperator, {}, {}},
      // Before the SD section, PAR_BEGIN is a line that fills nothing.
      {"parallel before SD", "PAR_BEGIN(1)\nFLOWCHART_TEST\n", DescriptionOutcome::FlowchartTest,
       {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TestModel model = read(c.text);
    EXPECT_EQ(c.outcome, model.outcome);
    // An empty expectation has meaning too: in "chart, then code" the reader did collect A, but
    // the model leaves it behind because the final outcome is a code test.
    EXPECT_EQ(c.states, stateNames(model.chart));
    EXPECT_EQ(c.sd, model.sd.lines());
  }
}

TEST(TestDescription, SDSectionTakesEveryLineAfterItsKindLine) {
  // The first SD_TEST line is cleaned to "SD_TESTignored" and still matches as a prefix; its
  // remainder is not stored. The second one comes inside the section and is stored like other
  // text.
  const TestModel model =
      read("CODE_TEST\nSD_TEST ignored\nSTRICT_BEGIN\n\n LOOP_BEGIN (1)\nSTATE_NAME:\n"
           "SD_TEST\n----------\nSUB_STATECHART\nA B\n");
  EXPECT_EQ(DescriptionOutcome::SDTest, model.outcome);
  EXPECT_EQ((SDLines{"STRICT_BEGIN", "", "LOOP_BEGIN(1)", "STATE_NAME:", "SD_TEST", "----------",
                     "SUB_STATECHART", "AB"}),
            model.sd.lines());
  EXPECT_TRUE(model.chart.elements().empty());

  // The reading ends at PAR_BEGIN.
  EXPECT_EQ(DescriptionOutcome::ParallelOperator,
            read("SD_TEST\nA\nB\nPAR_BEGIN(1)\nC\n").outcome);

  // An empty section.
  const TestModel empty = read("SD_TEST");
  // The kind line alone decides the outcome, even with no line feed and nothing after it.
  EXPECT_EQ(DescriptionOutcome::SDTest, empty.outcome);
  EXPECT_EQ(0u, empty.sd.size());
}

TEST(TestDescription, ReadsTheFileOfTheTestCaseInTheOutputDirectory) {
  test::ScopedTempDir dir;
  EXPECT_EQ(DescriptionOutcome::DescriptionFileMissing,
            readTestDescriptionOf(dir.path(), "Pkg::Ctx.tc1").outcome);

  // Mixes CR LF ends with a last line that has none; both lines must come out as plain "A" and
  // "B".
  test::writeFile(dir.file("tc1.ver"), "SD_TEST\r\nA\r\nB");
  const struct {
    const char* directory;  // "own": the directory in the program's own form
    const char* fullName;
    bool found;
  } cases[] = {
      {"", "Pkg::Ctx.tc1", true},
      {"own", "Pkg::Ctx.tc1", true},
      {"", "tc1", true},
      {"", "A.B.tc1", true},
      {"", "Other::tc1", true},  // the file name is the last name component alone
      {"", "Pkg::Ctx.tc10", false},
      {"", "Pkg::tc1.Ctx", false},
      {"", "Pkg::Ctx.tc1.ver", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.directory) + " " + c.fullName);
    const std::string directory =
        std::string(c.directory) == "own" ? test::ownForm(dir.path()) : dir.path();
    // The directory is joined to the file name with "\" and the result normalised, so both forms
    // of the directory must reach the same file. "Pkg::Ctx.tc10" asks for tc10.ver, which does not
    // exist, although tc1.ver does.
    const TestModel model = readTestDescriptionOf(directory, c.fullName);
    if (c.found) {
      EXPECT_EQ(DescriptionOutcome::SDTest, model.outcome);
      EXPECT_EQ((SDLines{"A", "B"}), model.sd.lines());
    } else {
      EXPECT_EQ(DescriptionOutcome::DescriptionFileMissing, model.outcome);
      EXPECT_EQ(0u, model.sd.size());
    }
  }

  // A file that cannot be opened any more gives a model with nothing in it.
  std::filesystem::remove(dir.file("tc1.ver"));
  // The same call succeeded in the table above, so this also shows that no earlier result is kept
  // between calls.
  const TestModel missing = readTestDescriptionOf(dir.path(), "Pkg::Ctx.tc1");
  EXPECT_EQ(DescriptionOutcome::DescriptionFileMissing, missing.outcome);
  EXPECT_EQ(0u, missing.sd.size());
  EXPECT_TRUE(missing.chart.elements().empty());
}

}  // namespace
}  // namespace quallo
