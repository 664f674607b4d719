#include "execlog/assertion_macro.h"

#include <string>

#include <gtest/gtest.h>

namespace quallo {
namespace {

// The fields are handed in filled with these, so that a field the parser
// leaves alone can be told from one it sets to an empty text.
constexpr const char* kSdiBefore = "<sdi>";
constexpr const char* kMsgBefore = "<msg>";
constexpr const char* kMessageBefore = "<message>";

struct ParseCase {
  const char* statement;
  bool accepted;
  const char* sdiName;
  const char* msgId;
  const char* callMessage;
};

void expectParses(const ParseCase& c) {
  SCOPED_TRACE(c.statement);
  AssertionCall call{kSdiBefore, kMsgBefore, kMessageBefore};
  EXPECT_EQ(c.accepted, parseAssertionCall(c.statement, call));
  EXPECT_EQ(c.sdiName, call.sdiName);
  EXPECT_EQ(c.msgId, call.msgId);
  EXPECT_EQ(c.callMessage, call.callMessage);
}

TEST(ParseAssertionCall, GivesTheWorkedExamples) {
  expectParses({"KVT_ASSERT(speed > 0);", true, kSdiBefore, kMsgBefore, "speed > 0"});
  // The third argument runs to the last ")", so its closing quote stays.
  expectParses({R"(KVT_ASSERT_SD("itsMotor", "evStart", "Motor started");)", true, "itsMotor",
                "evStart", "Motor started\""});
}

TEST(ParseAssertionCall, CutsTheFirstArgumentAtATopLevelCommaOrTheLastParenthesis) {
  const ParseCase cases[] = {
      // A comma inside a quoted string does not end the argument.
      {R"(KVT_ASSERT_EQUAL("speed, in rpm", rpm, 300);)", true, kSdiBefore, kMsgBefore,
       "speed, in rpm"},
      // An escaped quote does not close the string; the comma after it stays inside.
      {R"(KVT_ASSERT_EQUAL("say \"hi, there\"", x);)", true, kSdiBefore, kMsgBefore,
       R"(say \"hi, there\")"},
      // With no top-level comma the text runs to the last ")": its closing quote stays.
      {R"(KVT_ASSERT("motor on");)", true, kSdiBefore, kMsgBefore, "motor on\""},
      // Parentheses do not nest: a comma inside an inner call ends the argument.
      {R"(KVT_ASSERT_TRUE(f(a, "b")) ;)", true, kSdiBefore, kMsgBefore, "f(a"},
      {R"(KVT_ASSERT("x" + g(y)) // (note))", true, kSdiBefore, kMsgBefore,
       R"(x" + g(y)) // (note)"},
      // Blanks before the last ")" are kept; blanks and one quote before a comma are not.
      {"KVT_ASSERT(speed > 0   );", true, kSdiBefore, kMsgBefore, "speed > 0   "},
      {R"(KVT_ASSERT_EQUAL("Speed"   , x);)", true, kSdiBefore, kMsgBefore, "Speed"},
      {"KVT_ASSERT_EQUAL(  speed  , x);", true, kSdiBefore, kMsgBefore, "speed"},
      {R"(KVT_ASSERT_EQUAL("", x);)", true, kSdiBefore, kMsgBefore, ""},
      // Only the blank is skipped: a tab belongs to the argument.
      {"KVT_ASSERT(\tx);", true, kSdiBefore, kMsgBefore, "\tx"},
      {"KVT_ASSERT();", true, kSdiBefore, kMsgBefore, ""},
      {"KVT_ASSERT(   );", true, kSdiBefore, kMsgBefore, ""},
      {"KVT_ASSERT(  , x);", true, kSdiBefore, kMsgBefore, ""},
      {"KVT_ASSERT_EQUAL(, x);", true, kSdiBefore, kMsgBefore, ""},
      {R"(KVT_ASSERT_NAME_FATAL( "" , c);)", true, kSdiBefore, kMsgBefore, ""},
      // An empty quoted string before the last ")" keeps its closing quote.
      {R"(KVT_ASSERT("");)", true, kSdiBefore, kMsgBefore, "\""},
  };
  for (const ParseCase& c : cases) expectParses(c);
}

TEST(ParseAssertionCall, TakesTheFirstNameOfItsOrderThatOccursAnywhere) {
  const ParseCase cases[] = {
      // The longer name is tested first, so the shorter one inside it does not count.
      {R"(KVT_ASSERT_NAME_FATAL("fatal", c);)", true, kSdiBefore, kMsgBefore, "fatal"},
      {R"(/* ASSERT_NAME(early, x) */ KVT_ASSERT_NAME_FATAL("fatal", c);)", true, kSdiBefore,
       kMsgBefore, "fatal"},
      {R"(/* ASSERT(early) */ KVT_ASSERT_FATAL("fatal");)", true, kSdiBefore, kMsgBefore,
       "fatal\""},
      // A name earlier in the order wins even where it stands later in the text.
      {"KVT_ASSERT_FALSE(first, 1); KVT_ASSERT_TRUE(second, 1);", true, kSdiBefore, kMsgBefore,
       "second"},
      // Whatever stands before the name plays no part.
      {"MY_ASSERT_EQUAL(value, 3);", true, kSdiBefore, kMsgBefore, "value"},
      {"ASSERT_PTR_NOT_NULL(ptr);", true, kSdiBefore, kMsgBefore, "ptr"},
      // No name at all: not an assertion, and nothing is touched.
      {"speed = 0;", false, kSdiBefore, kMsgBefore, kMessageBefore},
      {"kvt_assert(x);", false, kSdiBefore, kMsgBefore, kMessageBefore},
      {"", false, kSdiBefore, kMsgBefore, kMessageBefore},
  };
  for (const ParseCase& c : cases) expectParses(c);
}

TEST(ParseAssertionCall, AssignsOnlyTheSequenceDiagramArgumentsItFinds) {
  const ParseCase cases[] = {
      {R"(KVT_ASSERT_SD("a","b","c");)", true, "a", "b", "c\""},
      // A comma inside the quoted message stays in it.
      {R"(KVT_ASSERT_SD("itsMotor", "evStart", "Motor, started"))", true, "itsMotor", "evStart",
       "Motor, started\""},
      // A fourth argument ends the third at its comma.
      {R"(KVT_ASSERT_SD("a", "b", "c" , d);)", true, "a", "b", "c"},
      // Two arguments: the second is only taken when a comma follows it.
      {R"(KVT_ASSERT_SD("itsMotor", "evStart");)", true, "itsMotor", kMsgBefore, kMessageBefore},
      // One argument: there is no comma to end it.
      {R"(KVT_ASSERT_SD("itsMotor");)", true, kSdiBefore, kMsgBefore, kMessageBefore},
      // Arguments written without quotes lose their first and last character.
      {"KVT_ASSERT_SD(itsMotor, evStart, go);", true, "tsMoto", "evStar", "go"},
      // Too short to hold a quoted name: left alone.
      {R"(KVT_ASSERT_SD(a, "b", "c");)", true, kSdiBefore, "b", "c\""},
      // An empty argument in each place. The first two are cut one character in
      // from the "(" and the commas, so "" gives an empty text and a bare
      // comma leaves the field alone.
      {R"(KVT_ASSERT_SD("", "b", "c");)", true, "", "b", "c\""},
      {R"(KVT_ASSERT_SD( "" , "b", "c");)", true, "", "b", "c\""},
      {R"(KVT_ASSERT_SD(, "b", "c");)", true, kSdiBefore, "b", "c\""},
      {R"(KVT_ASSERT_SD( , "b", "c");)", true, kSdiBefore, "b", "c\""},
      {R"(KVT_ASSERT_SD("a", "", "c");)", true, "a", "", "c\""},
      {R"(KVT_ASSERT_SD("a","","c");)", true, "a", "", "c\""},
      {R"(KVT_ASSERT_SD("a",, "c");)", true, "a", kMsgBefore, "c\""},
      {R"(KVT_ASSERT_SD("a", , "c");)", true, "a", kMsgBefore, "c\""},
      // The third starts after its blanks and quote and ends at a fourth
      // argument's comma (blanks and a quote before it dropped) or at the ")":
      // an empty text where the two meet.
      {R"(KVT_ASSERT_SD("a", "b", "", d);)", true, "a", "b", ""},
      {R"(KVT_ASSERT_SD("a", "b", "" , d);)", true, "a", "b", ""},
      {R"(KVT_ASSERT_SD("a", "b",, d);)", true, "a", "b", ""},
      {R"(KVT_ASSERT_SD("a", "b",);)", true, "a", "b", ""},
      {R"(KVT_ASSERT_SD("a", "b", );)", true, "a", "b", ""},
      // Before the ")" nothing is trimmed, so "" leaves its closing quote.
      {R"(KVT_ASSERT_SD("a", "b", "");)", true, "a", "b", "\""},
      // Blanks alone before a comma: the end, moved back over them, lies
      // before the start, moved forward over them, and nothing is found.
      {R"(KVT_ASSERT_SD("a", "b", , d);)", true, "a", "b", kMessageBefore},
      // The name anywhere, even in the string of another macro, selects this rule.
      {R"(/* ASSERT_SD */ KVT_ASSERT_EQUAL("i", "m", "text");)", true, "i", "m", "text\""},
      {R"(KVT_ASSERT_EQUAL("see ASSERT_SD", x);)", true, kSdiBefore, kMsgBefore, kMessageBefore},
  };
  for (const ParseCase& c : cases) expectParses(c);
}

TEST(ParseAssertionCall, FindsNothingInACallWithoutParentheses) {
  const ParseCase cases[] = {
      {"KVT_ASSERT;", true, kSdiBefore, kMsgBefore, ""},
      {"KVT_ASSERT_SD;", true, kSdiBefore, kMsgBefore, kMessageBefore},
  };
  for (const ParseCase& c : cases) expectParses(c);
}

// The last line of a log whose writer died may stop in the middle of a call.
// What a comma ends is taken; only what would run to the ")" is not.
TEST(ParseAssertionCall, TakesWhatTheCommasGiveInACallThatIsNeverClosed) {
  const ParseCase cases[] = {
      {"KVT_ASSERT(speed > 0", true, kSdiBefore, kMsgBefore, ""},
      {"KVT_ASSERT_EQUAL(speed, 0", true, kSdiBefore, kMsgBefore, "speed"},
      {"f(x); KVT_ASSERT(speed", true, kSdiBefore, kMsgBefore, ""},
      // A ")" before the call's "(" does not close it.
      {"f(x); KVT_ASSERT_EQUAL(speed, 0", true, kSdiBefore, kMsgBefore, "speed"},
      {R"(KVT_ASSERT_NAME("Starting test case: Pkg::Ctx.sub.tc5", )", true, kSdiBefore,
       kMsgBefore, "Starting test case: Pkg::Ctx.sub.tc5"},
      // Cut after the third argument's opening quote.
      {R"(KVT_ASSERT_SD("itsA", "ev11", ")", true, "itsA", "ev11", kMessageBefore},
      {R"(KVT_ASSERT_SD("a", "b", "c")", true, "a", "b", kMessageBefore},
      // A fourth argument's comma ends the third.
      {R"(KVT_ASSERT_SD("a", "b", "c", d)", true, "a", "b", "c"},
      {R"(KVT_ASSERT_SD("a", "b", "", d)", true, "a", "b", ""},
      // Nothing after the second comma: no end to run to.
      {R"(KVT_ASSERT_SD("a", "b", )", true, "a", "b", kMessageBefore},
      {R"(KVT_ASSERT_SD("a", "b)", true, "a", kMsgBefore, kMessageBefore},
      {R"(KVT_ASSERT_SD("a)", true, kSdiBefore, kMsgBefore, kMessageBefore},
      {"KVT_ASSERT_SD(", true, kSdiBefore, kMsgBefore, kMessageBefore},
  };
  for (const ParseCase& c : cases) expectParses(c);
}

TEST(ParseAssertionCall, TakesTheFieldsOneByOne) {
  std::string sdiName = "x", msgId = "y", callMessage = "z";
  EXPECT_TRUE(parseAssertionCall(R"(KVT_ASSERT_SD("i", "m", "c"))", sdiName, msgId, callMessage));
  EXPECT_EQ("i", sdiName);
  EXPECT_EQ("m", msgId);
  EXPECT_EQ("c\"", callMessage);
}

TEST(ExtractFirstArgument, ReadsTheCallOfTheGivenName) {
  const struct {
    const char* statement;
    const char* name;
    const char* argument;
  } cases[] = {
      {R"(KVT_ASSERT_EQUAL("a", b);)", "ASSERT_EQUAL", "a"},
      {R"(KVT_ASSERT_EQUAL("a", b);)", "ASSERT", "a"},
      {"KVT_ASSERT_EQUAL(a, b);", "ASSERT_TRUE", ""},
      // The first occurrence of the name counts.
      {"ASSERT(one); ASSERT(two);", "ASSERT", "one); ASSERT(two"},
      {"KVT_ASSERT_TRUE", "ASSERT_TRUE", ""},
      // Never closed: a comma still ends the argument, nothing else does.
      {"KVT_ASSERT_EQUAL(a, b", "ASSERT", "a"},
      {"KVT_ASSERT(a", "ASSERT", ""},
      // Empty whether the start meets the end or lies behind it.
      {"KVT_ASSERT_EQUAL(,b", "ASSERT", ""},
      {"KVT_ASSERT_EQUAL( ,b", "ASSERT", ""},
      {R"(KVT_ASSERT_SD(, "b", "c"))", "ASSERT_SD", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(c.argument, extractFirstArgument(c.statement, c.name));
  }
}

TEST(ParseAssertionCall, ReadsAStatementOfTenMegabytes) {
  const std::string text(10'000'000, 'x');
  AssertionCall call;
  ASSERT_TRUE(parseAssertionCall("KVT_ASSERT_SD(\"i\", \"m\", \"" + text + "\");", call));
  EXPECT_EQ(text + "\"", call.callMessage);
  // An open quote that never closes hides every comma after it.
  call = AssertionCall();
  ASSERT_TRUE(parseAssertionCall("KVT_ASSERT(\"" + text + ", x)", call));
  EXPECT_EQ(text + ", x", call.callMessage);
}

}  // namespace
}  // namespace quallo
