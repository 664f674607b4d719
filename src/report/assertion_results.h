#pragma once
// The result of one test case in a report: its TestCaseResult element with
// every reported assertion of its run, the verification of the run against the
// test's model, and its verdict.
//
//   TestCaseResult name fullname testType status verificationResult
//     ResultForSD                              (an SD test)
//       UsedSDs / UsedSD img                   (the expected-sequence picture, when there is one)
//       AssertionInfo sdiname msgid guid status usermsg inr onr dir filename fnr lnr [arbiterAssert]
//       SDSummaryInfo / SDResults / SDResult name sdname status coverage value max / SDs img
//     ResultForCode                            (a code test, or no recorded run)
//       AssertionInfo name status dir filename fnr lnr

#include <string>
#include <string_view>

#include <libxml/tree.h>

namespace quallo {

// Whether the report being built is the last one of the report run that
// reads the test case's run. The last one takes the run out of the table and
// gives up each record as soon as it is reported, so that the memory of the
// records goes on into the report tree instead of growing the peak.
enum class RunUse { kShared, kLast };

// Appends the TestCaseResult of the test case `number` to `parent` and
// returns the test case's verdict: "UNDEFINED", "PASSED", "FAILED", "ERROR"
// or "NOT_TERMINATED" (a run that did not end as expected; its status
// attribute then says "ERROR"). Reads the test case's test description file
// from the output directory.
std::string buildTestCaseResult(xmlNode* parent, int number, RunUse use);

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
