#pragma once
// The verdict rules: what a test case's run shows against its model. The
// driver gathers a test case's inputs (its catalogue entry, its run, its
// model), verifyTestCase() decides, and the report writes the Verdict out.
// Nothing here touches a file or an XML tree.
//
// The walk over a run: its first record is the start and is never reported;
// a last record that holds "Finished test case:" is its finish and is not
// reported either. Every other record whose statement is an assertion call
// is reported, in order, and checked against the model: the SD trace for an
// SD test (a run with an "ASSERT_SD" statement), the path along the chart for
// a flowchart or statechart test. The first assertion the model rejects is
// reported and ends the walk, its own status not counted. The verdict is
// PASSED once an assertion passed and FAILED once one failed, for good.
// Closing checks then settle it: an SD test whose progress did not reach
// 100 % while all passed did not terminate (unless the run ended on purpose,
// "NOFAIL_INTENDED_USER_EXIT"); a chart test needs a termination reachable
// from where the walk stopped; a run that ends without its finish did not
// terminate either.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"
#include "model/test_description.h"
#include "verify/departure.h"

namespace quallo {

// The pictures of a test case that lie in the output directory, by their
// paths relative to it ("spec_jpegs\tc1.jpg"); empty when there is none.
struct TestCasePictures {
  std::string expectedSequence;  // spec_jpegs: the sequence the SD expects
  std::string recordedSequence;  // result_jpegs: the sequence the run recorded
};

// Everything one test case's verdict and report depend on, gathered by the
// driver.
struct TestCaseInputs {
  const CatalogueEntry& entry;
  ReportedRun run;  // none when the log holds no run of the test case
  TestModel model;
  TestCasePictures pictures;
};

// A test case's verdict. NotTerminated is reported as "ERROR" beside the
// text that says so. A test context's status is Undefined, Passed or Failed.
enum class TestStatus { Undefined, Passed, Failed, Error, NotTerminated };

// How the run was reported: as an SD test, or as code.
enum class TestType { Code, SD };

// What the verification of the run against the model came to.
enum class VerificationOutcome {
  Successful,
  Failed,
  SwitchedOff,              // no test description file
  UnsupportedChartElement,  // the chart holds states the searches cannot follow
  CodeTest,                 // no verification for code tests
  ParallelOperator,         // the SD uses the parallel operator
  NotTerminated,
};

// Each record of the run as the report shows it.
enum class AssertionOutcome : std::uint8_t {
  NotReported,      // the start, the finish, no assertion call, or after the walk ended
  Passed,           // reported, and counted in the verdict
  Failed,           // reported, and counted in the verdict
  RejectedByModel,  // reported with its logged status, which the verdict did not count
};

// The SD test's summary: how far its progress came, from the last passing
// assertion before any failure that reported one ("- progress 3/4").
struct SDSummary {
  std::string sdiName;   // the last instance name an ASSERT_SD named
  TestStatus status = TestStatus::Undefined;  // the verdict before the check for a missing finish
  std::string value = "0";     // the progress numerator, as logged
  std::string max = "0";       // the progress denominator, as logged
  std::string coverage = "0";  // value / max in whole percent, rounded half up
};

struct Verdict {
  TestType testType = TestType::Code;
  TestStatus status = TestStatus::Undefined;
  VerificationOutcome verification = VerificationOutcome::Failed;
  // By record index; empty for a test case without a run.
  std::vector<AssertionOutcome> assertions;
  // Where the walk of the assertions ended: one past the last record it
  // looked at.
  std::size_t walkEnd = 0;
  std::optional<SDSummary> sd;  // SD tests with a run
  // Where the SD cursor stood at the end (SD tests), and the element the
  // chart walk stood on (flowchart and statechart tests; empty when none).
  std::size_t sdCursor = 0;
  std::string chartPosition;
  bool terminationReachable = false;  // chart tests whose walk kept to the chart
  // What the model file is, with or without a run.
  ModelKind model = ModelKind::None;
  // Where the run left its model: an SD test (a run with "ASSERT_SD" against
  // an SD model) or a chart test (a run without one against a flowchart or
  // statechart) whose verification failed or found the run unfinished. None
  // for a run that only lacks its finish, or that was checked against
  // nothing.
  std::optional<Departure> departure;
};

// Decides the verdict of one test case. Throws RunError where the SD
// matching meets an operator line without a label.
Verdict verifyTestCase(const TestCaseInputs& inputs);

// The status of a test context once `testCase` is added to what its test
// cases so far gave (`context`, Undefined before the first): Passed while
// every one passed, Failed once one did not.
TestStatus addToContextStatus(TestStatus context, TestStatus testCase);

// The progress figure "... - progress n/d ..." of a report text: the numerator,
// the denominator (up to a following " -") and the rounded percentage (half
// up). Each output keeps its value where the text does not supply it; the
// percentage also when the denominator is 0.
void extractProgress(std::string_view text, std::string& numerator, std::string& denominator,
                     std::string& percentage);

}  // namespace quallo
