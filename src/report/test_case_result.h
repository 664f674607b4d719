#pragma once
// The result of one test case in a report: its TestCaseResult element with
// every reported assertion of its run and the verdict that verify/ decided.
//
//   TestCaseResult name fullname testType status verificationResult
//     ResultForSD                              (an SD test)
//       UsedSDs / UsedSD img                   (the expected-sequence picture, when there is one)
//       AssertionInfo sdiname msgid guid status usermsg inr onr dir filename fnr lnr [arbiterAssert]
//       SDSummaryInfo / SDResults / SDResult name sdname status coverage value max / SDs img
//     ResultForCode                            (a code test, or no recorded run)
//       AssertionInfo name status dir filename fnr lnr

#include <cstddef>
#include <string>
#include <string_view>

#include <libxml/tree.h>

#include "catalogue/catalogue.h"
#include "report/report_summary.h"
#include "verify/verdict.h"

namespace quallo {

// The report's words for a status: "UNDEFINED", "PASSED", "FAILED" or
// "ERROR" (also for NotTerminated, which the verification text tells).
const char* statusText(TestStatus status);

// Appends the TestCaseResult of the test case of `inputs`, with `verdict`, to
// `parent`, and sums it up as it goes (its page left empty). The source
// paths of the assertions come from `sources`. A run handed over to this
// report gives up each record once it is in the tree, so that the memory of
// the records goes on into the tree instead of growing the peak.
TestCaseSummary appendTestCaseResult(xmlNode* parent, TestCaseInputs& inputs,
                                     const Verdict& verdict, const SourceFileTable& sources);

// The pieces that an SD assertion's report text carries behind its message:
// "Msg - progress 2/5 - no:1,4 - GUID <36 characters>" or
// "Msg - [Arbiter ASSERT: internal]".

// The two numbers after "- no:", split at the first comma after it; both empty
// when the text has no "- no:".
void extractNumberPair(std::string_view text, std::string& first, std::string& second);
// "GUID " and the 36 characters after it (fewer where the text ends); empty
// when the text has none.
std::string extractGuid(std::string_view text);
// The text before the earliest marker that does not open it, less the one
// character before that marker.
std::string extractUserMessage(std::string_view text);
// "internal" or "external" after " - [Arbiter ASSERT: "; empty when the text
// carries no arbiter note.
std::string extractArbiterKind(std::string_view text);

}  // namespace quallo
