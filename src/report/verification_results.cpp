/*
 * Judges one test case while its assertions are reported, with the working state in a
 * TestCaseVerification that the caller passes along. prepareVerification() starts it,
 * verifyAssertion() compares an assertion with the model, applyToVerdict() folds its status in,
 * and closeVerification() settles the outcome and writes it into the report tree. Two results are
 * kept apart: `verdict` tells how the assertions went, `state` how the run fitted the model. The
 * closing checks can turn the verdict into ERROR when the run did not fit.
 */
#include "report/verification_results.h"

#include <cstdint>

#include "catalogue/catalogue.h"
#include "chartverify/chart_paths.h"
#include "report/xml_writer.h"
#include "sdverify/sd_description.h"
#include "sdverify/sd_matching.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

// Closing check of a flowchart or statechart test: a termination must be
// reachable from where the walk stopped, unless the run ended on purpose.
void closeChartTest(TestCaseVerification& verification) {
  const bool flowchart = verification.outcome == DescriptionOutcome::FlowchartTest;
  if (!flowchart && verification.outcome != DescriptionOutcome::StatechartTest) return;
  // Only a walk that no assertion broke off is tested for a reachable termination. After a
  // rejection the state is VerificationError, and the error below replaces even a FAILED verdict.
  if (verification.state == VerificationState::NotVerified) {
    VisitedList visited;
    const ChartElement* termination =
        flowchart ? flowchartTerminationReachable(verification.currentChartElement, visited, verification.number)
                  : statechartTerminationReachable(verification.currentChartElement, visited,
                                                   verification.number);
    const bool reachable = termination != nullptr;
    if (reachable || verification.userExit) {
      verification.state = VerificationState::VerificationPassed;
      return;
    }
  }
  verification.verdict = "ERROR";
  verification.state = VerificationState::VerificationError;
}

// Closing check of an SD test, and its summary below ResultForSD.
void closeSDTest(TestCaseVerification& verification, xmlNode* resultForSD, const std::string& sdiName,
                 const std::string& resultPicture) {
  // These values stand when no progress message was kept, since extractProgress() then leaves its
  // outputs alone.
  std::string value = "0";
  std::string max = "0";
  std::string coverage = "0";
  extractProgress(verification.lastProgressMessage, value, max, coverage);
  if (verification.state == VerificationState::VerificationError) {
    verification.verdict = "ERROR";
  } else if (coverage != "100") {
    // A PASSED run that stopped short, say at 2/5 with coverage 40, has not terminated. With any
    // other verdict or a user exit the shortfall is accepted: the verdict stays and the state
    // counts as passed.
    if (verification.verdict == "PASSED" && !verification.userExit) {
      verification.verdict = "ERROR";
      verification.state = VerificationState::NotTerminated;
    } else {
      verification.state = VerificationState::VerificationPassed;
    }
  }

  xmlNode* results = appendElement(appendElement(resultForSD, "SDSummaryInfo"), "SDResults");
  xmlNode* result = appendElement(results, "SDResult");
  setAttribute(result, "name", sdiName);
  setAttribute(result, "sdname", sdName(verification.number));
  setAttribute(result, "status", verification.verdict);
  setAttribute(result, "coverage", coverage);
  setAttribute(result, "value", value);
  setAttribute(result, "max", max);
  if (!resultPicture.empty()) {
    setAttribute(appendElement(result, "SDs"), "img", resultPicture);
  }
}

const char* verificationText(const TestCaseVerification& verification, bool* notTerminated) {
  *notTerminated = verification.state == VerificationState::NotTerminated ||
                   (verification.endedWithoutFinish && !verification.userExit);
  // Decided before the outcome is looked at, so an early end shows for a code test too.
  if (*notTerminated) return "TestCase did not terminate as expected";
  switch (verification.outcome) {
    case DescriptionOutcome::DescriptionFileMissing: return "Result verification switched off";
    case DescriptionOutcome::UnsupportedChartElement:
      return "Statechart contains elements that are not supported for result verification";
    case DescriptionOutcome::CodeTest: return "No result verification for Code TestCases";
    case DescriptionOutcome::ParallelOperator:
      return "Result verification currently not supported for SDs with interaction operator parallel";
    default: break;
  }
  if (verification.state == VerificationState::VerificationPassed) return "Result verification successful";
  return "Result verification failed";
}

}  // namespace

void prepareVerification(TestCaseVerification& verification, int number, DescriptionOutcome outcome,
                         bool sdTest) {
  // verdict, endedWithoutFinish and userExit are not reset here, so each test case needs a fresh
  // object.
  verification.number = number;
  verification.outcome = outcome;
  verification.sdTest = sdTest;
  verification.lastProgressMessage.clear();
  verification.currentChartElement = firstChartElement(number);
  verification.sdCursor = 0;
  verification.state = VerificationState::NotVerified;
}

bool verifyAssertion(TestCaseVerification& verification, const std::string& statement,
                     std::string_view reportText) {
  if (!verification.sdTest) {
    if (verification.currentChartElement == nullptr) return true;
    const bool flowchart = verification.outcome == DescriptionOutcome::FlowchartTest;
    if (!flowchart && verification.outcome != DescriptionOutcome::StatechartTest) return true;
    verification.currentChartElement =
        flowchart ? nextFlowchartElement(statement, verification.currentChartElement, verification.number)
                  : nextStatechartElement(statement, verification.currentChartElement, verification.number);
    // Null means that the statement fits no step from here. Another call would then accept
    // anything, so the caller has to stop at false; the state keeps the error for the closing
    // check.
    if (verification.currentChartElement != nullptr) return true;
    verification.state = VerificationState::VerificationError;
    return false;
  }

  std::string token;
  std::string denominator;
  std::string percentage;
  // The numerator is the token to match: "2/5" gives "2". A text without a progress figure leaves
  // it empty and is accepted with the cursor unmoved.
  extractProgress(reportText, token, denominator, percentage);
  const SDDescription* description = findSDDescription(verification.number);
  if (description == nullptr || verification.outcome != DescriptionOutcome::SDTest || token.empty()) {
    return true;
  }
  if (!matchSDMessage(token, verification.sdCursor, verification.number)) {
    verification.state = VerificationState::VerificationError;
    return false;
  }
  if (verification.sdCursor == description->size()) {
    verification.state = VerificationState::VerificationPassed;
  }
  return true;
}

void applyToVerdict(TestCaseVerification& verification, std::string_view status,
                    std::string_view reportText) {
  // FAILED is never lifted by a later pass, and progress is no longer recorded after it. With 1/4
  // passed, 2/4 failed and 3/4 passed, the last message kept is 1/4 and the coverage 25.
  if (status != "PASSED") {
    verification.verdict = "FAILED";
  } else if (verification.verdict != "FAILED") {
    verification.verdict = "PASSED";
    if (contains(reportText, "- progress")) verification.lastProgressMessage = std::string(reportText);
  }
}

std::string closeVerification(TestCaseVerification& verification, xmlNode* testCaseResult,
                              xmlNode* resultForSD, bool hasRun, const std::string& sdiName,
                              const std::string& resultPicture) {
  if (hasRun) {
    if (verification.sdTest) {
      closeSDTest(verification, resultForSD, sdiName, resultPicture);
    } else {
      closeChartTest(verification);
    }
    // This comes after the SD summary is written, so SDResult keeps the verdict from before this
    // step.
    if (verification.endedWithoutFinish && !verification.userExit) verification.verdict = "ERROR";
  }
  setAttribute(testCaseResult, "status", verification.verdict);
  bool notTerminated = false;
  setAttribute(testCaseResult, "verificationResult", verificationText(verification, &notTerminated));
  // "NOT_TERMINATED" goes to the caller only; the status attribute holds the verdict itself.
  return notTerminated ? "NOT_TERMINATED" : verification.verdict;
}

void extractProgress(std::string_view text, std::string& numerator, std::string& denominator,
                     std::string& percentage) {
  constexpr std::string_view kMarker = " - progress ";
  std::string_view::size_type at = text.find(kMarker);
  if (at == std::string_view::npos) return;
  std::string_view figure = text.substr(at + kMarker.size());
  std::string_view::size_type slash = figure.find('/');
  if (slash == std::string_view::npos) return;
  numerator = std::string(figure.substr(0, slash));
  std::string_view below = figure.substr(slash + 1);
  // Without a following " -" the search gives npos and the rest of the text is the denominator.
  below = below.substr(0, below.find(" -"));
  denominator = std::string(below);

  // Computed in 64 bits: a hundred times a 32-bit count does not fit in 32.
  const std::int64_t n = readDecimal(numerator);
  const std::int64_t d = readDecimal(denominator);
  if (d == 0) return;
  std::int64_t quotient = (100 * n) / d;
  const std::int64_t remainder = 100 * n - quotient * d;
  // Both sides are scaled by 100 so that half of an odd denominator is not truncated. For 2/3 the
  // quotient is 66 with remainder 2, and 200 >= 150 rounds up to 67; for 1/3, 100 < 150 leaves 33.
  // An exact half such as 1/8 goes from 12 to 13.
  if (100 * remainder >= (100 * d) / 2) ++quotient;
  percentage = std::to_string(quotient);
}

}  // namespace quallo
