/*
 * Checks the verdict rules by handing verifyTestCase() runs and models built in memory, with no
 * log or description file on disk. Small builders make single records, modelOf() parses
 * description text, modelWith() sets an outcome directly, and verify() joins a run and a model
 * with the shared catalogue entry. One table covers the status, verification, test type and record
 * outcomes; the tests after it look at what the table leaves out, such as the SD summary, the
 * cursor, the chart position and the end of the walk. addToContextStatus() and extractProgress()
 * are tested on their own from plain values. The tests share constants only, so they can run in
 * any order.
 */
#include "verify/verdict.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/run_error.h"

namespace quallo {
namespace {

using Outcome = AssertionOutcome;
constexpr AssertionStatus kPass = AssertionStatus::Passed;
constexpr AssertionStatus kFail = AssertionStatus::Failed;

const CatalogueEntry kEntry{1, "Pkg::Ctx.tc1", "sdMain"};

// Written as an assertion call that passed, so only its place as the first record keeps it out of
// the report. Each run below needs it: without it the first real assertion would be taken for the
// start and go unreported.
AssertionRecord start() { return {R"(KVT_ASSERT_NAME("Starting test case: tc1");)", kPass, "1", "10", ""}; }
// Recognised by its text "Finished test case:", and only as the last record of a run.
AssertionRecord finish() { return {R"(KVT_ASSERT_NAME("Finished test case: tc1");)", kPass, "1", "90", ""}; }
// Unlike the finish, this is an assertion call without the finish text, so as the last record it
// is reported as Passed and still counts as the end of the run.
AssertionRecord userExit() { return {R"(KVT_ASSERT_NAME("NOFAIL_INTENDED_USER_EXIT");)", kPass, "1", "80", ""}; }
// Logged as passed on purpose: the record must stay NotReported because of its statement, whatever
// its status says.
AssertionRecord notAnAssertion() { return {"motor.stop();", kPass, "1", "70", ""}; }
// An SD assertion as the full form logs it: its progress figure in the message.
AssertionRecord sd(const std::string& progress, AssertionStatus status = kPass) {
  // The statement carries no progress figure, only the message does. The numerator is what has to
  // line up with the SD's lines: against "SD_TEST\n1\n2\n", "1/2" and then "2/2" are accepted
  // while "3/2" is rejected, although the tail " - no:1,2" is the same in each.
  return {R"(KVT_ASSERT_SD("itsMotor", "evStart", "Motor started");)", status, "1", "20",
          "Motor started - progress " + progress + " - no:1,2"};
}
// The message stays empty, so whatever the verification needs from such a record has to come from
// its statement.
AssertionRecord code(const std::string& statement, AssertionStatus status = kPass) {
  return {statement, status, "1", "30", ""};
}

// Goes through the real parser, so the first line of the text picks the kind of model and a change
// in readTestDescription() shows up in these tests too.
TestModel modelOf(const std::string& description) {
  std::istringstream in(description);
  return readTestDescription(in);
}
// For outcomes that need no description text, such as a missing file. Everything else in the model
// keeps its default, so an SDTest model made here has no SD lines to match.
TestModel modelWith(DescriptionOutcome outcome) {
  TestModel model;
  model.outcome = outcome;
  return model;
}

// A flowchart: Unlock (asserts the door is unlocked) -> Open (asserts the
// angle) -> End, a top-level termination; Stuck is reachable from nowhere.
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
----------
STATE_NAME:
Stuck
GUID:
S-STUCK
PARENT_NAME:
ROOT
STATE_ACTION_ENTRY:
KVT_ASSERT(door.isStuck());
)";
// These repeat the entry actions of the door flowchart, by which the chart walk finds the state a
// record belongs to. Change the chart text and these constants together.
const char* const kUnlocked = "KVT_ASSERT(door.isUnlocked());";
const char* const kOpened = "KVT_ASSERT(door.angle() > 80);";
const char* const kStuck = "KVT_ASSERT(door.isStuck());";
// A chart of Stuck alone: nothing leads on from it.
const char* const kStuckFlowchart =
    "FLOWCHART_TEST\nSTATE_NAME:\nStuck\nGUID:\nS-STUCK\nPARENT_NAME:\nROOT\n"
    "STATE_ACTION_ENTRY:\nKVT_ASSERT(door.isStuck());\n";
// A last statement that is no assertion call but ends the run on purpose.
const char* const kHaltForUserExit = "halt(); /* NOFAIL_INTENDED_USER_EXIT */";

Verdict verify(const TestCaseRun& run, TestModel model) {
  // TestCaseInputs keeps the entry by reference, which is why kEntry is a constant that outlives
  // the call. The empty braces stand for a test case without pictures.
  return verifyTestCase(TestCaseInputs{kEntry, ReportedRun(run), std::move(model), {}});
}

// Several rows differ in one detail to isolate a rule. The run sd("1/2") plus finish stops at 50 %
// and is NotTerminated; with the user exit in place of the finish the same progress is Passed.
TEST(VerifyTestCase, DecidesEachRuleOfTheVerdict) {
  const struct {
    const char* rule;
    // Progress figures count even where the SD itself is not checked. The parallel operator row
    // logs "1/1", so that 100 % keeps the check for an unfinished SD out of its result, while the
    // row with a code description logs "1/2" and comes out as NotTerminated.
    TestCaseRun run;
    // A function rather than a model, so that each model is built inside the loop, under the trace
    // that names its rule. The lambdas must capture nothing, or they would not convert to this
    // pointer.
    TestModel (*model)();
    // A rejected assertion gives Error, not Failed, even when its record was logged as failed: the
    // "3/2" row logs a failure that the verdict must not count.
    TestStatus status;
    // Independent of the status. A run whose "2/2" failed still followed its SD, so it is Failed
    // with a Successful verification; a description without a kind line gives the reverse, Passed
    // with a Failed verification.
    VerificationOutcome verification;
    // Follows from the run, not from the model: a run of only start and finish is Code even
    // against an SD model, and a run with an SD assertion is SD even against a code description.
    TestType type;
    // One entry for each record, the start and the finish included, so a row's list is as long as
    // its run. Records after a rejected one stay NotReported.
    std::vector<Outcome> assertions;
  } cases[] = {
      {"an SD traversed to its end passes", {start(), sd("1/2"), sd("2/2"), finish()},
       [] { return modelOf("SD_TEST\n1\n2\n"); }, TestStatus::Passed, VerificationOutcome::Successful,
       TestType::SD, {Outcome::NotReported, Outcome::Passed, Outcome::Passed, Outcome::NotReported}},
      {"an SD whose progress stops short did not terminate", {start(), sd("1/2"), finish()},
       [] { return modelOf("SD_TEST\n1\n2\n"); }, TestStatus::NotTerminated,
       VerificationOutcome::NotTerminated, TestType::SD,
       {Outcome::NotReported, Outcome::Passed, Outcome::NotReported}},
      {"a token the SD does not expect ends the walk", {start(), sd("1/2"), sd("3/2", kFail), sd("2/2"), finish()},
       [] { return modelOf("SD_TEST\n1\n2\n"); }, TestStatus::Error, VerificationOutcome::Failed, TestType::SD,
       {Outcome::NotReported, Outcome::Passed, Outcome::RejectedByModel, Outcome::NotReported,
        Outcome::NotReported}},
      {"a failing assertion after a passing SD fails", {start(), sd("1/2"), sd("2/2", kFail), finish()},
       [] { return modelOf("SD_TEST\n1\n2\n"); }, TestStatus::Failed, VerificationOutcome::Successful,
       TestType::SD, {Outcome::NotReported, Outcome::Passed, Outcome::Failed, Outcome::NotReported}},
      {"an SD test whose description is not an SD is not verified", {start(), sd("1/2"), finish()},
       [] { return modelWith(DescriptionOutcome::CodeTest); }, TestStatus::NotTerminated,
       VerificationOutcome::NotTerminated, TestType::SD,
       {Outcome::NotReported, Outcome::Passed, Outcome::NotReported}},
      {"a user exit ends an SD test short of its end", {start(), sd("1/2"), userExit()},
       [] { return modelOf("SD_TEST\n1\n2\n"); }, TestStatus::Passed, VerificationOutcome::Successful,
       TestType::SD, {Outcome::NotReported, Outcome::Passed, Outcome::Passed}},
      {"a run without its finish did not terminate", {start(), code("KVT_ASSERT(a);")},
       [] { return modelWith(DescriptionOutcome::CodeTest); }, TestStatus::NotTerminated,
       VerificationOutcome::NotTerminated, TestType::Code, {Outcome::NotReported, Outcome::Passed}},
      {"a user exit is a finish", {start(), code("KVT_ASSERT(a);"), userExit()},
       [] { return modelWith(DescriptionOutcome::CodeTest); }, TestStatus::Passed,
       VerificationOutcome::CodeTest, TestType::Code,
       {Outcome::NotReported, Outcome::Passed, Outcome::Passed}},
      {"a code test passes on its assertions", {start(), code("KVT_ASSERT(a);"), notAnAssertion(), finish()},
       [] { return modelWith(DescriptionOutcome::CodeTest); }, TestStatus::Passed,
       VerificationOutcome::CodeTest, TestType::Code,
       {Outcome::NotReported, Outcome::Passed, Outcome::NotReported, Outcome::NotReported}},
      {"a failing assertion fails for good", {start(), code("KVT_ASSERT(a);", kFail), code("KVT_ASSERT(b);"), finish()},
       [] { return modelWith(DescriptionOutcome::CodeTest); }, TestStatus::Failed,
       VerificationOutcome::CodeTest, TestType::Code,
       {Outcome::NotReported, Outcome::Failed, Outcome::Passed, Outcome::NotReported}},
      {"a test case with no assertion is undefined", {start(), finish()},
       [] { return modelOf("SD_TEST\n1\n"); }, TestStatus::Undefined, VerificationOutcome::Failed,
       TestType::Code, {Outcome::NotReported, Outcome::NotReported}},
      {"a missing description switches the verification off", {start(), code("KVT_ASSERT(a);"), finish()},
       [] { return modelWith(DescriptionOutcome::DescriptionFileMissing); }, TestStatus::Passed,
       VerificationOutcome::SwitchedOff, TestType::Code,
       {Outcome::NotReported, Outcome::Passed, Outcome::NotReported}},
      {"a description without a kind line fails the verification", {start(), code("KVT_ASSERT(a);"), finish()},
       [] { return modelOf("STATE_NAME:\nA\n"); }, TestStatus::Passed, VerificationOutcome::Failed,
       TestType::Code, {Outcome::NotReported, Outcome::Passed, Outcome::NotReported}},
      {"the parallel operator is not verified", {start(), sd("1/1"), finish()},
       [] { return modelOf("SD_TEST\nPAR_BEGIN(1)\n1\n"); }, TestStatus::Passed,
       VerificationOutcome::ParallelOperator, TestType::SD,
       {Outcome::NotReported, Outcome::Passed, Outcome::NotReported}},
      {"unsupported chart elements are not verified", {start(), code(kStuck), finish()},
       [] { return modelOf("STATECHART_TEST\nSTATE_NAME:\nA\nSTATE_TYPE:\nHistory\n"); }, TestStatus::Passed,
       VerificationOutcome::UnsupportedChartElement, TestType::Code,
       {Outcome::NotReported, Outcome::Passed, Outcome::NotReported}},
      {"a flowchart walked to a reachable termination passes", {start(), code(kUnlocked), code(kOpened), finish()},
       [] { return modelOf(kDoorFlowchart); }, TestStatus::Passed, VerificationOutcome::Successful,
       TestType::Code, {Outcome::NotReported, Outcome::Passed, Outcome::Passed, Outcome::NotReported}},
      {"a chart target out of reach ends the walk", {start(), code(kUnlocked), code(kStuck), code(kOpened), finish()},
       [] { return modelOf(kDoorFlowchart); }, TestStatus::Error, VerificationOutcome::Failed, TestType::Code,
       {Outcome::NotReported, Outcome::Passed, Outcome::RejectedByModel, Outcome::NotReported,
        Outcome::NotReported}},
      {"a chart walk that cannot reach a termination is an error", {start(), code(kStuck), finish()},
       [] { return modelOf(kStuckFlowchart); }, TestStatus::Error, VerificationOutcome::Failed, TestType::Code,
       {Outcome::NotReported, Outcome::Passed, Outcome::NotReported}},
      {"a user exit needs no reachable termination", {start(), code(kUnlocked), code(kHaltForUserExit)},
       [] { return modelOf(kDoorFlowchart); }, TestStatus::Passed, VerificationOutcome::Successful,
       TestType::Code, {Outcome::NotReported, Outcome::Passed, Outcome::NotReported}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const Verdict verdict = verify(c.run, c.model());
    // These expectations do not stop the test, so one wrong column hides neither the others nor
    // the rows that follow.
    EXPECT_EQ(c.status, verdict.status);
    EXPECT_EQ(c.verification, verdict.verification);
    EXPECT_EQ(c.type, verdict.testType);
    EXPECT_EQ(c.assertions, verdict.assertions);
  }
}

// With no record to show an SD assertion, even an SD model is reported as Code and gets no SD
// summary. The model still decides the verification: switched off or a code test where it says so,
// otherwise Failed.
TEST(VerifyTestCase, ATestCaseWithoutARunIsAnErrorReportedAsCode) {
  const struct {
    DescriptionOutcome outcome;
    VerificationOutcome verification;
  } cases[] = {
      {DescriptionOutcome::SDTest, VerificationOutcome::Failed},
      {DescriptionOutcome::DescriptionFileMissing, VerificationOutcome::SwitchedOff},
      {DescriptionOutcome::CodeTest, VerificationOutcome::CodeTest},
  };
  for (const auto& c : cases) {
    // The enumerator is a scoped enum without a conversion of its own, so its number serves as the
    // trace.
    SCOPED_TRACE(static_cast<int>(c.outcome));
    const Verdict verdict = verifyTestCase(TestCaseInputs{kEntry, ReportedRun(), modelWith(c.outcome), {}});
    EXPECT_EQ(TestStatus::Error, verdict.status);
    EXPECT_EQ(c.verification, verdict.verification);
    EXPECT_EQ(TestType::Code, verdict.testType);
    EXPECT_TRUE(verdict.assertions.empty());
    EXPECT_FALSE(verdict.sd);
  }
}

TEST(VerifyTestCase, SummarisesTheSDProgressOfTheLastPassingAssertion) {
  const Verdict shortOfEnd = verify({start(), sd("1/3"), sd("2/3"), finish()}, modelOf("SD_TEST\n1\n2\n3\n"));
  ASSERT_TRUE(shortOfEnd.sd);
  EXPECT_EQ("itsMotor", shortOfEnd.sd->sdiName);
  EXPECT_EQ("2", shortOfEnd.sd->value);
  EXPECT_EQ("3", shortOfEnd.sd->max);
  // 2/3 is 66.67 %, rounded to 67. Being short of 100 is what makes the summary's status an Error
  // below, though both assertions passed.
  EXPECT_EQ("67", shortOfEnd.sd->coverage);
  // The summary's status is the verdict before the check for a finish.
  EXPECT_EQ(TestStatus::Error, shortOfEnd.sd->status);
  // Two of the three SD lines were matched, which leaves the cursor before the third.
  EXPECT_EQ(2u, shortOfEnd.sdCursor);

  // A failed assertion's progress is not counted, nor any after it.
  const Verdict failed = verify({start(), sd("1/2"), sd("2/2", kFail), finish()}, modelOf("SD_TEST\n1\n2\n"));
  ASSERT_TRUE(failed.sd);
  // Taken from the passing "1/2"; counting the failed "2/2" would have given 100.
  EXPECT_EQ("50", failed.sd->coverage);
  EXPECT_EQ(TestStatus::Failed, failed.sd->status);
  EXPECT_EQ((std::vector<Outcome>{Outcome::NotReported, Outcome::Passed, Outcome::Failed,
                                  Outcome::NotReported}),
            failed.assertions);

  // Without a progress figure the summary stays at 0 of 0.
  const Verdict none = verify({start(), code(R"(KVT_ASSERT_SD("i", "m", "no figure");)"), finish()},
                              modelOf("SD_TEST\n1\n"));
  ASSERT_TRUE(none.sd);
  EXPECT_EQ("0", none.sd->value);
  EXPECT_EQ("0", none.sd->max);
  EXPECT_EQ("0", none.sd->coverage);
}

TEST(VerifyTestCase, AnAssertionTheModelRejectsIsReportedButNotCounted) {
  const Verdict verdict = verify({start(), code(kUnlocked), code(kStuck, kFail), finish()}, modelOf(kDoorFlowchart));
  EXPECT_EQ((std::vector<Outcome>{Outcome::NotReported, Outcome::Passed, Outcome::RejectedByModel,
                                  Outcome::NotReported}),
            verdict.assertions);
  // The rejected record has index 2, so the walk ends one past it, before the finish at index 3.
  EXPECT_EQ(3u, verdict.walkEnd);

  const Verdict walked = verify({start(), code(kUnlocked), code(kOpened), finish()}, modelOf(kDoorFlowchart));
  // The position is the state's GUID, not its name. From S-OPEN the transition T-2 leads to S-END,
  // a termination directly under ROOT, which makes the termination reachable.
  EXPECT_EQ("S-OPEN", walked.chartPosition);
  EXPECT_TRUE(walked.terminationReachable);
  EXPECT_EQ(3u, walked.walkEnd);  // the finish is not looked at
}

TEST(VerifyTestCase, AMessageTakenFromAnEarlierStatementStillCarriesTheProgress) {
  // The short form logs no message: the report text is the call's own, and a
  // statement that names none keeps the one before it, so its token comes
  // again.
  const Verdict verdict = verify({start(), code(R"(KVT_ASSERT_SD("i", "m", "go - progress 1/1");)"),
                                  code("KVT_ASSERT_SD"), finish()},
                                 modelOf("SD_TEST\n1\n1\n"));
  EXPECT_EQ(TestStatus::Passed, verdict.status);
  EXPECT_EQ(VerificationOutcome::Successful, verdict.verification);
  // Both SD lines expect the token 1. A cursor at 2 shows that the second record, which has no
  // text of its own, matched the second line with the message taken from the first.
  EXPECT_EQ(2u, verdict.sdCursor);
}

TEST(VerifyTestCase, AnSDOperatorWithoutALabelEndsTheRun) {
  // ALT_OPERAND_BEGIN stands here without a label in parentheses. The error leaves
  // verifyTestCase() as an exception and no Verdict comes back, so a caller has to catch it.
  EXPECT_THROW(verify({start(), sd("2/2"), finish()}, modelOf("SD_TEST\nALT_OPERAND_BEGIN\n1\n2\n")), RunError);
}

// An Undefined test case counts as not passed, so Passed followed by Undefined gives Failed. The
// row that starts with NotTerminated shows that a later pass does not mend the context.
TEST(AddToContextStatus, PassesWhileEveryTestCasePasses) {
  const struct {
    std::vector<TestStatus> testCases;
    TestStatus context;
  } cases[] = {
      {{}, TestStatus::Undefined},
      {{TestStatus::Passed}, TestStatus::Passed},
      {{TestStatus::Passed, TestStatus::Passed}, TestStatus::Passed},
      {{TestStatus::Passed, TestStatus::Undefined}, TestStatus::Failed},
      {{TestStatus::NotTerminated, TestStatus::Passed}, TestStatus::Failed},
      {{TestStatus::Error}, TestStatus::Failed},
  };
  for (const auto& c : cases) {
    TestStatus context = TestStatus::Undefined;
    // Feeds each result back in as the next context, starting from Undefined as the function
    // expects; the empty row therefore stays Undefined.
    for (TestStatus testCase : c.testCases) context = addToContextStatus(context, testCase);
    EXPECT_EQ(c.context, context);
  }
}

// 1/8 is 12.5 % and becomes 13, and 5/4 gives 125 because nothing caps the figure at 100. The row
// with 2147483647 on both sides guards the arithmetic: that number times 100 does not fit in 32
// bits. "x/y" shows a partial result, where both parts are copied but no percentage is written.
TEST(ExtractProgress, RoundsThePercentageHalfUp) {
  const struct {
    const char* text;
    const char* numerator;
    const char* denominator;
    const char* percentage;
  } cases[] = {
      {"m - progress 1/3", "1", "3", "33"},
      {"m - progress 2/3 - no:1,2", "2", "3", "67"},
      {"m - progress 1/8", "1", "8", "13"},
      {"m - progress 4/4", "4", "4", "100"},
      {"m - progress 0/7", "0", "7", "0"},
      {"m - progress 5/4", "5", "4", "125"},
      {"m - progress 2/0", "2", "0", "keep"},  // no percentage of nothing
      {"m - progress x/y", "x", "y", "keep"},
      {"m - progress 3", "keep", "keep", "keep"},
      {"m -progress 1/2", "keep", "keep", "keep"},
      {"m - progress 2147483647/2147483647", "2147483647", "2147483647", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A marker that no text in the table yields, so an output the function left alone can be told
    // from one it set, even from one set to "0".
    std::string numerator = "keep";
    std::string denominator = "keep";
    std::string percentage = "keep";
    extractProgress(c.text, numerator, denominator, percentage);
    EXPECT_EQ(c.numerator, numerator);
    EXPECT_EQ(c.denominator, denominator);
    EXPECT_EQ(c.percentage, percentage);
  }
}

}  // namespace
}  // namespace quallo
