#pragma once
// What judges a test case's run while its report is built: each reported
// assertion checked against the test's model (the SD trace, or the path along
// the flowchart or statechart), the verdict kept up to date, and the closing
// checks that settle status, verificationResult and the SD summary.

#include <cstddef>
#include <string>
#include <string_view>

#include <libxml/tree.h>

#include "chartverify/description_file.h"

namespace quallo {

enum class VerificationState { NotVerified = 0, VerificationPassed = 1, NotTerminated = 2, VerificationError = -1 };

// The working state of one test case's verification, from the first reported
// assertion to the closing steps.
struct TestCaseVerification {
  int number = 0;
  DescriptionOutcome outcome = DescriptionOutcome::NoTestKind;
  bool sdTest = false;
  std::string verdict = "UNDEFINED";
  VerificationState state = VerificationState::NotVerified;
  std::size_t sdCursor = 0;
  const ChartElement* currentChartElement = nullptr;
  std::string lastProgressMessage;
  bool endedWithoutFinish = false;
  bool userExit = false;
};

// Sets up the verification of the test case `number`, whose test description
// gave `outcome`.
void prepareVerification(TestCaseVerification& verification, int number, DescriptionOutcome outcome,
                         bool sdTest);

// Checks one reported assertion against the model. False when the model
// rejects it: the walk over the run ends there.
bool verifyAssertion(TestCaseVerification& verification, const std::string& statement,
                     std::string_view reportText);

// Applies one reported assertion's status to the verdict.
void applyToVerdict(TestCaseVerification& verification, std::string_view status,
                    std::string_view reportText);

// The closing checks. `resultForSD` is the ResultForSD element of an SD test
// (nullptr otherwise), which receives the SD summary; `hasRun` is false for a
// test case without a recorded run, which skips the model checks;
// `resultPicture` is the recorded-sequence picture's path relative to the output
// directory, or empty when there is no such picture. Sets status
// and verificationResult on `testCaseResult` and returns the verdict.
std::string closeVerification(TestCaseVerification& verification, xmlNode* testCaseResult,
                              xmlNode* resultForSD, bool hasRun, const std::string& sdiName,
                              const std::string& resultPicture);

// The progress figure "... - progress n/d ..." of a report text: the numerator,
// the denominator (up to a following " -") and the rounded percentage (half
// up). Each output keeps its value where the text does not supply it; the
// percentage also when the denominator is 0.
void extractProgress(std::string_view text, std::string& numerator, std::string& denominator,
                     std::string& percentage);

}  // namespace quallo
