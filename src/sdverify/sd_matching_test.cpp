#include "sdverify/sd_matching.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sd_matching_reference.h"
#include "sdverify/sd_description.h"
#include "util/run_error.h"

namespace quallo {
namespace {

struct Walk {
  std::string results;  // one '+' per matched token, '-' for the token that failed
  std::size_t cursor = 0;
};

using Matcher = bool (*)(const std::string& token, std::size_t& cursor, const SDDescription& sd);

// Matches the blank-separated `tokens` in order from cursor 0, as the
// verification does: the first false ends the walk.
Walk walk(const SDDescription& sd, const std::string& tokens, Matcher match = matchSDMessage) {
  Walk w;
  std::istringstream in(tokens);
  std::string token;
  while (in >> token) {
    bool matched = match(token, w.cursor, sd);
    w.results += matched ? '+' : '-';
    if (!matched) break;
  }
  return w;
}

struct WalkCase {
  const char* what;
  SDLines lines;
  const char* tokens;
  const char* results;
  std::size_t cursor;
};

// Each case is walked by matchSDMessage() and by the line-by-line reference.
void expectWalks(const std::vector<WalkCase>& cases) {
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.tokens);
    const SDDescription sd(c.lines);
    for (Matcher match : {matchSDMessage, matchSDMessageReference}) {
      SCOPED_TRACE(match == matchSDMessage ? "matchSDMessage" : "reference");
      Walk w = walk(sd, c.tokens, match);
      EXPECT_EQ(c.results, w.results);
      EXPECT_EQ(c.cursor, w.cursor);
    }
  }
}

const SDLines kStrict = {"STRICT_BEGIN", "A", "B", "STRICT_END"};
const SDLines kConsider = {"CONSIDER_BEGIN(1)", "CONSIDER_OPERAND_BEGIN(1)", "A", "B",
                           "CONSIDER_OPERAND_END(1)", "CONSIDER_END(1)"};
const SDLines kAlternative = {"ALT_BEGIN(1)", "ALT_OPERAND_BEGIN(1)", "A",
                              "ALT_OPERAND_END(1)", "ALT_OPERAND_BEGIN(1)", "B",
                              "ALT_OPERAND_END(1)", "ALT_END(1)", "C"};
const SDLines kOption = {"OPT_BEGIN(1)", "OPT_OPERAND_BEGIN(1)", "A", "OPT_OPERAND_END(1)",
                         "OPT_END(1)", "B"};
const SDLines kLoop = {"LOOP_BEGIN(1)", "LOOP_OPERAND_BEGIN(1)", "A", "B",
                       "LOOP_OPERAND_END(1)", "LOOP_END(1)", "C"};
const SDLines kBreakInStrict = {"STRICT_BEGIN", "A", "BREAK_BEGIN(1)",
                                "BREAK_OPERAND_BEGIN(1)", "B", "BREAK_OPERAND_END(1)",
                                "BREAK_END(1)", "C", "STRICT_END", "D"};

TEST(SDMatching, FollowsTheInteractionOperators) {
  expectWalks({
      // Strict and consider fragments are stepped over; the last line is not
      // reached, so such a walk does not count as traversed to the end.
      {"strict", kStrict, "A B", "++", 3},
      {"strict", kStrict, "A C", "+-", 2},
      {"consider", kConsider, "A B", "++", 4},
      // Each operand is tried in turn; a token that fits none skips the whole
      // alternative, and the end of one operand leads into the next.
      {"alternative", kAlternative, "A C", "++", 9},
      {"alternative", kAlternative, "B C", "++", 9},
      {"alternative", kAlternative, "C", "+", 9},
      {"alternative", kAlternative, "A B", "++", 6},
      {"alternative", kAlternative, "A A", "+-", 8},
      {"alternative", kAlternative, "D", "-", 8},
      {"option", kOption, "A B", "++", 6},
      {"option", kOption, "B", "+", 6},
      {"option", kOption, "B A", "+-", 6},
      // The body is entered only at its first message and must be finished.
      {"loop", kLoop, "C", "+", 7},
      {"loop", kLoop, "A B C", "+++", 7},
      {"loop", kLoop, "A B A B C", "+++++", 7},
      {"loop", kLoop, "A C", "+-", 3},
      {"loop", kLoop, "B A", "-", 2},
      // A token that does not fit after a break skips to the end of the
      // fragment that encloses the break; an operand not entered leads to
      // the BREAK_END all the same.
      {"break", kBreakInStrict, "A B C", "+++", 8},
      {"break", kBreakInStrict, "A C", "++", 8},
      {"break", kBreakInStrict, "A B D", "+++", 10},
      {"break", kBreakInStrict, "A D", "++", 10},
      {"break", kBreakInStrict, "A B B", "++-", 9},
      {"empty description", {}, "A", "-", 0},
      {"cursor at the end", {"A"}, "A A", "+-", 1},
  });
}

TEST(SDMatching, TokenEqualToAnOperatorLineMatchesIt) {
  expectWalks({
      {"pass-through line", {"STRICT_BEGIN", "LOOP_END(9)", "A"}, "LOOP_END(9) A", "++", 3},
      {"loop end without begin", {"STRICT_BEGIN", "LOOP_OPERAND_END(5)", "A"},
       "LOOP_OPERAND_END(5)", "+", 2},
      {"operand begin", {"OPT_OPERAND_BEGIN(2)", "A", "OPT_END(2)"}, "OPT_OPERAND_BEGIN(2) A", "++",
       2},
      {"unlabelled operand begin", {"ALT_OPERAND_BEGIN"}, "ALT_OPERAND_BEGIN", "+", 1},
  });
}

TEST(SDMatching, OperatorsPairByTheirLabels) {
  // An option nested in an option: the failed inner try skips to the inner
  // end, the failed outer try to the outer end.
  const SDLines nested = {"OPT_BEGIN(1)", "OPT_OPERAND_BEGIN(1)", "A",
                          "OPT_BEGIN(2)", "OPT_OPERAND_BEGIN(2)", "B",
                          "OPT_OPERAND_END(2)", "OPT_END(2)", "C",
                          "OPT_OPERAND_END(1)", "OPT_END(1)", "D"};
  // Labels are compared as whole texts: "(1)" does not end "(10)".
  const SDLines similarLabels = {"ALT_BEGIN(10)", "ALT_OPERAND_BEGIN(10)", "A",
                                 "ALT_OPERAND_END(1)", "ALT_END(1)", "B",
                                 "ALT_OPERAND_END(10)", "ALT_END(10)", "C"};
  // A loop whose end line is missing: a token outside the body runs the
  // scan for it to the end of the description.
  const SDLines noLoopEnd = {"LOOP_BEGIN(1)", "LOOP_OPERAND_BEGIN(1)", "A",
                             "LOOP_OPERAND_END(1)", "C"};
  expectWalks({
      {"nested option", nested, "A C D", "+++", 12},
      {"nested option", nested, "A B C D", "++++", 12},
      {"nested option", nested, "D", "+", 12},
      {"nested option", nested, "A D", "+-", 8},  // C is not optional
      {"nested option", nested, "B", "-", 11},
      {"similar labels", similarLabels, "C", "+", 9},
      {"similar labels", similarLabels, "B", "-", 8},
      {"missing loop end", noLoopEnd, "C", "-", 5},
      {"missing loop end", noLoopEnd, "A C", "+-", 5},
  });
}

TEST(SDMatching, BreakSkipEndsAtTheEnclosingFragment) {
  // After the break: C, a whole option, E, then the second operand of the
  // enclosing alternative. A token that fails after the break passes over
  // the nested option (its end is counted away) and the rest of the
  // alternative up to its ALT_END.
  const SDLines breakInAlternative = {
      "ALT_BEGIN(1)", "ALT_OPERAND_BEGIN(1)", "BREAK_BEGIN(2)", "BREAK_OPERAND_BEGIN(2)", "A",
      "BREAK_OPERAND_END(2)", "BREAK_END(2)", "C", "OPT_BEGIN(3)", "OPT_OPERAND_BEGIN(3)", "B",
      "OPT_OPERAND_END(3)", "OPT_END(3)", "E", "ALT_OPERAND_END(1)", "ALT_OPERAND_BEGIN(1)", "F",
      "ALT_OPERAND_END(1)", "ALT_END(1)", "D"};
  // A nested break and a labelled STRICT_END: neither ends the skip.
  const SDLines nestedBreak = {
      "BREAK_BEGIN(1)", "BREAK_OPERAND_BEGIN(1)", "A", "BREAK_OPERAND_END(1)", "BREAK_END(1)", "C",
      "BREAK_BEGIN(2)", "BREAK_OPERAND_BEGIN(2)", "B", "BREAK_OPERAND_END(2)", "BREAK_END(2)",
      "STRICT_END(x)", "E", "LOOP_END(9)", "D"};
  expectWalks({
      {"break in alternative", breakInAlternative, "A D", "++", 20},
      {"break in alternative", breakInAlternative, "A C B E D", "+++++", 20},
      {"break in alternative", breakInAlternative, "A C D", "++-", 13},
      {"break in alternative", breakInAlternative, "A F", "+-", 19},
      {"nested break", nestedBreak, "A D", "++", 15},
      {"nested break", nestedBreak, "A C E", "+++", 13},
      {"nested break", nestedBreak, "A C B D", "++++", 15},
      {"nested break", nestedBreak, "A C B C", "+++-", 14},
  });
}

TEST(SDMatching, RepeatingSituationEndsTheTry) {
  // Each of these would send the matching round in a circle for ever.
  expectWalks({
      // Back to line 0, from where the path leads to the loop end again.
      {"loop end without begin", {"STRICT_BEGIN", "LOOP_OPERAND_END(1)", "B"}, "B", "-", 0},
      {"loop end on line 0", {"LOOP_OPERAND_END(1)", "B"}, "B", "-", 0},
      // The same inside an option: the option's try fails, its skip runs.
      {"loop end without begin in an option",
       {"OPT_BEGIN(2)", "OPT_OPERAND_BEGIN(2)", "LOOP_OPERAND_END(1)", "OPT_OPERAND_END(2)",
        "OPT_END(2)", "B"},
       "B", "+", 6},
      {"loop end without begin in a break",
       {"BREAK_BEGIN(2)", "BREAK_OPERAND_BEGIN(2)", "STRICT_BEGIN", "LOOP_OPERAND_END(1)",
        "BREAK_OPERAND_END(2)", "BREAK_END(2)", "B"},
       "B", "+", 7},
      // The body holds B only after X inside an option: it is entered
      // again and again without reaching B.
      {"unreachable token in a loop body",
       {"LOOP_BEGIN(1)", "LOOP_OPERAND_BEGIN(1)", "OPT_BEGIN(2)", "OPT_OPERAND_BEGIN(2)", "X", "B",
        "OPT_OPERAND_END(2)", "OPT_END(2)", "LOOP_OPERAND_END(1)", "LOOP_END(1)", "B"},
       "B", "-", 1},
      // A BREAK_END before the loop's end opens a new try on every round:
      // the situation comes back with one more try on top. That try fails,
      // its skip stops at the OPT_END, which was stood on already.
      {"break end in a loop body",
       {"LOOP_BEGIN(1)", "LOOP_OPERAND_BEGIN(1)", "OPT_OPERAND_BEGIN(2)", "Y", "T",
        "OPT_OPERAND_END(2)", "OPT_END(2)", "BREAK_END(3)", "LOOP_OPERAND_END(1)", "LOOP_END(1)"},
       "T", "-", 6},
      // A loop that is not malformed still goes round as often as the
      // tokens ask.
      {"well-formed loop", kLoop, "A B A B A B A B C", "+++++++++", 7},
  });
}

TEST(SDMatching, MissingLabelEndsTheRun) {
  const struct {
    const char* what;
    SDLines lines;
    const char* token;
  } cases[] = {
      {"loop begin needs its label at once", {"LOOP_OPERAND_BEGIN", "A"}, "A"},
      {"loop end needs its label at once", {"LOOP_OPERAND_END", "A"}, "A"},
      {"alternative operand that did not fit", {"ALT_OPERAND_BEGIN", "A", "ALT_END"}, "B"},
      {"option operand that did not fit", {"OPT_OPERAND_BEGIN", "A", "OPT_END"}, "B"},
      {"break operand that did not fit", {"BREAK_OPERAND_BEGIN", "A", "BREAK_END"}, "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SDDescription sd(c.lines);
    for (Matcher match : {matchSDMessage, matchSDMessageReference}) {
      SCOPED_TRACE(match == matchSDMessage ? "matchSDMessage" : "reference");
      std::size_t cursor = 0;
      EXPECT_THROW(match(c.token, cursor, sd), RunError);
    }
  }
  // An operand that fits needs no label, nor does a BREAK_END.
  const SDDescription sd({"ALT_OPERAND_BEGIN", "A", "BREAK_END", "B"});
  EXPECT_EQ("++", walk(sd, "A B").results);
}

TEST(SDMatching, EmptyDescriptionMatchesNothing) {
  const SDDescription empty;
  std::size_t cursor = 0;
  EXPECT_FALSE(matchSDMessage("A", cursor, empty));
  EXPECT_EQ(0u, cursor);
  EXPECT_FALSE(operandContains("A", 0, empty));
}

TEST(SDMatching, ReplacedOrExtendedDescriptionIsMatchedAfresh) {
  SDDescription sd({"LOOP_BEGIN(1)", "LOOP_OPERAND_BEGIN(1)", "A", "LOOP_OPERAND_END(1)",
                    "LOOP_END(1)", "B"});
  EXPECT_EQ("++", walk(sd, "A B").results);
  const SDDescription matchedBefore = sd;
  // Same length, other lines: nothing of the first description may linger.
  sd = SDDescription({"LOOP_BEGIN(2)", "LOOP_OPERAND_BEGIN(2)", "X", "LOOP_OPERAND_END(2)",
                      "LOOP_END(2)", "B"});
  EXPECT_EQ("-", walk(sd, "A").results);
  EXPECT_EQ("++", walk(sd, "X B").results);
  // ... and the copy taken before keeps the first lines.
  EXPECT_EQ("++", walk(matchedBefore, "A B").results);
  sd = SDDescription({"OPT_OPERAND_BEGIN(1)", "A", "OPT_END(1)"});
  EXPECT_EQ("-", walk(sd, "B").results);
  ASSERT_TRUE(sd.readSectionLine("B"));  // the reader appends line by line
  EXPECT_EQ("+", walk(sd, "B").results);
}

TEST(SDMatching, OperandContainsLooksUpToTheOperandsEnd) {
  const SDDescription sd({"LOOP_OPERAND_BEGIN(1)", "A", "OPT_OPERAND_BEGIN(2)", "B", "OPT_END(2)",
                          "LOOP_OPERAND_END(1)", "C", "ALT_OPERAND_BEGIN(3)", "D",
                          "ALT_OPERAND_END(3)", "LOOP_OPERAND_BEGIN(4)", "E",
                          "LOOP_OPERAND_END(1)", "F"});
  const struct {
    const char* token;
    std::size_t begin;
    bool contained;
  } cases[] = {
      {"A", 0, true},
      {"B", 0, true},  // inside a nested option of the operand
      {"C", 0, false},
      {"LOOP_OPERAND_END(1)", 0, false},  // the end line is met before it can count as the token
      {"OPT_END(2)", 0, true},
      {"B", 2, true},   // no OPT_OPERAND_END(2): the search runs to the end
      {"A", 2, false},  // only lines after the begin line count
      {"D", 7, true},
      {"LOOP_OPERAND_BEGIN(4)", 7, false},  // the operand's end is ALT_OPERAND_END
      {"F", 10, true},                      // no end line for (4): the search runs to the end
      {"E", 10, true},
      {"A", 14, false},
      {"A", 99, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.token) + " from " + std::to_string(c.begin));
    EXPECT_EQ(c.contained, operandContains(c.token, c.begin, sd));
  }
  EXPECT_THROW(operandContains("B", 1, sd), RunError);  // "A" has no label
}

// A description of 1,000,000 lines: 50,000 blocks of an alternative, an
// option, a loop and a strict fragment, matched to its last line.
TEST(SDMatching, MillionLineDescriptionIsMatchedToItsEnd) {
  const int blocks = 50000;
  SDLines lines;
  lines.reserve(20 * blocks);
  std::vector<std::string> tokens;
  for (int i = 0; i < blocks; ++i) {
    const std::string label = "(" + std::to_string(i) + ")";
    const std::string n = std::to_string(i);
    for (const std::string& line :
         {"ALT_BEGIN" + label, "ALT_OPERAND_BEGIN" + label, "a" + n, "ALT_OPERAND_END" + label,
          "ALT_OPERAND_BEGIN" + label, "b" + n, "ALT_OPERAND_END" + label, "ALT_END" + label,
          "OPT_BEGIN" + label, "OPT_OPERAND_BEGIN" + label, "o" + n, "OPT_OPERAND_END" + label,
          "OPT_END" + label, "LOOP_BEGIN" + label, "LOOP_OPERAND_BEGIN" + label, "l" + n,
          "LOOP_OPERAND_END" + label, "LOOP_END" + label, std::string("STRICT_BEGIN"), "m" + n}) {
      lines.push_back(line);
    }
    tokens.push_back(i % 2 == 0 ? "a" + n : "b" + n);
    if (i % 3 == 0) tokens.push_back("o" + n);
    for (int round = 0; round < i % 3; ++round) tokens.push_back("l" + n);
    tokens.push_back("m" + n);
  }
  const std::size_t count = lines.size();
  ASSERT_EQ(1000000u, count);
  const SDDescription sd(std::move(lines));
  std::size_t cursor = 0;
  std::size_t matched = 0;
  for (const std::string& token : tokens) {
    if (!matchSDMessage(token, cursor, sd)) break;
    ++matched;
  }
  EXPECT_EQ(tokens.size(), matched);
  EXPECT_EQ(count, cursor);
  // A token that came before cannot come again.
  cursor = count - 1;
  EXPECT_FALSE(matchSDMessage("a0", cursor, sd));
}

// Operators nested tens of thousands deep, kinds in turn: alternative,
// option, loop, break. Innermost: X; after every end line: Z.
SDLines nestedOperators(int depth) {
  static const char* const kinds[] = {"ALT", "OPT", "LOOP", "BREAK"};
  SDLines lines;
  for (int level = 0; level < depth; ++level) {
    const std::string kind = kinds[level % 4];
    const std::string label = "(" + std::to_string(level) + ")";
    lines.push_back(kind + "_BEGIN" + label);
    lines.push_back(kind + "_OPERAND_BEGIN" + label);
  }
  lines.push_back("X");
  for (int level = depth - 1; level >= 0; --level) {
    const std::string kind = kinds[level % 4];
    const std::string label = "(" + std::to_string(level) + ")";
    lines.push_back(kind + "_OPERAND_END" + label);
    lines.push_back(kind + "_END" + label);
  }
  lines.push_back("Z");
  return lines;
}

TEST(SDMatching, DeeplyNestedOperatorsAreMatched) {
  for (int depth : {10000, 100000}) {
    SCOPED_TRACE(depth);
    const SDDescription sd(nestedOperators(depth));
    const std::size_t count = 4u * depth + 2;
    Walk w = walk(sd, "X Z");
    EXPECT_EQ("++", w.results);
    EXPECT_EQ(count, w.cursor);
    // Every operator passed over without entering it.
    w = walk(sd, "Z");
    EXPECT_EQ("+", w.results);
    EXPECT_EQ(count, w.cursor);
    // The innermost operator is a break inside a loop, whose body is
    // entered again for the second X.
    w = walk(sd, "X X Z");
    EXPECT_EQ("+++", w.results);
    EXPECT_EQ(count, w.cursor);
    // Every try fails, the innermost first.
    w = walk(sd, "Y");
    EXPECT_EQ("-", w.results);
    EXPECT_EQ(count, w.cursor);
  }
}

}  // namespace
}  // namespace quallo
