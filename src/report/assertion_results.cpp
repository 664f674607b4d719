#include "report/assertion_results.h"

#include <fstream>

#include "catalogue/catalogue.h"
#include "chartverify/description_file.h"
#include "execlog/assertion_macro.h"
#include "execlog/run_table.h"
#include "platform/files.h"
#include "report/verification_results.h"
#include "report/xml_writer.h"
#include "sdverify/sd_description.h"
#include "util/run_settings.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kSDMacro = "ASSERT_SD";
constexpr std::string_view kFinishMarker = "Finished test case:";
constexpr std::string_view kUserExitMarker = "NOFAIL_INTENDED_USER_EXIT";

bool canOpen(const std::string& path) {
  std::ifstream file;
  return openInputFile(path, file);
}

// A picture of the test case, as the report names it (relative to the output
// directory) and as the file to look for.
struct Picture {
  std::string relativePath;
  std::string file;
};

Picture picture(const char* folder, const std::string& fullName) {
  Picture result;
  result.relativePath = normalizePath(std::string(folder) + "\\" + lastNameComponent(fullName) + ".jpg");
  result.file = normalizePath(runSettings().outDirectory.value_or("")) + "\\" + result.relativePath;
  return result;
}

// The directory and file name of a source file, split at its last "/"; a
// path without one is both.
void splitSourcePath(const std::string& path, std::string& dir, std::string& filename) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) {
    dir = filename = path;
  } else {
    dir = path.substr(0, slash);
    filename = path.substr(slash + 1);
  }
}

void describeCodeAssertion(xmlNode* info, const AssertionRecord& record, const std::string& reportText,
                           const std::string& dir, const std::string& filename) {
  setAttribute(info, "name", reportText);
  setAttribute(info, "status", record.status);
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
  setAttribute(info, "status", record.status);
  setAttribute(info, "usermsg", extractUserMessage(reportText));
  setAttribute(info, "inr", inr);
  setAttribute(info, "onr", onr);
  setAttribute(info, "dir", dir);
  setAttribute(info, "filename", filename);
  setAttribute(info, "fnr", record.fileNumber);
  setAttribute(info, "lnr", record.lineNumber);
  std::string arbiterKind = extractArbiterKind(reportText);
  if (!arbiterKind.empty()) setAttribute(info, "arbiterAssert", arbiterKind);
}

// The model read for one report is read again for the next: once the test
// case result is built, nothing needs it, and a test context of thousands of
// test cases does not keep the models of all of them.
struct ModelRelease {
  int number;
  ~ModelRelease() {
    releaseSDDescription(number);
    releaseChartElementList(number);
  }
};

}  // namespace

std::string buildTestCaseResult(xmlNode* parent, int number, RunUse use) {
  const std::string fullName = testCaseName(number);
  xmlNode* testCaseResult = appendElement(parent, "TestCaseResult");
  setAttribute(testCaseResult, "name", namePart(fullName));
  setAttribute(testCaseResult, "fullname", fullName);

  const DescriptionOutcome outcome = readTestDescription(number);
  const ModelRelease modelRelease{number};
  TestCaseVerification verification;
  bool taken = false;
  TestCaseRun ownRun = use == RunUse::kLast ? takeTestRun(number, taken) : TestCaseRun();
  const TestCaseRun* run = taken ? &ownRun : findTestRun(number);
  if (run == nullptr) {
    setAttribute(testCaseResult, "testType", "tt_Code");
    appendElement(testCaseResult, "ResultForCode");
    verification.outcome = outcome;
    verification.verdict = "ERROR";
    return closeVerification(verification, testCaseResult, nullptr, false, "", "");
  }

  bool sdTest = false;
  for (const AssertionRecord& record : *run) {
    if (contains(record.statement, kSDMacro)) {
      sdTest = true;
      break;
    }
  }
  const Picture specPicture = picture("spec_jpegs", fullName);
  const Picture resultPicture = picture("result_jpegs", fullName);

  xmlNode* reporting = nullptr;
  xmlNode* resultForSD = nullptr;
  if (sdTest) {
    setAttribute(testCaseResult, "testType", "tt_SD");
    reporting = resultForSD = appendElement(testCaseResult, "ResultForSD");
    xmlNode* usedSDs = appendElement(resultForSD, "UsedSDs");
    if (canOpen(specPicture.file)) {
      setAttribute(appendElement(usedSDs, "UsedSD"), "img", specPicture.relativePath);
    }
  } else {
    setAttribute(testCaseResult, "testType", "tt_Code");
    reporting = appendElement(testCaseResult, "ResultForCode");
  }

  prepareVerification(verification, number, outcome, sdTest);

  // The parsed fields outlive each record: a statement that does not supply
  // one of them reports what the last statement that did left there.
  AssertionCall call;
  std::string dir;
  std::string filename;
  // The first record is the run's start and is never reported.
  for (std::size_t index = 1; index < run->size(); ++index) {
    // A run of our own gives each record up at the end of its turn.
    const AssertionRecord consumed = taken ? std::move(ownRun[index]) : AssertionRecord();
    const AssertionRecord& record = taken ? consumed : (*run)[index];
    if (index + 1 == run->size()) {
      if (contains(record.statement, kFinishMarker)) break;
      if (contains(record.statement, kUserExitMarker)) verification.userExit = true;
      verification.endedWithoutFinish = true;
    }
    if (!parseAssertionCall(record.statement, call)) continue;

    xmlNode* info = appendElement(reporting, "AssertionInfo");
    const std::string& reportText = record.message.empty() ? call.callMessage : record.message;
    splitSourcePath(sourceFilePath(readDecimal(record.fileNumber)), dir, filename);
    if (sdTest) {
      describeSDAssertion(info, record, call, reportText, dir, filename);
    } else {
      describeCodeAssertion(info, record, reportText, dir, filename);
    }

    if (!verifyAssertion(verification, record.statement, reportText)) break;
    applyToVerdict(verification, record.status, reportText);
  }

  return closeVerification(verification, testCaseResult, resultForSD, true, call.sdiName,
                           canOpen(resultPicture.file) ? resultPicture.relativePath : "");
}

void extractNumberPair(std::string_view text, std::string& first, std::string& second) {
  constexpr std::string_view kMarker = "- no:";
  std::string_view::size_type at = text.find(kMarker);
  if (at == std::string_view::npos) {
    first.clear();
    second.clear();
    return;
  }
  std::string_view::size_type comma = text.find(',', at);
  if (comma == std::string_view::npos) {
    // No comma: the whole rest is the first number, and the second is read
    // from the text's start.
    first = std::string(text.substr(at + kMarker.size()));
    second = std::string(text);
    return;
  }
  first = std::string(text.substr(at + kMarker.size(), comma - at - kMarker.size()));
  second = std::string(text.substr(comma + 1));
}

std::string extractGuid(std::string_view text) {
  std::string_view::size_type at = text.find("GUID ");
  return at == std::string_view::npos ? std::string() : std::string(text.substr(at, 41));
}

std::string extractUserMessage(std::string_view text) {
  std::string_view message = text;
  for (std::string_view marker : {"- progress", "- no:", "- [Arbiter ASSERT:", "- GUID"}) {
    std::string_view::size_type at = text.find(marker);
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
  return startsWith(text.substr(at + kMarker.size()), "internal") ? "internal" : "external";
}

}  // namespace quallo
