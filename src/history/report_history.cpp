#include "history/report_history.h"

#include <libxml/parser.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/system_info.h"

namespace quallo {

namespace {

bool named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The value of the attribute `name` of `element`, or nullptr when it has none.
const char* attribute(const xmlNode* element, const char* name) {
  for (const xmlAttr* at = element->properties; at != nullptr; at = at->next) {
    if (std::strcmp(reinterpret_cast<const char*>(at->name), name) == 0) {
      const xmlNode* text = at->children;
      if (text == nullptr) return "";
      // The report writer makes one text node per value.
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

const xmlNode* childNamed(const xmlNode* parent, const char* name) {
  for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (named(child, name)) return child;
  }
  return nullptr;
}

const xmlNode* reportHeader(const xmlNode* reportRoot) {
  return childNamed(reportRoot, "ResultHeader");
}

bool isRestartReason(std::string_view value) {
  for (HistoryState state : {HistoryState::Unreadable, HistoryState::Foreign, HistoryState::Newer,
                             HistoryState::Inconsistent}) {
    if (value == restartReason(state)) return true;
  }
  return false;
}

bool isStatus(std::string_view value) {
  return value == "PASSED" || value == "FAILED" || value == "ERROR" || value == "UNDEFINED";
}

// Digits only, at most 18 of them (a count that fits any integer).
bool isCount(std::string_view value) {
  return !value.empty() && value.size() <= 18 &&
         std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYY-MM-DDThh:mm:ssZ", as utcTimeText() writes it; such texts order as
// their moments do.
bool isUtcTime(std::string_view value) {
  static constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
  if (value.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const char c = value[i];
    if (kShape[i] == '0' ? (c < '0' || c > '9') : c != kShape[i]) return false;
  }
  return true;
}

// The reading of a history, fed by the parser element by element: it keeps
// the values it needs and gives the history up at the first thing that
// does not belong in one.
struct HistoryParse {
  xmlParserCtxt* parser = nullptr;
  std::string_view kind;      // of the report
  std::string_view fullName;  // of the report
  HistoryState state = HistoryState::Kept;
  std::vector<HistoryRun> runs;
  int depth = 0;  // 1 in the root, 2 in a run, 3 in a test case
  bool sawRoot = false;
  bool rejected = false;
  bool sawDocumentType = false;

  // The history cannot be taken on, for `why`: what follows is only read
  // to the end, since a file that is no XML at all (cut short, say, where
  // the parser still hands over the start tag it was reading) counts as
  // unreadable whatever came before.
  void reject(HistoryState why) {
    if (rejected) return;
    rejected = true;
    state = why;
  }
};

// The attributes of a start tag, as the parser hands them: five pointers
// each (name, prefix, namespace, value, end of value).
struct Attributes {
  int count;
  const xmlChar** at;

  // The value of `name`; false when the tag has no such attribute.
  bool get(const char* name, std::string_view& value) const {
    for (int i = 0; i < count; ++i) {
      const xmlChar** attribute = at + 5 * i;
      if (std::strcmp(reinterpret_cast<const char*>(attribute[0]), name) == 0) {
        value = std::string_view(reinterpret_cast<const char*>(attribute[3]),
                                 static_cast<std::size_t>(attribute[4] - attribute[3]));
        return true;
      }
    }
    return false;
  }
};

// The version of a history format that is a number: 1 is this one.
HistoryState formatState(bool present, std::string_view format) {
  if (present && format == "1") return HistoryState::Kept;
  if (!present || !isCount(format) || format[0] == '0') return HistoryState::Foreign;
  return HistoryState::Newer;
}

void startRoot(HistoryParse& parse, const Attributes& attributes) {
  std::string_view format;
  const HistoryState byFormat = formatState(attributes.get("format", format), format);
  if (byFormat != HistoryState::Kept) return parse.reject(byFormat);
  std::string_view kind;
  std::string_view fullName;
  if (!attributes.get("kind", kind) || kind != parse.kind ||
      !attributes.get("fullname", fullName) || fullName != parse.fullName) {
    parse.reject(HistoryState::Foreign);
  }
}

void startRun(HistoryParse& parse, const Attributes& attributes) {
  std::string_view time;
  std::string_view reportTime;
  if (parse.runs.size() >= kHistoryRuns || !attributes.get("time", time) || !isUtcTime(time) ||
      !attributes.get("reportTime", reportTime) ||
      (!parse.runs.empty() && time < parse.runs.back().time)) {
    return parse.reject(HistoryState::Inconsistent);
  }
  HistoryRun& run = parse.runs.emplace_back();
  run.time = time;
  run.reportTime = reportTime;
  std::string_view restart;
  if (attributes.get("restart", restart)) {
    if (!isRestartReason(restart)) return parse.reject(HistoryState::Inconsistent);
    run.restart = restart;
  }
  std::string_view keptAs;
  if (attributes.get("keptAs", keptAs)) run.keptAs = keptAs;
  std::string_view contextPage;
  if (attributes.get("contextPage", contextPage)) {
    if (!isPageAddress(contextPage)) return parse.reject(HistoryState::Inconsistent);
    run.contextPage = contextPage;
  }
}

void startTestCase(HistoryParse& parse, const Attributes& attributes) {
  std::string_view fullName;
  std::string_view status;
  std::string_view assertions;
  std::string_view failed;
  if (!attributes.get("fullname", fullName) || !attributes.get("status", status) ||
      !isStatus(status) || !attributes.get("assertions", assertions) || !isCount(assertions) ||
      !attributes.get("failed", failed) || !isCount(failed) ||
      std::stoll(std::string(failed)) > std::stoll(std::string(assertions))) {
    return parse.reject(HistoryState::Inconsistent);
  }
  HistoryTestCase& testCase = parse.runs.back().testCases.emplace_back();
  testCase.fullName = fullName;
  testCase.status = status;
  testCase.assertions = assertions;
  testCase.failed = failed;
  std::string_view page;
  if (attributes.get("page", page)) {
    if (!isPageAddress(page)) return parse.reject(HistoryState::Inconsistent);
    testCase.page = page;
  }
}

void startFirstFailure(HistoryParse& parse, const Attributes& attributes) {
  HistoryTestCase& testCase = parse.runs.back().testCases.back();
  std::string_view file;
  std::string_view line;
  std::string_view message;
  if (testCase.hasFirstFailure || !attributes.get("file", file) || !attributes.get("line", line) ||
      !attributes.get("message", message)) {
    return parse.reject(HistoryState::Inconsistent);
  }
  testCase.hasFirstFailure = true;
  testCase.file = file;
  testCase.line = line;
  testCase.message = message;
}

void onStartElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar*, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
  auto& parse = *static_cast<HistoryParse*>(context);
  const int depth = ++parse.depth;
  if (parse.rejected) return;
  const std::string_view element = reinterpret_cast<const char*>(name);
  const Attributes values{attributeCount, attributes};
  if (depth == 1) {
    parse.sawRoot = true;
    if (element != "ReportHistory") return parse.reject(HistoryState::Foreign);
    return startRoot(parse, values);
  }
  if (depth == 2 && element == "Run") return startRun(parse, values);
  if (depth == 3 && element == "TestCase") return startTestCase(parse, values);
  if (depth == 4 && element == "FirstFailure") return startFirstFailure(parse, values);
  parse.reject(HistoryState::Inconsistent);
}

void onEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  --static_cast<HistoryParse*>(context)->depth;
}

// Text between the elements may only be the whitespace of the indentation.
void onCharacters(void* context, const xmlChar* text, int length) {
  for (int i = 0; i < length; ++i) {
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') {
      return static_cast<HistoryParse*>(context)->reject(HistoryState::Inconsistent);
    }
  }
}

void onCdata(void* context, const xmlChar*, int) {
  static_cast<HistoryParse*>(context)->reject(HistoryState::Inconsistent);
}

// A document type has no place in a history: the parse stops before it
// could declare or load anything.
void onDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto& parse = *static_cast<HistoryParse*>(context);
  parse.sawDocumentType = true;
  xmlStopParser(parse.parser);
}

void ignoreMessage(void*, const char*, ...) {}

// A value written as an attribute value in double quotes: the characters
// XML gives a meaning there, and the whitespace a parser would fold, go as
// references.
void appendValue(std::string& out, std::string_view value) {
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
}

void appendAttribute(std::string& out, const char* name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  appendValue(out, value);
  out += '"';
}

void appendRun(std::string& out, const HistoryRun& run) {
  out += "  <Run";
  appendAttribute(out, "time", run.time);
  appendAttribute(out, "reportTime", run.reportTime);
  if (!run.restart.empty()) appendAttribute(out, "restart", run.restart);
  if (!run.keptAs.empty()) appendAttribute(out, "keptAs", run.keptAs);
  if (!run.contextPage.empty()) appendAttribute(out, "contextPage", run.contextPage);
  if (run.testCases.empty()) {
    out += "/>\n";
    return;
  }
  out += ">\n";
  for (const HistoryTestCase& testCase : run.testCases) {
    out += "    <TestCase";
    appendAttribute(out, "fullname", testCase.fullName);
    appendAttribute(out, "status", testCase.status);
    appendAttribute(out, "assertions", testCase.assertions);
    appendAttribute(out, "failed", testCase.failed);
    if (!testCase.page.empty()) appendAttribute(out, "page", testCase.page);
    if (!testCase.hasFirstFailure) {
      out += "/>\n";
      continue;
    }
    out += ">\n      <FirstFailure";
    appendAttribute(out, "file", testCase.file);
    appendAttribute(out, "line", testCase.line);
    appendAttribute(out, "message", testCase.message);
    out += "/>\n    </TestCase>\n";
  }
  out += "  </Run>\n";
}

// What the page shows as an assertion's message: an SD assertion's user
// message, a code assertion's text.
std::string assertionMessage(const xmlNode* assertion, bool sd) {
  return attributeOr(assertion, sd ? "usermsg" : "name");
}

// The record of one test case of the report: its status, counts and first
// failing assertion, as the report holds them.
void addTestCase(HistoryRun& run, const TestCaseTally& tally, const std::string& page) {
  HistoryTestCase& testCase = run.testCases.emplace_back();
  testCase.page = page;
  testCase.fullName = attributeOr(tally.result, "fullname");
  testCase.status = attributeOr(tally.result, "status");
  testCase.assertions = std::to_string(tally.assertions);
  testCase.failed = std::to_string(tally.failed);
  if (tally.firstFailure != nullptr) {
    const bool sd =
        tally.firstFailure->parent != nullptr && named(tally.firstFailure->parent, "ResultForSD");
    testCase.hasFirstFailure = true;
    testCase.file = attributeOr(tally.firstFailure, "filename");
    testCase.line = attributeOr(tally.firstFailure, "lnr");
    testCase.message = assertionMessage(tally.firstFailure, sd);
  }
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

bool isPageAddress(std::string_view address) {
  // A page's address goes into the pages' links as it is: nothing but a
  // relative path to an HTML file may pass, never a scheme ("javascript:")
  // or an address that leaves for another host.
  constexpr std::string_view kSuffix = ".html";
  if (address.size() < kSuffix.size() || address.substr(address.size() - kSuffix.size()) != kSuffix ||
      address.front() == '/') {
    return false;
  }
  auto isHex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  };
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    if (c == '%') {
      if (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2])) return false;
      i += 2;
    } else if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~' || c == '/')) {
      return false;
    }
  }
  return true;
}

const char* restartReason(HistoryState state) {
  switch (state) {
    case HistoryState::Unreadable:
      return "unreadable";
    case HistoryState::Foreign:
      return "foreign";
    case HistoryState::Newer:
      return "newer";
    case HistoryState::Inconsistent:
      return "inconsistent";
    case HistoryState::Kept:
    case HistoryState::Missing:
      break;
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
  const xmlNode* header = reportHeader(reportRoot);
  HistoryParse parse;
  // The texts the history's root must hold, which the parse compares with.
  const std::string kind = attributeOr(reportRoot, "kind");
  const std::string fullName = header != nullptr ? attributeOr(header, "fullname") : "";
  parse.kind = kind;
  parse.fullName = fullName;

  xmlSAXHandler handler{};
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = onStartElement;
  handler.endElementNs = onEndElement;
  handler.characters = onCharacters;
  handler.ignorableWhitespace = onCharacters;
  handler.cdataBlock = onCdata;
  handler.internalSubset = onDocumentType;
  handler.externalSubset = onDocumentType;
  handler.warning = ignoreMessage;
  handler.error = ignoreMessage;
  handler.fatalError = ignoreMessage;
  xmlParserCtxt* parser = xmlCreatePushParserCtxt(&handler, &parse, nullptr, 0, nullptr);
  if (parser == nullptr) throw std::bad_alloc();
  parse.parser = parser;
  // No network, and no entity but XML's own, whose references the parser
  // resolves in the values it hands over ("&amp;" as "&"): a history is data
  // this program wrote, and a document type ends the reading before it
  // could declare an entity or name a file.
  xmlCtxtUseOptions(parser,
                    XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlParseChunk(parser, bytes.data(), static_cast<int>(bytes.size()), 1);
  const bool wellFormed = parser->wellFormed != 0;
  xmlFreeParserCtxt(parser);

  if (parse.sawDocumentType) {
    reading.state = HistoryState::Foreign;
  } else if (!wellFormed || !parse.sawRoot) {
    reading.state = HistoryState::Unreadable;
  } else if (parse.rejected) {
    reading.state = parse.state;
  } else {
    reading.state = HistoryState::Kept;
    reading.runs = std::move(parse.runs);
  }
  return reading;
}

std::string historyWithRun(HistoryReading earlier, const xmlNode* reportRoot,
                           const std::vector<TestCaseTally>& tallies, const RunPages& pages,
                           const std::string& utcTime, const std::string& keptAs) {
  std::vector<HistoryRun> runs;
  if (earlier.state == HistoryState::Kept) runs = std::move(earlier.runs);
  const std::size_t kept = std::min(runs.size(), kHistoryRuns - 1);

  HistoryRun run;
  // A clock set back must not put the runs out of order, which would make
  // the history unreadable next time: the run takes the last run's time.
  run.time = !runs.empty() && utcTime < runs.back().time ? runs.back().time : utcTime;
  const xmlNode* header = reportHeader(reportRoot);
  run.reportTime = header != nullptr ? attributeOr(header, "time") : "";
  run.restart = restartReason(earlier.state);
  if (!run.restart.empty()) run.keptAs = keptAs;
  run.contextPage = isPageAddress(pages.contextPage) ? pages.contextPage : std::string();
  run.testCases.reserve(tallies.size());
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    const bool hasPage = i < pages.pages.size() && isPageAddress(pages.pages[i]);
    addTestCase(run, tallies[i], hasPage ? pages.pages[i] : std::string());
  }

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReportHistory format=\"1\"";
  appendAttribute(out, "kind", attributeOr(reportRoot, "kind"));
  appendAttribute(out, "fullname", header != nullptr ? attributeOr(header, "fullname") : "");
  out += ">\n";
  for (std::size_t i = runs.size() - kept; i < runs.size(); ++i) appendRun(out, runs[i]);
  appendRun(out, run);
  out += "</ReportHistory>\n";
  return out;
}

std::string historyPath(const std::string& reportPath) {
  // The page finds the history by the report's name as the report holds it,
  // in UTF-8, whatever bytes the report's own file name keeps.
  const std::string::size_type separator = reportPath.find_last_of("\\/");
  if (separator == std::string::npos) return "history\\" + fileNameForAddressOf(reportPath);
  return reportPath.substr(0, separator + 1) + "history\\" +
         fileNameForAddressOf(reportPath.substr(separator + 1));
}

bool recordReportRun(const std::string& reportPath, const xmlNode* reportRoot,
                     const std::vector<TestCaseTally>& tallies, const RunPages& pages,
                     std::int64_t millis, bool flushToDisk) noexcept {
  try {
    const std::string path = historyPath(reportPath);
    HistoryReading earlier;
    std::string bytes;
    if (readWholeFile(path, bytes)) earlier = readHistory(bytes, reportRoot);
    bytes = std::string();
    std::string keptAs;
    if (*restartReason(earlier.state) != '\0') keptAs = keepAside(path, earlier.state);
    const std::string text =
        historyWithRun(std::move(earlier), reportRoot, tallies, pages, utcTimeText(millis), keptAs);
    if (replaceFileContents(path, text, flushToDisk)) return true;
    makeDirectory(path.substr(0, path.find_last_of("\\/")));
    return replaceFileContents(path, text, flushToDisk);
  } catch (...) {
    return false;
  }
}

}  // namespace quallo
