#include "sdverify/sd_step_table.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdverify/sd_description.h"
#include "util/run_error.h"

namespace quallo {
namespace {

TEST(SDStepTable, SkipsLeadPastWhatATokenStandingNowhereWouldPass) {
  const SDLines lines = {
      // 0
      "STRICT_BEGIN",
      // 1-5
      "OPT_BEGIN(1)", "OPT_OPERAND_BEGIN(1)", "A", "OPT_OPERAND_END(1)", "OPT_END(1)",
      // 6-13
      "ALT_BEGIN(2)", "ALT_OPERAND_BEGIN(2)", "B", "ALT_OPERAND_END(2)",
      "ALT_OPERAND_BEGIN(2)", "C", "ALT_OPERAND_END(2)", "ALT_END(2)",
      // 14-18
      "LOOP_BEGIN(3)", "LOOP_OPERAND_BEGIN(3)", "D", "LOOP_OPERAND_END(3)", "LOOP_END(3)",
      // 19-23
      "BREAK_BEGIN(4)", "BREAK_OPERAND_BEGIN(4)", "E", "BREAK_OPERAND_END(4)", "BREAK_END(4)",
      // 24-27
      "F", "STRICT_END", "OPT_OPERAND_BEGIN", "G",
      // 28-31
      "LOOP_BEGIN(5)", "LOOP_OPERAND_BEGIN(5)", "LOOP_END(5)", "LOOP_OPERAND_END(5)",
  };
  const SDLineIndex index(lines);
  const SDStepTable steps(lines, index);
  const struct {
    std::size_t line;
    std::size_t skip;
  } cases[] = {
      {0, 1},    // a pass-through line
      {2, 5},    // an option fails at its message: on to its OPT_END
      {7, 10},   // an alternative's operand: on to the next operand
      {10, 13},  // ... or to the ALT_END
      {15, 18},  // a loop whose body does not hold the token is left
      {20, 23},  // a break operand: on to the BREAK_END
      {23, 25},  // after the break, F fails: on to the end of the enclosing fragment
      {3, 3},    // message lines stop
      {17, 17},  // so does a loop operand's end, which leads back
      {26, 26},  // an operand begin line without a label
      {29, 29},  // a loop whose LOOP_END comes before its operand's end
      {32, 32},  // the line count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.skip, steps.skip(c.line));
    EXPECT_EQ(c.skip == c.line, steps.isStop(c.line));
  }
  // The chain from line 0: 0, 1, 2, 5, 6, 7, 10, 13, 14, 15, 18, 19, 20, 23, 25, 26.
  EXPECT_EQ(26u, steps.lastOnChain(0, 32));
  EXPECT_EQ(13u, steps.lastOnChain(0, 13));
  EXPECT_EQ(10u, steps.lastOnChain(0, 12));  // the line whose skip passes 12
  EXPECT_EQ(3u, steps.lastOnChain(3, 32));
  EXPECT_TRUE(steps.onChain(0, 19));
  EXPECT_FALSE(steps.onChain(0, 16));
  EXPECT_FALSE(steps.onChain(2, 1));
  EXPECT_EQ(SDLineKind::BreakEnd, steps.kind(23));
  EXPECT_EQ(SDLineKind::Message, steps.kind(24));
}

TEST(SDStepTable, LongChainsAreFollowedToAnyOfTheirLines) {
  const int blocks = 20000;
  SDLines lines;
  for (int block = 0; block < blocks; ++block) {
    const std::string label = "(" + std::to_string(block) + ")";
    for (const std::string& line : {"OPT_BEGIN" + label, "OPT_OPERAND_BEGIN" + label,
                                    "m" + std::to_string(block), "OPT_OPERAND_END" + label,
                                    "OPT_END" + label}) {
      lines.push_back(line);
    }
  }
  lines.push_back("last");
  const SDLineIndex index(lines);
  const SDStepTable steps(lines, index);
  const std::size_t last = lines.size() - 1;
  EXPECT_EQ(last, steps.lastOnChain(0, last));
  EXPECT_EQ(last, steps.lastOnChain(0, lines.size()));
  // Block b's lines are 5b to 5b + 4; its OPT_OPERAND_BEGIN skips to its
  // OPT_END, which then steps on.
  for (std::size_t block : {1u, 777u, 14321u, 19999u}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(5 * block + 1, steps.lastOnChain(0, 5 * block + 2));  // inside the block's operand
    EXPECT_EQ(5 * block + 4, steps.lastOnChain(3, 5 * block + 4));
    EXPECT_TRUE(steps.onChain(0, 5 * block));
    EXPECT_FALSE(steps.onChain(0, 5 * block + 3));
  }
}

// The break skip as a count from its start, line by line.
std::size_t countedFragmentEnd(const SDLines& lines, std::size_t at) {
  static const char* const ends[] = {"ALT_END", "OPT_END", "LOOP_END", "CONSIDER_END", "BREAK_END"};
  static const char* const begins[] = {"ALT_BEGIN", "OPT_BEGIN", "LOOP_BEGIN", "CONSIDER_BEGIN",
                                       "BREAK_BEGIN"};
  int depth[5] = {};
  for (; at < lines.size(); ++at) {
    if (lines[at] == "STRICT_END") return at;
    for (int kind = 0; kind < 5; ++kind) {
      if (lines[at].rfind(ends[kind], 0) == 0) {
        if (depth[kind] == 0) return at;
        --depth[kind];
      } else if (lines[at].rfind(begins[kind], 0) == 0) {
        ++depth[kind];
      }
    }
  }
  return lines.size();
}

TEST(SDStepTable, EnclosingFragmentEndIsWhereTheDepthCountEnds) {
  static const char* const vocabulary[] = {
      "ALT_BEGIN(1)", "ALT_END(1)", "OPT_BEGIN", "OPT_END(2)", "LOOP_BEGIN(3)", "LOOP_END(3)",
      "CONSIDER_BEGIN", "CONSIDER_END", "BREAK_BEGIN(4)", "BREAK_END(4)", "STRICT_END",
      "STRICT_END(x)", "ALT_OPERAND_END(1)", "LOOP_OPERAND_END(3)", "A", "B", ""};
  std::mt19937 random(17);
  for (int round = 0; round < 2000; ++round) {
    SDLines lines(random() % 30);
    for (std::string& line : lines) line = vocabulary[random() % std::size(vocabulary)];
    const SDLineIndex index(lines);
    const SDStepTable steps(lines, index);
    for (std::size_t at = 0; at <= lines.size(); ++at) {
      ASSERT_EQ(countedFragmentEnd(lines, at), steps.enclosingFragmentEnd(at))
          << "round " << round << " at " << at;
    }
  }
}

TEST(SDStepTable, LookUpsNeedTheLabel) {
  const SDLines lines = {"LOOP_OPERAND_BEGIN", "A", "LOOP_OPERAND_END", "OPT_OPERAND_BEGIN"};
  const SDLineIndex index(lines);
  const SDStepTable steps(lines, index);
  EXPECT_THROW(steps.operandHolds(0, "A"), RunError);
  EXPECT_THROW(steps.loopEnd(0), RunError);
  EXPECT_THROW(steps.loopBegin(2), RunError);
  EXPECT_THROW(steps.afterFailedOperand(3, 4), RunError);
}

}  // namespace
}  // namespace quallo
