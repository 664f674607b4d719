/*
 * Writes one test case's TestCaseResult element and sums it up in the same walk over the run's
 * records. The verdict is decided beforehand and only read here: its outcomes, looked up by record
 * index, say which records are reported. For those, the statement is parsed, the report text is
 * cut into its pieces, and both become attributes of an AssertionInfo. A record may lose its texts
 * once the walk has passed it, so DepartureRecords copies what the account of the departure needs,
 * and leftModelOf() reads those copies after the walk.
 */
#include "report/test_case_result.h"

#include <map>
#include <utility>

#include "execlog/assertion_macro.h"
#include "report/xml_writer.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

// Any status but Passed reads as FAILED, the same split by which appendTestCaseResult() counts
// failures.
const char* assertionStatusText(AssertionStatus status) {
  return statusText(status == AssertionStatus::Passed ? TestStatus::Passed : TestStatus::Failed);
}

const char* verificationText(VerificationOutcome outcome) {
  // Failed leaves the switch for the last return, so a value outside the listed ones reads as
  // failed too. With no default label, a compiler can warn when a new outcome is not handled.
  switch (outcome) {
    case VerificationOutcome::Successful: return "Result verification successful";
    case VerificationOutcome::Failed: break;
    case VerificationOutcome::SwitchedOff: return "Result verification switched off";
    case VerificationOutcome::UnsupportedChartElement:
      return "Statechart contains elements that are not supported for result verification";
    case VerificationOutcome::CodeTest: return "No result verification for Code TestCases";
    case VerificationOutcome::ParallelOperator:
      return "Result verification currently not supported for SDs with interaction operator "
             "parallel";
    case VerificationOutcome::NotTerminated: return "TestCase did not terminate as expected";
  }
  return "Result verification failed";
}

// The directory and file name of a source file, split at its last "/"; a
// path without one is both.
void splitSourcePath(const std::string& path, std::string& dir, std::string& filename) {
  // "C:/work/src/MotorTests.cpp" becomes "C:/work/src" and "MotorTests.cpp". A backslash does not
  // count as a separator. Both outputs are overwritten in either branch, which matters because the
  // caller reuses its strings from record to record; an empty path empties both.
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) {
    dir = filename = path;
  } else {
    dir = path.substr(0, slash);
    filename = path.substr(slash + 1);
  }
}

// A file number without an entry gives an empty path rather than an error: the assertion is still
// reported, with empty dir and filename but its fnr and lnr in place.
std::string sourceFilePath(const SourceFileTable& sources, int fileNumber) {
  auto entry = sources.find(fileNumber);
  return entry == sources.end() ? std::string() : entry->second;
}

// The whole report text becomes the name; unlike in an SD assertion, no markers are cut out of it.
void describeCodeAssertion(xmlNode* info, const AssertionRecord& record,
                           const std::string& reportText, const std::string& dir,
                           const std::string& filename) {
  setAttribute(info, "name", reportText);
  setAttribute(info, "status", assertionStatusText(record.status));
  setAttribute(info, "dir", dir);
  setAttribute(info, "filename", filename);
  setAttribute(info, "fnr", record.fileNumber);
  setAttribute(info, "lnr", record.lineNumber);
}

void describeSDAssertion(xmlNode* info, const AssertionRecord& record, const AssertionCall& call,
                         const std::string& reportText, const std::string& dir,
                         const std::string& filename) {
  std::string inr;
  std::string onr;
  extractNumberPair(reportText, inr, onr);
  setAttribute(info, "sdiname", call.sdiName);
  setAttribute(info, "msgid", call.msgId);
  setAttribute(info, "guid", extractGuid(reportText));
  setAttribute(info, "status", assertionStatusText(record.status));
  setAttribute(info, "usermsg", extractUserMessage(reportText));
  setAttribute(info, "inr", inr);
  setAttribute(info, "onr", onr);
  setAttribute(info, "dir", dir);
  setAttribute(info, "filename", filename);
  setAttribute(info, "fnr", record.fileNumber);
  setAttribute(info, "lnr", record.lineNumber);
  // Written only when the text has an arbiter note, so a reader can tell from the attribute's
  // presence whether there was one.
  std::string arbiterKind = extractArbiterKind(reportText);
  if (!arbiterKind.empty()) setAttribute(info, "arbiterAssert", arbiterKind);
}

void appendSDSummary(xmlNode* resultForSD, const SDSummary& summary, const std::string& sdName,
                     const std::string& recordedPicture) {
  xmlNode* results = appendElement(appendElement(resultForSD, "SDSummaryInfo"), "SDResults");
  xmlNode* result = appendElement(results, "SDResult");
  setAttribute(result, "name", summary.sdiName);
  setAttribute(result, "sdname", sdName);
  setAttribute(result, "status", statusText(summary.status));
  setAttribute(result, "coverage", summary.coverage);
  setAttribute(result, "value", summary.value);
  setAttribute(result, "max", summary.max);
  // The SDs element itself is left out when there is no recorded picture, whereas UsedSDs is
  // written even when it stays empty.
  if (!recordedPicture.empty()) setAttribute(appendElement(result, "SDs"), "img", recordedPicture);
}

// What the report shows of a record the history names where the run left
// its model.
struct RecordShown {
  std::string statement;
  std::string file;
  std::string line;
  std::string message;  // the SD assertion's usermsg, the code assertion's name
  std::string msgId;    // SD assertions
};

// The records of the run that the departure names, by record index.
class DepartureRecords {
 public:
  // Enters the named records with empty texts before the walk begins, so that wanted() can tell
  // the walk which ones to copy. Without a departure the map stays empty and no record is copied.
  explicit DepartureRecords(const Verdict& verdict) {
    if (!verdict.departure) return;
    const Departure& departure = *verdict.departure;
    for (std::size_t index : {departure.loggedRecord, departure.acceptedRecord}) add(index);
    for (std::size_t index : departure.allowedRecords) add(index);
  }

  bool wanted(std::size_t index) const { return shown_.count(index) != 0; }
  // To be called before the record is released, with texts already converted to the report's form.
  void keep(std::size_t index, RecordShown shown) { shown_[index] = std::move(shown); }
  const RecordShown* find(std::size_t index) const {
    auto at = shown_.find(index);
    // Index 0 means that the departure names no record. A named record that the walk did not
    // report is still found, but with empty texts.
    return index == 0 || at == shown_.end() ? nullptr : &at->second;
  }

 private:
  void add(std::size_t index) {
    // emplace() leaves an existing entry alone, so a record named twice, say as accepted and as
    // allowed, is held once.
    if (index != 0) shown_.emplace(index, RecordShown());
  }
  std::map<std::size_t, RecordShown> shown_;
};

ChartPlace chartPlace(const ChartSpot& element) {
  // The last member, the action, stays empty here; leftModelOf() fills it in for allowed elements.
  return {reportValue(element.guid), reportValue(element.name),
          element.state ? "state" : "transition", {}};
}

// Turns the departure into plain texts for the history. It needs the walk to be over, since the
// records' texts come from what the walk kept. Those are already converted, so reportValue() is
// applied here only to the departure's own values.
LeftModelSummary leftModelOf(const Departure& departure, const DepartureRecords& records) {
  LeftModelSummary left;
  left.reason = departureReasonText(departure.reason);
  // Assertions are numbered from 1; 0 means none and leaves the text empty instead of showing "0".
  if (departure.assertion != 0) left.assertion = std::to_string(departure.assertion);
  left.unreported = departure.unreported;
  if (const RecordShown* logged = records.find(departure.loggedRecord)) {
    left.logged = LoggedAssertion{reportValue(departure.loggedToken), logged->statement,
                                  logged->file, logged->line, logged->message};
  }
  if (departure.accepted != 0) {
    AcceptedAssertion& accepted = left.accepted.emplace();
    accepted.assertion = std::to_string(departure.accepted);
    accepted.token = reportValue(departure.acceptedToken);
    const RecordShown* shown = records.find(departure.acceptedRecord);
    // An accepted SD assertion is known by its token. The statement is filled in only where there
    // is no token, as in chart tests.
    if (departure.acceptedToken.empty() && shown != nullptr) accepted.statement = shown->statement;
  }
  for (const SDFragment& fragment : departure.within) {
    left.within.push_back({fragment.kind, reportValue(fragment.label),
                           fragment.round == 0 ? std::string() : std::to_string(fragment.round)});
  }
  if (departure.at) left.at = chartPlace(*departure.at);
  // allowedTokens and allowedRecords run in parallel, so entry k of both speaks of the same token
  // and the second list must be at least as long as the first.
  for (std::size_t k = 0; k < departure.allowedTokens.size(); ++k) {
    AllowedNext& next = left.allowed.emplace_back();
    next.token = reportValue(departure.allowedTokens[k]);
    // A token that this run did not log has record index 0, and its message ID and message stay
    // empty.
    if (const RecordShown* shown = records.find(departure.allowedRecords[k])) {
      next.msgId = shown->msgId;
      next.message = shown->message;
    }
  }
  for (const AllowedElement& allowed : departure.allowedElements) {
    AllowedNext& next = left.allowed.emplace_back();
    next.place = chartPlace(allowed.element);
    next.place.action = reportValue(allowed.action);
  }
  left.outerFragments = departure.outerFragments;
  left.more = departure.moreAllowed;
  return left;
}

}  // namespace

const char* statusText(TestStatus status) {
  // Undefined falls to the last return together with any value outside the enumeration.
  switch (status) {
    case TestStatus::Undefined: break;
    case TestStatus::Passed: return "PASSED";
    case TestStatus::Failed: return "FAILED";
    case TestStatus::Error:
    case TestStatus::NotTerminated: return "ERROR";
  }
  return "UNDEFINED";
}

// The verdict must have been made from these same inputs, because walkEnd and the outcomes are
// applied to the run's records by index. With a verdict from another run the walk could read past
// the end of the records or report the wrong ones.
TestCaseSummary appendTestCaseResult(xmlNode* parent, TestCaseInputs& inputs,
                                     const Verdict& verdict, const SourceFileTable& sources) {
  const std::string& fullName = inputs.entry.fullName;
  xmlNode* testCaseResult = appendElement(parent, "TestCaseResult");
  TestCaseSummary summary;
  summary.fullName = reportValue(fullName);
  setAttribute(testCaseResult, "name", namePart(fullName));
  setAttribute(testCaseResult, "fullname", fullName);

  // The layout follows the verdict's test type, not the model kind, so a chart test is laid out as
  // a code test.
  const bool sdTest = verdict.testType == TestType::SD;
  xmlNode* reporting = nullptr;
  xmlNode* resultForSD = nullptr;
  if (sdTest) {
    setAttribute(testCaseResult, "testType", "tt_SD");
    reporting = resultForSD = appendElement(testCaseResult, "ResultForSD");
    xmlNode* usedSDs = appendElement(resultForSD, "UsedSDs");
    if (!inputs.pictures.expectedSequence.empty()) {
      setAttribute(appendElement(usedSDs, "UsedSD"), "img", inputs.pictures.expectedSequence);
    }
  } else {
    setAttribute(testCaseResult, "testType", "tt_Code");
    reporting = appendElement(testCaseResult, "ResultForCode");
  }

  summary.model = modelKindText(verdict.model);
  // Must exist before the walk, which asks it record by record what to copy.
  DepartureRecords departureRecords(verdict);
  if (inputs.run.exists()) {
    const TestCaseRun& run = inputs.run.records();
    // The parsed fields outlive each record, as in the verification.
    AssertionCall call;
    std::string dir;
    std::string filename;
    // Starts behind the record that opens the run. Index 0 is therefore never reported, which
    // leaves it free to mean "no record" in the departure.
    for (std::size_t index = 1; index < verdict.walkEnd; ++index) {
      if (verdict.assertions[index] != AssertionOutcome::NotReported) {
        const AssertionRecord& record = run[index];
        parseAssertionCall(record.statement, call);
        xmlNode* info = appendElement(reporting, "AssertionInfo");
        // The text may belong to the record or to the parsed call, so all use of it has to come
        // before the release below.
        const std::string& text = reportText(record, call);
        splitSourcePath(sourceFilePath(sources, readDecimal(record.fileNumber)), dir, filename);
        if (sdTest) {
          describeSDAssertion(info, record, call, text, dir, filename);
        } else {
          describeCodeAssertion(info, record, text, dir, filename);
        }
        if (departureRecords.wanted(index)) {
          departureRecords.keep(index, {reportValue(record.statement), reportValue(filename),
                                        reportValue(record.lineNumber),
                                        reportValue(sdTest ? extractUserMessage(text) : text),
                                        sdTest ? reportValue(call.msgId) : std::string()});
        }
        ++summary.assertions;
        // The count goes up only for a failure, and the comparison sees its old value. With
        // Passed, Failed, Failed it goes 0, 1, 2, and only the step from 0 to 1 stores the failure
        // site.
        if (record.status != AssertionStatus::Passed && summary.failed++ == 0) {
          summary.firstFailure = FailureSite{reportValue(filename), reportValue(record.lineNumber),
                                             reportValue(sdTest ? extractUserMessage(text) : text)};
        }
      }
      // Stands outside the condition so that records which are not reported are given up as well.
      // Nothing may read this record's texts after this point.
      inputs.run.release(index);
    }
    // Comes after the walk so that SDSummaryInfo follows the AssertionInfo elements.
    if (sdTest && verdict.sd) {
      appendSDSummary(resultForSD, *verdict.sd, inputs.entry.sdName,
                      inputs.pictures.recordedSequence);
    }
  }

  if (verdict.departure) summary.leftModel = leftModelOf(*verdict.departure, departureRecords);
  summary.status = statusText(verdict.status);
  setAttribute(testCaseResult, "status", summary.status);
  setAttribute(testCaseResult, "verificationResult", verificationText(verdict.verification));
  return summary;
}

void extractNumberPair(std::string_view text, std::string& first, std::string& second) {
  constexpr std::string_view kMarker = "- no:";
  std::string_view::size_type at = text.find(kMarker);
  if (at == std::string_view::npos) {
    first.clear();
    second.clear();
    return;
  }
  // The search begins at the marker, so a comma in the message does no harm: "Fast, hot - no:1,2"
  // gives "1" and "2".
  std::string_view::size_type comma = text.find(',', at);
  if (comma == std::string_view::npos) {
    // No comma: the whole rest is the first number, and the second is read
    // from the text's start.
    first = std::string(text.substr(at + kMarker.size()));
    second = std::string(text);
    return;
  }
  first = std::string(text.substr(at + kMarker.size(), comma - at - kMarker.size()));
  // The second piece runs to the end of the text, including any marker that follows: "no:1,4 -
  // GUID x" gives "4 - GUID x".
  second = std::string(text.substr(comma + 1));
}

std::string extractGuid(std::string_view text) {
  std::string_view::size_type at = text.find("GUID ");
  // 41 is the 5 characters of "GUID " plus the 36 behind it. substr() stops at the end of a
  // shorter text, so "A - GUID short" gives "GUID short".
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at, 41));
}

std::string extractUserMessage(std::string_view text) {
  std::string_view message = text;
  // Each marker is looked up in the full text, not in the part already cut, so the order of this
  // list does not matter and the shortest cut wins. In "Msg1 - progress 2/5 - no:1,4" the markers
  // are at 5 and 20: the first cuts to 4 characters, "Msg1", and the second would cut at 19 and
  // changes nothing.
  for (std::string_view marker : {"- progress", "- no:", "- [Arbiter ASSERT:", "- GUID"}) {
    std::string_view::size_type at = text.find(marker);
    // A marker at 0 has no character before it, and at - 1 would wrap around to a huge value.
    if (at != std::string_view::npos && at > 0 && message.size() > at - 1) {
      message = message.substr(0, at - 1);
    }
  }
  return std::string(message);
}

std::string extractArbiterKind(std::string_view text) {
  constexpr std::string_view kMarker = " - [Arbiter ASSERT: ";
  std::string_view::size_type at = text.find(kMarker);
  if (at == std::string_view::npos) return {};
  // Any note that does not begin with "internal" counts as external, "other" included.
  return startsWith(text.substr(at + kMarker.size()), "internal") ? "internal" : "external";
}

}  // namespace quallo
