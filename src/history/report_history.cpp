#include "history/report_history.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <libxml/parser.h>

#include "platform/files.h"
#include "platform/system_info.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

bool named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The value of the attribute `name` of `element`, or nullptr when it has none.
const char* attribute(const xmlNode* element, const char* name) {
  for (const xmlAttr* at = element->properties; at != nullptr; at = at->next) {
    if (std::strcmp(reinterpret_cast<const char*>(at->name), name) == 0) {
      const xmlNode* text = at->children;
      if (text == nullptr) return "";
      // The parser makes one text node per value, the report writer too.
      return text->next == nullptr && text->content != nullptr
                 ? reinterpret_cast<const char*>(text->content)
                 : nullptr;
    }
  }
  return nullptr;
}

std::string attributeOr(const xmlNode* element, const char* name) {
  const char* value = attribute(element, name);
  return value != nullptr ? value : "";
}

bool sameValue(const char* value, const char* expected) {
  return value != nullptr && expected != nullptr && std::strcmp(value, expected) == 0;
}

const xmlNode* childNamed(const xmlNode* parent, const char* name) {
  for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (named(child, name)) return child;
  }
  return nullptr;
}

// Digits only, at most 18 of them (a count that fits any integer).
bool isCount(const char* value) {
  if (value == nullptr || *value == '\0') return false;
  std::size_t length = 0;
  for (const char* c = value; *c != '\0'; ++c, ++length) {
    if (*c < '0' || *c > '9' || length >= 18) return false;
  }
  return true;
}

// "YYYY-MM-DDThh:mm:ssZ", as utcTimeText() writes it; such texts order as
// their moments do.
bool isUtcTime(const char* value) {
  if (value == nullptr) return false;
  static const char kShape[] = "0000-00-00T00:00:00Z";
  for (std::size_t i = 0; i < sizeof kShape - 1; ++i) {
    const char c = value[i];
    if (kShape[i] == '0' ? (c < '0' || c > '9') : c != kShape[i]) return false;
  }
  return value[sizeof kShape - 1] == '\0';
}

bool isStatus(const char* value) {
  return sameValue(value, "PASSED") || sameValue(value, "FAILED") || sameValue(value, "ERROR") ||
         sameValue(value, "UNDEFINED");
}

bool isRestartReason(const char* value) {
  for (HistoryState state : {HistoryState::Unreadable, HistoryState::Foreign,
                             HistoryState::Newer, HistoryState::Inconsistent}) {
    if (sameValue(value, restartReason(state))) return true;
  }
  return false;
}

// Whitespace between elements; anything else between the runs is no history.
bool isBlank(const xmlNode* node) {
  if (node->type == XML_COMMENT_NODE) return true;
  if (node->type != XML_TEXT_NODE || node->content == nullptr) return false;
  for (const xmlChar* c = node->content; *c != 0; ++c) {
    if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return false;
  }
  return true;
}

bool isTestCase(const xmlNode* testCase) {
  const char* assertions = attribute(testCase, "assertions");
  const char* failed = attribute(testCase, "failed");
  if (attribute(testCase, "fullname") == nullptr || !isStatus(attribute(testCase, "status")) ||
      !isCount(assertions) || !isCount(failed) ||
      std::stoll(failed) > std::stoll(assertions)) {
    return false;
  }
  std::size_t firstFailures = 0;
  for (const xmlNode* child = testCase->children; child != nullptr; child = child->next) {
    if (isBlank(child)) continue;
    if (!named(child, "FirstFailure") || ++firstFailures > 1) return false;
    if (attribute(child, "file") == nullptr || attribute(child, "line") == nullptr ||
        attribute(child, "message") == nullptr) {
      return false;
    }
  }
  return true;
}

// The runs of a history: at most kHistoryRuns, in time order, each with its
// times and well-formed test cases.
bool hasConsistentRuns(const xmlNode* root) {
  std::size_t runs = 0;
  const char* previousTime = nullptr;
  for (const xmlNode* run = root->children; run != nullptr; run = run->next) {
    if (isBlank(run)) continue;
    if (!named(run, "Run") || ++runs > kHistoryRuns) return false;
    const char* time = attribute(run, "time");
    if (!isUtcTime(time) || attribute(run, "reportTime") == nullptr) return false;
    if (previousTime != nullptr && std::strcmp(time, previousTime) < 0) return false;
    previousTime = time;
    const char* restart = attribute(run, "restart");
    if (restart != nullptr && !isRestartReason(restart)) return false;
    for (const xmlNode* testCase = run->children; testCase != nullptr; testCase = testCase->next) {
      if (isBlank(testCase)) continue;
      if (!named(testCase, "TestCase") || !isTestCase(testCase)) return false;
    }
  }
  return true;
}

const xmlNode* reportHeader(const xmlNode* reportRoot) { return childNamed(reportRoot, "ResultHeader"); }

// The version of a history format that is a number: 1 is this one.
HistoryState formatState(const char* format) {
  if (sameValue(format, "1")) return HistoryState::Kept;
  if (!isCount(format) || format[0] == '0') return HistoryState::Foreign;
  return HistoryState::Newer;
}

xmlNode* newChild(xmlNode* parent, const char* name) {
  return xmlNewChild(parent, nullptr, xml(name), nullptr);
}

void setValue(xmlNode* element, const char* name, const std::string& value) {
  xmlSetProp(element, xml(name), xml(value.c_str()));
}

// What the page shows as an assertion's message: an SD assertion's user
// message, a code assertion's text.
std::string assertionMessage(const xmlNode* assertion, bool sd) {
  return attributeOr(assertion, sd ? "usermsg" : "name");
}

// The record of one test case of the report: its status, counts and first
// failing assertion, as the report holds them.
void addTestCase(xmlNode* run, const xmlNode* testCaseResult) {
  xmlNode* testCase = newChild(run, "TestCase");
  setValue(testCase, "fullname", attributeOr(testCaseResult, "fullname"));
  setValue(testCase, "status", attributeOr(testCaseResult, "status"));
  std::size_t assertions = 0;
  std::size_t failed = 0;
  const xmlNode* firstFailure = nullptr;
  bool firstFailureInSD = false;
  for (const xmlNode* part = testCaseResult->children; part != nullptr; part = part->next) {
    const bool sd = named(part, "ResultForSD");
    if (!sd && !named(part, "ResultForCode")) continue;
    for (const xmlNode* assertion = part->children; assertion != nullptr; assertion = assertion->next) {
      if (!named(assertion, "AssertionInfo")) continue;
      ++assertions;
      if (!sameValue(attribute(assertion, "status"), "FAILED")) continue;
      if (failed++ == 0) {
        firstFailure = assertion;
        firstFailureInSD = sd;
      }
    }
  }
  setValue(testCase, "assertions", std::to_string(assertions));
  setValue(testCase, "failed", std::to_string(failed));
  if (firstFailure != nullptr) {
    xmlNode* place = newChild(testCase, "FirstFailure");
    setValue(place, "file", attributeOr(firstFailure, "filename"));
    setValue(place, "line", attributeOr(firstFailure, "lnr"));
    setValue(place, "message", assertionMessage(firstFailure, firstFailureInSD));
  }
}

// The test case results of a report, in its order: below the test context
// result of a context report, or the one of a test case report.
void addTestCases(xmlNode* run, const xmlNode* reportRoot) {
  for (const xmlNode* child = reportRoot->children; child != nullptr; child = child->next) {
    if (named(child, "TestCaseResult")) addTestCase(run, child);
    if (!named(child, "TestContextResult")) continue;
    for (const xmlNode* testCase = child->children; testCase != nullptr; testCase = testCase->next) {
      if (named(testCase, "TestCaseResult")) addTestCase(run, testCase);
    }
  }
}

XmlDocument newHistory(const xmlNode* reportRoot) {
  XmlDocument document(xmlNewDoc(xml("1.0")));
  xmlNode* root = xmlNewDocNode(document.get(), nullptr, xml("ReportHistory"), nullptr);
  xmlDocSetRootElement(document.get(), root);
  setValue(root, "format", "1");
  setValue(root, "kind", attributeOr(reportRoot, "kind"));
  const xmlNode* header = reportHeader(reportRoot);
  setValue(root, "fullname", header != nullptr ? attributeOr(header, "fullname") : "");
  return document;
}

// The name in the same folder that a history set aside for `state` is kept
// under: "<name>.<reason>", then "<name>.<reason>.2" and so on while those
// are taken.
std::string keepAside(const std::string& path, HistoryState state) {
  const std::string kept = path + "." + restartReason(state);
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const std::string name = attempt == 1 ? kept : kept + "." + std::to_string(attempt);
    if (renameFileAside(path, name)) return name.substr(name.find_last_of("\\/") + 1);
    if (!fileExists(path)) break;  // gone meanwhile, or never there
  }
  return {};
}

}  // namespace

const char* restartReason(HistoryState state) {
  switch (state) {
    case HistoryState::Unreadable: return "unreadable";
    case HistoryState::Foreign: return "foreign";
    case HistoryState::Newer: return "newer";
    case HistoryState::Inconsistent: return "inconsistent";
    case HistoryState::Kept:
    case HistoryState::Missing: break;
  }
  return "";
}

HistoryReading readHistory(std::string_view bytes, const xmlNode* reportRoot) {
  HistoryReading reading;
  reading.state = HistoryState::Unreadable;
  if (bytes.empty()) return reading;
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    reading.state = HistoryState::Inconsistent;
    return reading;
  }
  // No network, no external entities or DTD, no messages: a history is data
  // this program wrote, and anything else is set aside unread.
  XmlDocument document(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                         XML_PARSE_NOBLANKS));
  if (document == nullptr) return reading;
  const xmlNode* root = xmlDocGetRootElement(document.get());
  reading.state = HistoryState::Foreign;
  if (root == nullptr || document->intSubset != nullptr || !named(root, "ReportHistory")) {
    return reading;
  }
  reading.state = formatState(attribute(root, "format"));
  if (reading.state != HistoryState::Kept) return reading;
  const xmlNode* header = reportHeader(reportRoot);
  if (header == nullptr || !sameValue(attribute(root, "kind"), attribute(reportRoot, "kind")) ||
      !sameValue(attribute(root, "fullname"), attribute(header, "fullname"))) {
    reading.state = HistoryState::Foreign;
    return reading;
  }
  if (!hasConsistentRuns(root)) {
    reading.state = HistoryState::Inconsistent;
    return reading;
  }
  reading.document = std::move(document);
  return reading;
}

std::string historyWithRun(HistoryReading earlier, const xmlNode* reportRoot,
                           const std::string& utcTime, const std::string& keptAs) {
  XmlDocument document = earlier.state == HistoryState::Kept && earlier.document != nullptr
                             ? std::move(earlier.document)
                             : newHistory(reportRoot);
  xmlNode* root = xmlDocGetRootElement(document.get());

  std::vector<xmlNode*> runs;
  for (xmlNode* child = root->children; child != nullptr; child = child->next) {
    if (named(child, "Run")) runs.push_back(child);
  }
  // A clock set back must not put the runs out of order, which would make
  // the history unreadable next time: the run takes the last run's time.
  std::string time = utcTime;
  if (!runs.empty()) {
    const std::string last = attributeOr(runs.back(), "time");
    if (time < last) time = last;
  }
  for (std::size_t i = 0; i + kHistoryRuns <= runs.size(); ++i) {
    xmlUnlinkNode(runs[i]);
    xmlFreeNode(runs[i]);
  }

  xmlNode* run = newChild(root, "Run");
  setValue(run, "time", time);
  const xmlNode* header = reportHeader(reportRoot);
  setValue(run, "reportTime", header != nullptr ? attributeOr(header, "time") : "");
  const std::string reason = restartReason(earlier.state);
  if (!reason.empty()) {
    setValue(run, "restart", reason);
    if (!keptAs.empty()) setValue(run, "keptAs", keptAs);
  }
  addTestCases(run, reportRoot);

  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(document.get(), &text, &size, "UTF-8", 1);
  if (text == nullptr) throw std::bad_alloc();
  std::string result(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
  xmlFree(text);
  return result;
}

std::string historyPath(const std::string& reportPath) {
  const std::string::size_type separator = reportPath.find_last_of("\\/");
  if (separator == std::string::npos) return "history\\" + reportPath;
  return reportPath.substr(0, separator + 1) + "history\\" + reportPath.substr(separator + 1);
}

bool recordReportRun(const std::string& reportPath, const xmlNode* reportRoot,
                     std::int64_t millis) noexcept {
  try {
    const std::string path = historyPath(reportPath);
    HistoryReading earlier;
    std::string bytes;
    if (readWholeFile(path, bytes)) earlier = readHistory(bytes, reportRoot);
    bytes = std::string();
    std::string keptAs;
    if (*restartReason(earlier.state) != '\0') keptAs = keepAside(path, earlier.state);
    const std::string text = historyWithRun(std::move(earlier), reportRoot, utcTimeText(millis), keptAs);
    // The page is rendered right after this; a history lost to a power cut
    // is set aside as unreadable by the next run, so the renaming alone
    // (which a killed run cannot tear) is enough, without a flush per file.
    if (replaceFileContents(path, text, false)) return true;
    makeDirectory(path.substr(0, path.find_last_of("\\/")));
    return replaceFileContents(path, text, false);
  } catch (...) {
    return false;
  }
}

}  // namespace quallo
