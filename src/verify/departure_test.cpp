/*
 * Checks the departure that verifyTestCase adds to a verdict: the point where a recorded run and
 * its model part ways. Small builders make the run's records, modelOf turns description text into
 * a model, and Verified runs the verification over both. describe then flattens the departure into
 * one string, which the two tables compare with an expected line: one table for sequence diagrams,
 * where the allowed next steps are tokens, one for charts, where they are elements. The other
 * tests cover what that string leaves out: record indexes, action text, the departure's lifetime
 * and the model's kind.
 */
#include "verify/departure.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "verify/verdict.h"

namespace quallo {
namespace {

constexpr AssertionStatus kPass = AssertionStatus::Passed;
// One entry can serve all the tests, because the verification reads only the run and the model
// from its inputs.
const CatalogueEntry kEntry{1, "Pkg::Ctx.tc1", "sdMain"};

// Has to be the first record of a run: the walk starts at index 1 and never examines record 0. A
// step placed right after it is therefore record 1 and, if it parses as an assertion, reported
// assertion 1.
AssertionRecord start() { return {R"(KVT_ASSERT_NAME("Starting test case: tc1");)", kPass, "1", "10", ""}; }
// Ends the walk only as the last record, the one place where the marker is looked for. It is
// neither numbered nor counted as unreported.
AssertionRecord finish() { return {R"(KVT_ASSERT_NAME("Finished test case: tc1");)", kPass, "1", "90", ""}; }
// Also recognised only as the last record. It marks the run as ended on purpose, so progress below
// 100 % or a missing finish is then no error.
AssertionRecord userExit() { return {R"(KVT_ASSERT_NAME("NOFAIL_INTENDED_USER_EXIT");)", kPass, "1", "80", ""}; }
// An SD assertion of progress `token` of `max`.
AssertionRecord step(const std::string& token, const std::string& max = "9") {
  // The progress figure stands only in the last field, and extractProgress cuts the token and the
  // percentage out of it. step("3") gives token 3 and 3/9, which is 33 %. With the default maximum
  // even step("7") reaches only 78 %, so a run meant to come to 100 % must pass the maximum
  // itself, as step("7", "7") does.
  return {"KVT_ASSERT_SD(\"itsMotor\", \"ev" + token + "\", \"Step " + token + "\");", kPass, "1", "20",
          "Step " + token + " - progress " + token + "/" + max + " - no:1,2"};
}
// The empty last field carries no progress figure. The statement must not contain ASSERT_SD, since
// a single such record turns the whole run into an SD run.
AssertionRecord code(const std::string& statement) { return {statement, kPass, "1", "30", ""}; }
// A statement that does not parse as an assertion: the walk skips it without giving it a number,
// and it does not add to the unreported count either.
AssertionRecord notAnAssertion() { return {"motor.stop();", kPass, "1", "70", ""}; }

TestModel modelOf(const std::string& description) {
  std::istringstream in(description);
  return readTestDescription(in);
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  // The comma goes in front of each part but the first, so none trails. An empty list gives an
  // empty string, for which describe prints "-" instead.
  for (const std::string& part : parts) out += (out.empty() ? "" : ",") + part;
  return out;
}

// The departure in one line: reason, refused assertion (#number:token),
// accepted (#number:token), fragments (kind label round), where the chart
// walk stood, the allowed tokens or elements, the rest, the unreported.
std::string describe(const Verdict& verdict) {
  if (!verdict.departure) return "none";
  const Departure& d = *verdict.departure;
  std::string out = departureReasonText(d.reason);
  // Assertion numbers start at 1, so 0 means that none was refused, as in an unfinished run. Only
  // SD runs fill in the token; a chart run prints the bare "#2:".
  if (d.assertion != 0) out += " #" + std::to_string(d.assertion) + ":" + d.loggedToken;
  if (d.accepted != 0) out += " accepted #" + std::to_string(d.accepted) + ":" + d.acceptedToken;
  for (const SDFragment& f : d.within) {
    // The round is 0 for a fragment that is not a loop and is then left out. A fragment without a
    // label still leaves the space before it, hence the two blanks after "in strict" in one
    // expected line.
    out += " in " + f.kind + " " + f.label + (f.round != 0 ? " " + std::to_string(f.round) : "");
  }
  if (d.outerFragments != 0) out += " outside " + std::to_string(d.outerFragments);
  if (d.at) out += " at " + d.at->guid;
  // Tokens and elements can share one list, because a departure gets only one of the two: tokens
  // from an SD run, elements from a chart run.
  std::vector<std::string> allowed = d.allowedTokens;
  for (const AllowedElement& element : d.allowedElements) allowed.push_back(element.element.guid);
  out += " allowed " + (allowed.empty() ? "-" : join(allowed));
  if (d.moreAllowed != 0) out += " +" + std::to_string(d.moreAllowed);
  return out + " unreported " + std::to_string(d.unreported);
}

// Keeps the inputs next to the verdict made from them, so that the model lives as long as the
// verdict does.
struct Verified {
  Verified(const TestCaseRun& run, TestModel model)
      : inputs{kEntry, ReportedRun(run), std::move(model), {}}, verdict(verifyTestCase(inputs)) {}
  // Must stay declared before verdict: members are initialised in the order of declaration, and
  // the initialiser of verdict reads inputs.
  TestCaseInputs inputs;
  Verdict verdict;
};

// The example's sequence diagram: 1, 2, a loop of 3 and 4, an alternative
// of 5 or 6, then 7.
const char* const kStartStop =
    "SD_TEST\n1\n2\nLOOP_BEGIN (speedSteps)\nLOOP_OPERAND_BEGIN (speedSteps)\n3\n4\n"
    "LOOP_OPERAND_END (speedSteps)\nLOOP_END (speedSteps)\nALT_BEGIN (stopKind)\n"
    "ALT_OPERAND_BEGIN (stopKind)\n5\nALT_OPERAND_END (stopKind)\nALT_OPERAND_BEGIN (stopKind)\n6\n"
    "ALT_OPERAND_END (stopKind)\nALT_END (stopKind)\n7\n";

// `depth` options, one inside the other, around the message "in".
std::string optionsNested(int depth) {
  // Options are opened from o1 inwards and closed in reverse, so o1 is the outermost. With a depth
  // of 23 and 20 fragments kept, o4 to o23 are listed and o1 to o3 only counted, as "outside 3".
  // The closing line "out" gives the walk something to allow after "in".
  std::string out = "SD_TEST\n";
  for (int i = 1; i <= depth; ++i) {
    out += "OPT_BEGIN(o" + std::to_string(i) + ")\nOPT_OPERAND_BEGIN(o" + std::to_string(i) + ")\n";
  }
  out += "in\n";
  for (int i = depth; i >= 1; --i) {
    out += "OPT_OPERAND_END(o" + std::to_string(i) + ")\nOPT_END(o" + std::to_string(i) + ")\n";
  }
  return out + "out\n";
}

std::string alternativeOf(int operands) {
  // From the start each operand's message is allowed, and so is the line after the alternative. 25
  // operands thus give 26 tokens: m1 to m20 are kept, and m21 to m25 with "last" make the "+6".
  std::string out = "SD_TEST\nALT_BEGIN(a)\n";
  for (int i = 1; i <= operands; ++i) {
    out += "ALT_OPERAND_BEGIN(a)\nm" + std::to_string(i) + "\nALT_OPERAND_END(a)\n";
  }
  return out + "ALT_END(a)\nlast\n";
}

// In the first row tokens 1, 2, 3, 4 and 3 are accepted, the last one in the loop's second round.
// Token 5 is then refused as assertion 6, since only 4 may follow 3. The later records 6, 7, done
// and off make four unreported; motor.stop() and the finish do not count.
TEST(Departure, SequenceDiagramRuns) {
  // The three outcomes without a refused token differ by progress and cursor. Below 100 % with all
  // assertions passed and no user exit, the run is unfinished. At 100 % with the cursor before the
  // description's end it is short, as with 1/1 while the option's 2 is still open. At 100 % with
  // the last line matched there is no departure, even when the finish is missing.
  const struct {
    const char* rule;
    // A std::string, as some rows build their description with a function; the chart table gets by
    // with pointers to constants.
    std::string description;
    TestCaseRun run;
    const char* expected;
  } cases[] = {
      {"a token refused in the second round of a loop", kStartStop,
       {start(), step("1"), step("2"), step("3"), step("4"), step("3"), step("5"), step("6"), notAnAssertion(),
        step("7"), code("KVT_ASSERT(done);"), code("KVT_ASSERT(off);"), finish()},
       "rejected #6:5 accepted #5:3 in loop speedSteps 2 allowed 4 unreported 4"},
      {"the first token refused: nothing accepted, nothing around",
       kStartStop, {start(), step("2"), finish()}, "rejected #1:2 allowed 1 unreported 0"},
      {"after a loop round the loop again, the alternative's operands, what follows the alternative",
       kStartStop, {start(), step("1"), step("2"), step("3"), step("4"), step("8"), finish()},
       "rejected #5:8 accepted #4:4 in loop speedSteps 1 allowed 3,5,6,7 unreported 0"},
      {"options and breaks are passed over to what follows",
       "SD_TEST\nSTRICT_BEGIN\na\nOPT_BEGIN(o)\nOPT_OPERAND_BEGIN(o)\nb\nOPT_OPERAND_END(o)\nOPT_END(o)\n"
       "BREAK_BEGIN(k)\nBREAK_OPERAND_BEGIN(k)\nc\nBREAK_OPERAND_END(k)\nBREAK_END(k)\nd\nSTRICT_END\ne\n",
       {start(), step("a"), step("x"), finish()}, "rejected #2:x accepted #1:a in strict  allowed b,c,d,e unreported 0"},
      {"fragments nested, outermost first, with each loop's own round",
       "SD_TEST\nLOOP_BEGIN(o)\nLOOP_OPERAND_BEGIN(o)\nx\nLOOP_BEGIN(i)\nLOOP_OPERAND_BEGIN(i)\n"
       "OPT_BEGIN(p)\nOPT_OPERAND_BEGIN(p)\ny\nOPT_OPERAND_END(p)\nOPT_END(p)\nLOOP_OPERAND_END(i)\n"
       "LOOP_END(i)\nLOOP_OPERAND_END(o)\nLOOP_END(o)\nw\n",
       {start(), step("x"), step("y"), step("x"), step("y"), step("y"), step("y"), step("z"), finish()},
       "rejected #7:z accepted #6:y in loop o 2 in loop i 3 in opt p allowed x,y,w unreported 0"},
      {"nothing allowed at the end of the description",
       "SD_TEST\n1\n", {start(), step("1"), step("2"), step("3"), finish()},
       "rejected #2:2 accepted #1:1 allowed - unreported 1"},
      {"at most twenty allowed, the rest counted (the line after the alternative too)", alternativeOf(25),
       {start(), step("zz"), finish()},
       "rejected #1:zz allowed m1,m2,m3,m4,m5,m6,m7,m8,m9,m10,m11,m12,m13,m14,m15,m16,m17,m18,m19,m20 +6 "
       "unreported 0"},
      {"the twenty innermost fragments, those around them counted", optionsNested(23),
       {start(), step("in"), step("x"), finish()},
       "rejected #2:x accepted #1:in in opt o4 in opt o5 in opt o6 in opt o7 in opt o8 in opt o9 in opt o10 "
       "in opt o11 in opt o12 in opt o13 in opt o14 in opt o15 in opt o16 in opt o17 in opt o18 in opt o19 "
       "in opt o20 in opt o21 in opt o22 in opt o23 outside 3 allowed out unreported 0"},
      {"a token met twice is allowed once, at its first line",
       "SD_TEST\nALT_BEGIN(a)\nALT_OPERAND_BEGIN(a)\nq\nALT_OPERAND_END(a)\nALT_OPERAND_BEGIN(a)\np\n"
       "ALT_OPERAND_END(a)\nALT_END(a)\nq\n",
       {start(), step("r"), finish()}, "rejected #1:r allowed q,p unreported 0"},
      {"a body token reached only inside the loop is allowed; a token of an unlabelled option after it too",
       "SD_TEST\n1\nLOOP_BEGIN(l)\nLOOP_OPERAND_BEGIN(l)\n2\n5\nLOOP_OPERAND_END(l)\nLOOP_END(l)\n"
       "OPT_OPERAND_BEGIN\n3\nOPT_END\n",
       {start(), step("1"), step("5"), finish()}, "rejected #2:5 accepted #1:1 allowed 2,3 unreported 0"},
      {"a run whose progress stays short owes the rest", kStartStop,
       {start(), step("1"), step("2"), step("3"), finish()},
       "unfinished accepted #3:3 in loop speedSteps 1 allowed 4 unreported 0"},
      {"progress at 100 % with the description's last line never reached",
       "SD_TEST\n1\nOPT_BEGIN(o)\nOPT_OPERAND_BEGIN(o)\n2\nOPT_OPERAND_END(o)\nOPT_END(o)\n",
       {start(), step("1", "1"), finish()}, "short accepted #1:1 allowed 2 unreported 0"},
      {"short also after a user exit",
       "SD_TEST\n1\nOPT_BEGIN(o)\nOPT_OPERAND_BEGIN(o)\n2\nOPT_OPERAND_END(o)\nOPT_END(o)\n",
       {start(), step("1", "1"), userExit()}, "short accepted #1:1 allowed 2 unreported 0"},
      {"a passing run has none", kStartStop,
       {start(), step("1"), step("2"), step("3"), step("4"), step("6"), step("7", "7"), finish()}, "none"},
      {"a run that only lacks its finish has none", kStartStop,
       {start(), step("1"), step("2"), step("6"), step("7", "7")}, "none"},
      {"an unfinished run that ended on purpose has none", kStartStop,
       {start(), step("1"), userExit()}, "none"},
      {"an SD run against a code model has none", "CODE_TEST\n", {start(), step("1"), finish()}, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const Verified verified(c.run, modelOf(c.description));
    // The expected pointer is compared with a std::string, so the text counts and not the address.
    EXPECT_EQ(c.expected, describe(verified.verdict));
  }
}

// A statechart: Off, evStart into the substate Slow of Running; Running
// leaves on evOverload, whose action asserts, to Protected; Idle and Spare
// hold the same assertion, Idle before Spare.
const char* const kMotorStatechart = R"(STATECHART_TEST
STATE_NAME:
Off
GUID:
S-OFF
PARENT_NAME:
ROOT
PARENT_GUID:
ROOT
OUT_TRANSITIONS:
T-START
T-IDLE
T-SPARE
----------
TRANSITION_NAME:
evStart
GUID:
T-START
TRANSITION_ACTION:
controller.start();
TRANSITION_TARGET:
S-SLOW
----------
TRANSITION_NAME:
evIdle
GUID:
T-IDLE
TRANSITION_TARGET:
S-IDLE
----------
TRANSITION_NAME:
evSpare
GUID:
T-SPARE
TRANSITION_TARGET:
S-SPARE
----------
STATE_NAME:
Running
GUID:
S-RUN
PARENT_NAME:
ROOT
PARENT_GUID:
ROOT
OUT_TRANSITIONS:
T-OVER
----------
STATE_NAME:
Slow
GUID:
S-SLOW
PARENT_NAME:
Running
PARENT_GUID:
S-RUN
STATE_ACTION_ENTRY:
KVT_ASSERT(motor.slow());
----------
TRANSITION_NAME:
evOverload
GUID:
T-OVER
TRANSITION_ACTION:
motor.inject(12);
KVT_ASSERT(overload());
TRANSITION_TARGET:
S-PROT
----------
STATE_NAME:
Protected
GUID:
S-PROT
PARENT_NAME:
ROOT
PARENT_GUID:
ROOT
STATE_ACTION_ENTRY:
KVT_ASSERT(cut());
----------
STATE_NAME:
Idle
GUID:
S-IDLE
PARENT_NAME:
ROOT
PARENT_GUID:
ROOT
STATE_ACTION_ENTRY:
KVT_ASSERT(idle());
----------
STATE_NAME:
Spare
GUID:
S-SPARE
PARENT_NAME:
ROOT
PARENT_GUID:
ROOT
STATE_ACTION_ENTRY:
KVT_ASSERT(idle());
)";

// A flowchart: Unlock -> Open -> End (a top-level termination).
const char* const kDoorFlowchart = R"(FLOWCHART_TEST
STATE_NAME:
Unlock
GUID:
S-UNLOCK
PARENT_NAME:
ROOT
STATE_ACTION_ENTRY:
KVT_ASSERT(door.isUnlocked());
OUT_TRANSITIONS:
T-1
----------
TRANSITION_NAME:
toOpen
GUID:
T-1
TRANSITION_TARGET:
S-OPEN
----------
STATE_NAME:
Open
GUID:
S-OPEN
PARENT_NAME:
ROOT
STATE_ACTION_ENTRY:
KVT_ASSERT(door.angle() > 80);
OUT_TRANSITIONS:
T-2
----------
TRANSITION_NAME:
toEnd
GUID:
T-2
TRANSITION_TARGET:
S-END
----------
STATE_NAME:
End
GUID:
S-END
STATE_TYPE:
LocalTermination
PARENT_NAME:
ROOT
)";

// The walk starts at the chart's first element, here Off or Unlock, so the order of the blocks in
// the text matters. From Off, T-START's action holds no assertion, so the search passes through it
// to S-SLOW. S-SPARE is left out because S-IDLE, earlier in the model, holds the same assertion.
// Allowed elements are listed in the model's order.
TEST(Departure, ChartRuns) {
  const struct {
    const char* rule;
    const char* chart;
    TestCaseRun run;
    // An unreachable departure names the element the walk stood on before the refused assertion,
    // as the refusal itself leaves the walk without an element. With no termination nothing was
    // refused, so there is no "#" number and the unreported count is 0.
    const char* expected;
  } cases[] = {
      {"in a substate: its own assertion and its parent's transition",
       kMotorStatechart, {start(), code("KVT_ASSERT(motor.slow());"), code("KVT_ASSERT(cut());"), finish()},
       "unreachable #2: accepted #1: at S-SLOW allowed S-SLOW,T-OVER unreported 0"},
      {"on a transition: its target", kMotorStatechart,
       {start(), code("KVT_ASSERT(motor.slow());"), code("KVT_ASSERT(overload());"), code("KVT_ASSERT(idle());"),
        code("KVT_ASSERT(x);"), finish()},
       "unreachable #3: accepted #2: at T-OVER allowed S-PROT unreported 1"},
      {"from the start: the first of two alike assertions only", kMotorStatechart,
       {start(), code("KVT_ASSERT(cut());"), finish()},
       "unreachable #1: at S-OFF allowed S-SLOW,S-IDLE unreported 0"},
      {"no termination after the last assertion", kMotorStatechart,
       {start(), code("KVT_ASSERT(motor.slow());"), finish()},
       "no-termination accepted #1: at S-SLOW allowed S-SLOW,T-OVER unreported 0"},
      {"a flowchart: the next state's entry and the current one's", kDoorFlowchart,
       {start(), code("KVT_ASSERT(door.isUnlocked());"), code("KVT_ASSERT(door.isStuck());"), finish()},
       "unreachable #2: accepted #1: at S-UNLOCK allowed S-UNLOCK,S-OPEN unreported 0"},
      {"a flowchart walked to its termination has none", kDoorFlowchart,
       {start(), code("KVT_ASSERT(door.isUnlocked());"), code("KVT_ASSERT(door.angle() > 80);"), finish()},
       "none"},
      {"a run with an SD assertion against a chart has none", kDoorFlowchart,
       {start(), step("1"), finish()}, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const Verified verified(c.run, modelOf(c.chart));
    EXPECT_EQ(c.expected, describe(verified.verdict));
  }
}

TEST(Departure, KeepsTheActionAndTheRecordsItNames) {
  const TestCaseRun run{start(), code("KVT_ASSERT(motor.slow());"), code("KVT_ASSERT(cut());"), finish()};
  const Verified verifiedChart(run, modelOf(kMotorStatechart));
  const Verdict& chart = verifiedChart.verdict;
  // ASSERT instead of EXPECT, as the lines below dereference the departure and must not run
  // without one.
  ASSERT_TRUE(chart.departure);
  // Record indexes count from start() as 0: motor.slow() is record 1 and was accepted, cut() is
  // record 2 and was refused.
  EXPECT_EQ(2u, chart.departure->loggedRecord);
  EXPECT_EQ(1u, chart.departure->acceptedRecord);
  ASSERT_EQ(2u, chart.departure->allowedElements.size());
  EXPECT_EQ("KVT_ASSERT(motor.slow());", chart.departure->allowedElements[0].action);
  // The whole action is kept, not just its assertion, with its two lines joined without a break.
  // The transition comes second because its block follows that of S-SLOW in the chart.
  EXPECT_EQ("motor.inject(12);KVT_ASSERT(overload());", chart.departure->allowedElements[1].action);

  // Token 4 was last logged by the record of the second round.
  const TestCaseRun sdRun{start(), step("1"), step("2"), step("3"), step("4"), step("3"), step("4"),
                          step("9"), finish()};
  const Verified verifiedSD(sdRun, modelOf(kStartStop));
  const Verdict& sd = verifiedSD.verdict;
  ASSERT_TRUE(sd.departure);
  EXPECT_EQ(std::vector<std::string>({"3", "5", "6", "7"}), sd.departure->allowedTokens);
  // Runs parallel to allowedTokens. Token 3 was accepted by records 3 and 5, and the search goes
  // back from the newest match, so 5 is kept. Tokens 5, 6 and 7 were never accepted and stay 0,
  // which cannot be mistaken for a record because the walk never examines record 0.
  EXPECT_EQ(std::vector<std::size_t>({5, 0, 0, 0}), sd.departure->allowedRecords);
}

// A test context report takes on the verdict of a test case report, whose
// model is gone by then.
TEST(Departure, OutlivesTheModelItWasFoundIn) {
  const TestCaseRun run{start(), code("KVT_ASSERT(motor.slow());"), code("KVT_ASSERT(cut());"), finish()};
  // The inputs are a temporary here, destroyed with the model at the end of this statement. The
  // checks below can still read names only because the departure holds strings of its own and no
  // pointers or views into the chart; keep it so when adding fields.
  const Verdict verdict =
      verifyTestCase(TestCaseInputs{kEntry, ReportedRun(run), modelOf(kMotorStatechart), {}});
  ASSERT_TRUE(verdict.departure && verdict.departure->at);
  EXPECT_EQ("Slow", verdict.departure->at->name);
  // The flag tells a state from a transition: it is set when the element has a state name, as Slow
  // has and evOverload has not.
  EXPECT_TRUE(verdict.departure->at->state);
  ASSERT_EQ(2u, verdict.departure->allowedElements.size());
  EXPECT_EQ("evOverload", verdict.departure->allowedElements[1].element.name);
  EXPECT_FALSE(verdict.departure->allowedElements[1].element.state);
}

// The run used here has no SD assertion, so its test type is code in every row, yet the kind must
// still follow the description. A chart without its heading line gives None, even though it names
// a state.
TEST(Departure, TheModelKindComesFromTheModelFileAlone) {
  const struct {
    const char* description;
    ModelKind kind;
  } cases[] = {
      {"SD_TEST\n1\n", ModelKind::SD},
      {"FLOWCHART_TEST\n", ModelKind::Flowchart},
      {"STATECHART_TEST\n", ModelKind::Statechart},
      {"CODE_TEST\n", ModelKind::Code},
      {"STATE_NAME:\nA\n", ModelKind::None},
      {"STATECHART_TEST\nSTATE_NAME:\nA\nSTATE_TYPE:\nHistory\n", ModelKind::Unsupported},
      {"SD_TEST\nPAR_BEGIN(1)\n", ModelKind::Parallel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(c.kind, Verified({start(), finish()}, modelOf(c.description)).verdict.model);
    // Without recorded assertions the kind must come out the same, since it is derived from the
    // model's outcome and not from the walk.
    EXPECT_EQ(c.kind, verifyTestCase(TestCaseInputs{kEntry, ReportedRun(), modelOf(c.description), {}}).model);
  }
  // The outcome is set by hand, because modelOf always has a text to read and so cannot stand for
  // an absent file.
  TestModel missing;
  missing.outcome = DescriptionOutcome::DescriptionFileMissing;
  EXPECT_STREQ("none", modelKindText(Verified({start(), finish()}, std::move(missing)).verdict.model));
}

}  // namespace
}  // namespace quallo
