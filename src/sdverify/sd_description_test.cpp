#include "sdverify/sd_description.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "sdverify/sd_step_table.h"

namespace quallo {
namespace {

TEST(SDDescription, SectionLinesAreKeptUpToAParallelOperator) {
  const struct {
    const char* line;
    bool kept;
  } cases[] = {
      {"A", true},
      {"", true},  // empty lines stay: they hold a place in the description
      {"LOOP_BEGIN(1)", true},
      {"PAR_BEGIN(1)", false},
      {"PAR_BEGIN", false},
      {"PAR_BEGINNING", false},  // a line only has to begin with the keyword
      {"XPAR_BEGIN(1)", true},
      {"par_begin(1)", true},
      {"PAR_END(1)", true},
      {"B", true},
  };
  SDDescription sd;
  SDLines kept;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.kept, sd.readSectionLine(c.line));
    if (c.kept) kept.push_back(c.line);
    EXPECT_EQ(kept, sd.lines());
  }
  ASSERT_EQ(kept.size(), sd.size());
  for (std::size_t at = 0; at < kept.size(); ++at) EXPECT_EQ(kept[at], sd[at]);
}

// The lines every way of making a description below ends up with, and what
// their tables must say about them.
const SDLines kLines = {"B", "OPT_OPERAND_BEGIN(2)", "A", "OPT_END(2)", "A"};
// Lines of the same length whose tables say something else throughout.
const SDLines kOtherLines = {"A", "LOOP_OPERAND_BEGIN(1)", "B", "LOOP_OPERAND_END(1)",
                             "LOOP_END(1)"};

// Each gets `source`, holding kLines with its tables built, and makes a
// description of kLines from it; the test then gives `source` other lines,
// and builds their tables, before it looks at the result.
SDDescription copied(SDDescription& source) {
  SDDescription sd(source);
  return sd;
}
SDDescription copyAssigned(SDDescription& source) {
  SDDescription sd(kOtherLines);
  sd.steps();  // builds the index as well
  sd = source;
  return sd;
}
SDDescription moved(SDDescription& source) {
  SDDescription sd(std::move(source));
  return sd;
}
SDDescription moveAssigned(SDDescription& source) {
  SDDescription sd(kOtherLines);
  sd.steps();
  sd = std::move(source);
  return sd;
}
SDDescription readAfterItsTablesWereBuilt(SDDescription&) {
  SDDescription sd;
  for (std::size_t at = 0; at + 1 < kLines.size(); ++at) {
    sd.readSectionLine(kLines[at]);
    sd.steps();
  }
  sd.readSectionLine(kLines.back());
  return sd;
}

TEST(SDDescription, TablesAreThoseOfTheLinesItHoldsNow) {
  const struct {
    const char* what;
    SDDescription (*make)(SDDescription& source);
  } cases[] = {
      {"copy", copied},
      {"copy assigned over a description with tables", copyAssigned},
      {"move", moved},
      {"move assigned over a description with tables", moveAssigned},
      {"line read after the tables were built", readAfterItsTablesWereBuilt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SDDescription source(kLines);
    source.steps();
    const SDDescription sd = c.make(source);
    source = SDDescription(kOtherLines);
    source.steps();

    ASSERT_EQ(kLines, sd.lines());
    const SDLineIndex& index = sd.index();
    EXPECT_EQ(0u, index.firstFrom("B", 0));
    EXPECT_EQ(2u, index.firstFrom("A", 0));
    EXPECT_EQ(4u, index.firstFrom("A", 3));
    EXPECT_EQ(2u, index.lastUpTo("A", 3));
    EXPECT_EQ(5u, index.firstFrom("LOOP_END(1)", 0));  // a line of the other description
    const SDStepTable& steps = sd.steps();
    EXPECT_EQ(SDLineKind::OptOperandBegin, steps.kind(1));
    EXPECT_EQ(SDLineKind::PassThrough, steps.kind(3));
    // The option fails at A and the walk goes on at its OPT_END.
    EXPECT_EQ(3u, steps.skip(1));
    EXPECT_TRUE(steps.isStop(4));
    EXPECT_TRUE(steps.isStop(5));
    EXPECT_TRUE(steps.operandHolds(1, "A"));
    EXPECT_FALSE(steps.operandHolds(1, "B"));
  }
}

TEST(SDDescription, EmptyDescriptionHasTables) {
  const SDDescription sd;
  EXPECT_EQ(0u, sd.size());
  EXPECT_EQ(0u, sd.index().firstFrom("A", 0));
  EXPECT_EQ(std::string::npos, sd.index().lastUpTo("A", 0));
  EXPECT_TRUE(sd.steps().isStop(0));
}

TEST(SDLineIndex, FindsTheNearestLineWithAText) {
  const SDLines lines = {"A", "LOOP_END(1)", "B", "A", "LOOP_END(1)", "", "A"};
  const SDLineIndex index(lines);
  const struct {
    const char* text;
    std::size_t at;
    std::size_t firstFrom;
    std::size_t lastUpTo;
  } cases[] = {
      {"A", 0, 0, 0},
      {"A", 1, 3, 0},
      {"A", 4, 6, 3},
      {"A", 6, 6, 6},
      {"A", 7, 7, 6},  // from the line count on: none
      {"LOOP_END(1)", 2, 4, 1},
      {"LOOP_END(1", 0, 7, std::string::npos},  // whole lines only
      {"", 0, 5, std::string::npos},
      {"C", 0, 7, std::string::npos},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.at));
    EXPECT_EQ(c.firstFrom, index.firstFrom(c.text, c.at));
    EXPECT_EQ(c.lastUpTo, index.lastUpTo(c.text, c.at));
  }
}

}  // namespace
}  // namespace quallo
