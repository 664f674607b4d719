#include "history/report_history.h"

#include <libxml/parser.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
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
  bool rootIsHistory = false;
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
    parse.rootIsHistory = true;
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

// Renames what stands at `path`, while it is still `identity`, to `base`, or
// to "<base>.2", "<base>.3" and so on while those are taken. The name it
// went under; empty when it stayed where it was (gone, another file in its
// place, or not movable).
std::string setAside(const std::string& path, const std::string& base, const FileIdentity& identity) {
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
    if (renameFileAside(path, name, identity)) return name;
    if (entryKindOf(name) == EntryKind::Missing) break;  // the name was free
  }
  return {};
}

// Sets aside the history at `path`, read as `identity`, for `state`:
// "<name>.<reason>" (see setAside()). The file name it is kept under, or
// empty; `changed` tells whether another file than the one read stands at
// the path.
std::string keepAside(const std::string& path, HistoryState state, const FileIdentity& identity,
                      bool& changed) {
  const std::string kept = setAside(path, path + "." + restartReason(state), identity);
  if (!kept.empty()) {
    changed = false;
    return kept.substr(kept.find_last_of("\\/") + 1);
  }
  OwnFileReader now;
  now.open(path);
  changed = now.identity().known && !(now.identity() == identity);
  return {};
}

// The history folder of `path` when it can hold histories: a folder of its
// own, made where none is. Where a link (or a pipe, a device) stands in its
// place it is set aside as "history.unused" (".unused.2", ...) and a folder
// made: nothing is ever written or read through it. A plain file of that
// name is left alone. False when no folder could be had.
bool historyFolderReady(const std::string& path) {
  const std::string folder = path.substr(0, path.find_last_of("\\/"));
  switch (entryKindOf(folder)) {
    case EntryKind::Directory:
      return true;
    case EntryKind::Missing:
      return makeDirectory(folder) || entryKindOf(folder) == EntryKind::Directory;
    case EntryKind::File:
      return false;  // somebody's file of that name: left alone, no history
    case EntryKind::Link:
    case EntryKind::Other:
      break;
  }
  OwnFileReader found;
  found.open(folder);
  if (setAside(folder, folder + ".unused", found.identity()).empty()) return false;
  return makeDirectory(folder) || entryKindOf(folder) == EntryKind::Directory;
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

namespace {

// Feeds a history to the parser piece by piece, so that its size meets no
// limit of the parser's own for one piece; a piece never goes past what
// the parser takes in one call.
class HistoryReader {
 public:
  // Reads the history of the report of `kind` named `fullName`.
  HistoryReader(std::string kind, std::string fullName) : kind_(std::move(kind)), fullName_(std::move(fullName)) {
    parse_.kind = kind_;
    parse_.fullName = fullName_;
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
    parser_ = xmlCreatePushParserCtxt(&handler, &parse_, nullptr, 0, nullptr);
    if (parser_ == nullptr) throw std::bad_alloc();
    parse_.parser = parser_;
    // No network, and no entity but XML's own, whose references the parser
    // resolves in the values it hands over ("&amp;" as "&"): a history is
    // data this program wrote, and a document type ends the reading before
    // it could declare an entity or name a file. Values may be long: a
    // first failure's message is kept whole, whatever its length.
    xmlCtxtUseOptions(parser_, XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR |
                                   XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  }
  // Reads the history of the report whose tree is `reportRoot`.
  explicit HistoryReader(const xmlNode* reportRoot)
      : HistoryReader(attributeOr(reportRoot, "kind"),
                      reportHeader(reportRoot) != nullptr ? attributeOr(reportHeader(reportRoot), "fullname")
                                                          : std::string()) {}
  ~HistoryReader() { xmlFreeParserCtxt(parser_); }
  HistoryReader(const HistoryReader&) = delete;
  HistoryReader& operator=(const HistoryReader&) = delete;

  // Hands the next piece over; false once the reading is decided, so that
  // nothing more needs to be read.
  bool feed(std::string_view piece) {
    sawBytes_ = sawBytes_ || !piece.empty();
    while (!piece.empty()) {
      const std::size_t size = std::min<std::size_t>(piece.size(), kPiece);
      xmlParseChunk(parser_, piece.data(), static_cast<int>(size), 0);
      piece.remove_prefix(size);
      if (decided()) return false;
    }
    return true;
  }

  // The reading once everything was fed.
  HistoryReading finish() {
    if (!decided()) xmlParseChunk(parser_, nullptr, 0, 1);
    HistoryReading reading;
    if (!sawBytes_) {
      reading.state = HistoryState::Unreadable;
    } else if (parse_.sawDocumentType) {
      reading.state = HistoryState::Foreign;
    } else if (parser_->wellFormed == 0 || !parse_.sawRoot) {
      reading.state = HistoryState::Unreadable;
    } else if (parse_.rejected) {
      reading.state = parse_.state;
    } else {
      reading.state = HistoryState::Kept;
      reading.runs = std::move(parse_.runs);
    }
    return reading;
  }

  // After finish(): the bytes were a history document, of whatever report:
  // well formed, with the history's root and no document type.
  bool wasHistoryDocument() const {
    return sawBytes_ && parser_->wellFormed != 0 && parse_.rootIsHistory && !parse_.sawDocumentType;
  }

  static constexpr std::size_t kPiece = 1 << 16;

 private:
  // A document type, or no well-formed XML from some point on: what follows
  // cannot change the outcome.
  bool decided() const { return parse_.sawDocumentType || parser_->wellFormed == 0; }

  std::string kind_;
  std::string fullName_;
  HistoryParse parse_;
  xmlParserCtxt* parser_ = nullptr;
  bool sawBytes_ = false;
};

// What stood at a history's place and what became of it, for the page.
struct EarlierHistory {
  HistoryReading reading;
  OwnFileReader::Found found = OwnFileReader::Found::Missing;
  FileIdentity identity;  // of what was found, to set aside only that
  bool folder = false;     // a folder in its place: left alone, and no history
};

// Reads the file at `path` into `reader`, piece by piece, up to the end or
// until the reading is decided. False, with nothing read, for a file that
// is not read at all: a link, a pipe, a device or a folder in its place, one
// that cannot be opened, or a file larger than any history this program
// writes (also one that grows past that while it is read). What was found
// there and its identity go to `found` and `identity`.
bool feedFile(const std::string& path, HistoryReader& reader, OwnFileReader::Found& found,
              FileIdentity& identity) {
  OwnFileReader file;
  found = file.open(path);
  identity = file.identity();
  if (found != OwnFileReader::Found::File || file.size() > kHistoryMaxBytes) return false;
  std::string piece(HistoryReader::kPiece, '\0');
  std::uint64_t total = 0;
  for (;;) {
    const long long count = file.read(piece.data(), piece.size());
    if (count < 0) return false;
    total += static_cast<std::uint64_t>(count);
    if (total > kHistoryMaxBytes) return false;
    if (count == 0 || !reader.feed(std::string_view(piece.data(), static_cast<std::size_t>(count)))) {
      return true;
    }
  }
}

EarlierHistory readHistoryFile(const std::string& path, const xmlNode* reportRoot) {
  EarlierHistory earlier;
  HistoryReader reader(reportRoot);
  const bool read = feedFile(path, reader, earlier.found, earlier.identity);
  if (earlier.found == OwnFileReader::Found::Missing) return earlier;
  if (!read) {
    earlier.reading.state = HistoryState::Unreadable;
    earlier.folder = earlier.found == OwnFileReader::Found::NotAFile && entryKindOf(path) == EntryKind::Directory;
    return earlier;
  }
  earlier.reading = reader.finish();
  return earlier;
}

}  // namespace

bool isHistoryDocument(const std::string& path) noexcept {
  try {
    HistoryReader reader{std::string(), std::string()};
    OwnFileReader::Found found;
    FileIdentity identity;
    if (!feedFile(path, reader, found, identity)) return false;
    reader.finish();
    return reader.wasHistoryDocument();
  } catch (...) {
    return false;
  }
}

HistoryReading readHistory(std::string_view bytes, const xmlNode* reportRoot) {
  HistoryReader reader(reportRoot);
  reader.feed(bytes);
  return reader.finish();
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

  std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReportHistory format=\"1\"";
  appendAttribute(head, "kind", attributeOr(reportRoot, "kind"));
  appendAttribute(head, "fullname", header != nullptr ? attributeOr(header, "fullname") : "");
  head += ">\n";
  constexpr std::string_view kTail = "</ReportHistory>\n";
  std::string last;
  appendRun(last, run);
  // The earlier runs that fit beside this one within the bound, newest
  // first: every history written here is one that is read again.
  std::uint64_t size = head.size() + last.size() + kTail.size();
  if (size > kHistoryMaxBytes) return {};
  const std::size_t oldest = runs.size() - kept;
  std::vector<std::string> earlierRuns(kept);
  std::size_t first = runs.size();
  while (first > oldest) {
    std::string& text = earlierRuns[first - 1 - oldest];
    appendRun(text, runs[first - 1]);
    if (size + text.size() > kHistoryMaxBytes) break;
    size += text.size();
    --first;
  }
  std::string out = std::move(head);
  out.reserve(static_cast<std::size_t>(size));
  for (std::size_t i = first; i < runs.size(); ++i) out += earlierRuns[i - oldest];
  out += last;
  out += kTail;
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

HistoryForPage recordReportRun(const std::string& reportPath, const xmlNode* reportRoot,
                               const std::vector<TestCaseTally>& tallies, const RunPages& pages,
                               std::int64_t millis, bool flushToDisk) noexcept {
  try {
    const std::string path = historyPath(reportPath);
    if (!historyFolderReady(path)) {
      // Nothing can be read at the path through a folder that is not there;
      // through anything else in its place the page must not read.
      const EntryKind folder = entryKindOf(path.substr(0, path.find_last_of("\\/")));
      return folder == EntryKind::Missing || folder == EntryKind::File ? HistoryForPage::None
                                                                       : HistoryForPage::Unchecked;
    }
    // Another run may set the same history aside and write a new one while
    // this one reads it: what is set aside is only the file that was read,
    // and a file found in its place is read anew.
    EarlierHistory earlier;
    std::string keptAs;
    for (int attempt = 0; attempt < 3; ++attempt) {
      earlier = readHistoryFile(path, reportRoot);
      // A folder can be neither replaced nor read by the page.
      if (earlier.folder) return HistoryForPage::None;
      if (*restartReason(earlier.reading.state) == '\0') break;
      bool changed = false;
      keptAs = keepAside(path, earlier.reading.state, earlier.identity, changed);
      if (!changed) break;
    }
    const bool setAside = !keptAs.empty();
    const bool takenOn = earlier.reading.state == HistoryState::Kept;
    const std::string text = historyWithRun(std::move(earlier.reading), reportRoot, tallies, pages,
                                            utcTimeText(millis), keptAs);
    if (!text.empty() &&
        replaceFileContents(path, text, flushToDisk, ReplacementFile::AtLink::Replace)) {
      return HistoryForPage::ThisRun;
    }
    // What is left at the path is what this run read and took on, what it
    // set aside (nothing), or what it could neither read nor move.
    if (takenOn) return HistoryForPage::Earlier;
    if (setAside || earlier.found == OwnFileReader::Found::Missing) {
      return entryKindOf(path) == EntryKind::Missing ? HistoryForPage::None : HistoryForPage::Unchecked;
    }
    return HistoryForPage::Unchecked;
  } catch (...) {
    return HistoryForPage::Unchecked;
  }
}

}  // namespace quallo
