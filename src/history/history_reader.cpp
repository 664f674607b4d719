#include "history/history_reader.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "report/xml_reader.h"
#include "verify/departure.h"

namespace quallo {

namespace {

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

// The format that began to record each test case's model kind and where its
// run left the model.
constexpr int kModelSince = 2;

// A count the history keeps as a number: digits without leading zeros, as
// the writer writes them, so that it is written back byte for byte.
bool isNumber(std::string_view value) { return isCount(value) && (value.size() == 1 || value[0] != '0'); }

long long countOf(std::string_view digits) {
  long long value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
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

// What the root's "format" says: a format this program reads (its number
// in `format`), a later one, or no history format at all.
HistoryState formatState(bool present, std::string_view text, int& format) {
  if (!present || !isCount(text) || text[0] == '0') return HistoryState::Foreign;
  if (text.size() > 9 || countOf(text) > kHistoryFormat) return HistoryState::Newer;
  format = static_cast<int>(countOf(text));
  return format < kOldestHistoryFormat ? HistoryState::Foreign : HistoryState::Kept;
}

// Brings runs read in `format` up to kHistoryFormat. Each later format
// says here what its new facts are for a run that did not record them.
void upgrade(std::vector<HistoryRun>& runs, int format) {
  if (format >= kModelSince) return;
  // Format 1 recorded neither what a test case's model file was nor where
  // its run left the model: those runs know neither, so their test cases
  // have no model and no LeftModel, and are written back without them.
  for (HistoryRun& run : runs) {
    for (HistoryTestCase& testCase : run.testCases) {
      testCase.model.clear();
      testCase.leftModel.reset();
    }
  }
}

// The children of a LeftModel in the order they are written; Within and
// Allowed may come more than once, each of the others at most once and More
// exactly once, last.
enum class LeftModelPart { None, Logged, Accepted, Within, At, Allowed, More };

// `value` of the attribute `name` into `into`; false where it is missing.
bool take(const XmlAttributes& attributes, std::string_view name, std::string& into) {
  std::string_view value;
  if (!attributes.get(name, value)) return false;
  into = value;
  return true;
}

// An attribute that is written only where the value is a number: false
// where it is present without one (the empty text of "none" is never
// written).
bool takeOptionalCount(const XmlAttributes& attributes, std::string_view name, std::string& into) {
  return !take(attributes, name, into) || isCount(into);
}

}  // namespace

// The reading itself, fed by the parser element by element: it keeps the
// values it needs and gives the history up at the first thing that does
// not belong in one.
struct HistoryReader::Reading final : XmlEventHandler {
  Reading(std::string kindOfReport, std::string nameOfReport)
      : kind(std::move(kindOfReport)), fullName(std::move(nameOfReport)), parser(*this) {}

  const std::string kind;      // of the report
  const std::string fullName;  // of the report
  XmlEventReader parser;
  HistoryState state = HistoryState::Kept;
  int format = kHistoryFormat;
  std::vector<HistoryRun> runs;
  int depth = 0;  // 1 in the root, 2 in a run, 3 in a test case, 4 in its FirstFailure
                  // or LeftModel, 5 in a part of that LeftModel
  bool inLeftModel = false;
  LeftModelPart lastPart = LeftModelPart::None;
  bool sawRoot = false;
  bool rootIsHistory = false;
  bool rejected = false;

  // The history cannot be taken on, for `why`: what follows is only read
  // to the end, since a file that is no XML at all (cut short, say, where
  // the parser still hands over the start tag it was reading) counts as
  // unreadable whatever came before.
  void reject(HistoryState why) {
    if (rejected) return;
    rejected = true;
    state = why;
  }

  void startElement(std::string_view element, const XmlAttributes& attributes) override {
    const int at = ++depth;
    if (rejected) return;
    if (at == 1) {
      sawRoot = true;
      if (element != "ReportHistory") return reject(HistoryState::Foreign);
      rootIsHistory = true;
      return startRoot(attributes);
    }
    if (at == 2 && element == "Run") return startRun(attributes);
    if (at == 3 && element == "TestCase") return startTestCase(attributes);
    if (at == 4 && element == "FirstFailure") return startFirstFailure(attributes);
    if (at == 4 && element == "LeftModel") return startLeftModel(attributes);
    if (at == 5 && inLeftModel) return startLeftModelPart(element, attributes);
    reject(HistoryState::Inconsistent);
  }

  void endElement() override {
    if (depth-- == 4 && inLeftModel) {
      inLeftModel = false;
      if (!rejected && (lastPart != LeftModelPart::More ||
                        !isLeftModelSound(*runs.back().testCases.back().leftModel))) {
        reject(HistoryState::Inconsistent);
      }
    }
  }

  // Text between the elements may only be the whitespace of the indentation.
  void text(std::string_view characters, bool cdata) override {
    if (cdata || characters.find_first_not_of(" \t\n\r") != std::string_view::npos) {
      reject(HistoryState::Inconsistent);
    }
  }

  void startRoot(const XmlAttributes& attributes) {
    std::string_view text;
    const HistoryState byFormat = formatState(attributes.get("format", text), text, format);
    if (byFormat != HistoryState::Kept) return reject(byFormat);
    std::string_view kindRead;
    std::string_view nameRead;
    if (!attributes.get("kind", kindRead) || kindRead != kind || !attributes.get("fullname", nameRead) ||
        nameRead != fullName) {
      reject(HistoryState::Foreign);
    }
  }

  void startRun(const XmlAttributes& attributes) {
    std::string_view time;
    std::string_view reportTime;
    if (runs.size() >= kHistoryRuns || !attributes.get("time", time) || !isUtcTime(time) ||
        !attributes.get("reportTime", reportTime) || (!runs.empty() && time < runs.back().time)) {
      return reject(HistoryState::Inconsistent);
    }
    HistoryRun& run = runs.emplace_back();
    run.time = time;
    run.reportTime = reportTime;
    std::string_view restart;
    if (attributes.get("restart", restart)) {
      if (!isRestartReason(restart)) return reject(HistoryState::Inconsistent);
      run.restart = restart;
    }
    std::string_view keptAs;
    if (attributes.get("keptAs", keptAs)) run.keptAs = keptAs;
    std::string_view contextPage;
    if (attributes.get("contextPage", contextPage)) {
      if (!isPageAddress(contextPage)) return reject(HistoryState::Inconsistent);
      run.contextPage = contextPage;
    }
  }

  void startTestCase(const XmlAttributes& attributes) {
    std::string_view name;
    std::string_view status;
    std::string_view assertions;
    std::string_view failed;
    if (!attributes.get("fullname", name) || !attributes.get("status", status) || !isStatus(status) ||
        !attributes.get("assertions", assertions) || !isCount(assertions) ||
        !attributes.get("failed", failed) || !isCount(failed) || countOf(failed) > countOf(assertions)) {
      return reject(HistoryState::Inconsistent);
    }
    HistoryTestCase& testCase = runs.back().testCases.emplace_back();
    testCase.fullName = name;
    testCase.status = status;
    testCase.assertions = assertions;
    testCase.failed = failed;
    std::string_view model;
    if (attributes.get("model", model)) {
      if (format < kModelSince || !isModelKind(model)) return reject(HistoryState::Inconsistent);
      testCase.model = model;
    }
    std::string_view page;
    if (attributes.get("page", page)) {
      if (!isPageAddress(page)) return reject(HistoryState::Inconsistent);
      testCase.page = page;
    }
  }

  void startFirstFailure(const XmlAttributes& attributes) {
    HistoryTestCase& testCase = runs.back().testCases.back();
    std::string_view file;
    std::string_view line;
    std::string_view message;
    if (testCase.firstFailure || testCase.leftModel || !attributes.get("file", file) ||
        !attributes.get("line", line) || !attributes.get("message", message)) {
      return reject(HistoryState::Inconsistent);
    }
    testCase.firstFailure = FailureSite{std::string(file), std::string(line), std::string(message)};
  }

  void startLeftModel(const XmlAttributes& attributes) {
    HistoryTestCase& testCase = runs.back().testCases.back();
    LeftModelSummary left;
    std::string unreported;
    if (format < kModelSince || testCase.leftModel || !take(attributes, "reason", left.reason) ||
        !takeOptionalCount(attributes, "assertion", left.assertion) ||
        !take(attributes, "unreported", unreported) || !isNumber(unreported)) {
      return reject(HistoryState::Inconsistent);
    }
    left.unreported = static_cast<std::size_t>(countOf(unreported));
    std::string outer;
    if (take(attributes, "outerFragments", outer)) {
      if (!isNumber(outer) || outer == "0") return reject(HistoryState::Inconsistent);
      left.outerFragments = static_cast<std::size_t>(countOf(outer));
    }
    testCase.leftModel = std::move(left);
    inLeftModel = true;
    lastPart = LeftModelPart::None;
  }

  void startLeftModelPart(std::string_view element, const XmlAttributes& attributes) {
    LeftModelPart part = LeftModelPart::None;
    if (element == "Logged") part = LeftModelPart::Logged;
    if (element == "Accepted") part = LeftModelPart::Accepted;
    if (element == "Within") part = LeftModelPart::Within;
    if (element == "At") part = LeftModelPart::At;
    if (element == "Allowed") part = LeftModelPart::Allowed;
    if (element == "More") part = LeftModelPart::More;
    const bool repeats = part == LeftModelPart::Within || part == LeftModelPart::Allowed;
    if (part == LeftModelPart::None || part < lastPart || (part == lastPart && !repeats)) {
      return reject(HistoryState::Inconsistent);
    }
    lastPart = part;
    LeftModelSummary& left = *runs.back().testCases.back().leftModel;
    if (!readPart(part, attributes, left)) reject(HistoryState::Inconsistent);
  }

  // Reads the child `part` of a LeftModel into `left`; false where a value
  // is missing, an optional number is none, or there are more allowed
  // entries than the verdict keeps (counted as they come, so that a file of
  // nothing else costs no more than those). The other values are weighed
  // once the LeftModel is whole (isLeftModelSound()).
  static bool readPart(LeftModelPart part, const XmlAttributes& attributes, LeftModelSummary& left) {
    switch (part) {
      case LeftModelPart::Logged: {
        LoggedAssertion& logged = left.logged.emplace();
        take(attributes, "token", logged.token);
        return take(attributes, "statement", logged.statement) && take(attributes, "file", logged.file) &&
               take(attributes, "line", logged.line) && take(attributes, "message", logged.message);
      }
      case LeftModelPart::Accepted: {
        AcceptedAssertion& accepted = left.accepted.emplace();
        take(attributes, "token", accepted.token);
        take(attributes, "statement", accepted.statement);
        return take(attributes, "assertion", accepted.assertion);
      }
      case LeftModelPart::Within: {
        ModelFragment& fragment = left.within.emplace_back();
        return take(attributes, "kind", fragment.kind) && take(attributes, "label", fragment.label) &&
               takeOptionalCount(attributes, "round", fragment.round);
      }
      case LeftModelPart::At: {
        ChartPlace& at = left.at.emplace();
        return take(attributes, "element", at.element) && take(attributes, "name", at.name) &&
               take(attributes, "kind", at.kind);
      }
      case LeftModelPart::Allowed: {
        if (left.allowed.size() == kAllowedKept) return false;
        AllowedNext& allowed = left.allowed.emplace_back();
        std::string_view element;
        const bool chart = attributes.get("element", element);
        if (take(attributes, "token", allowed.token)) {
          // A progress token of an SD test.
          take(attributes, "msgId", allowed.msgId);
          take(attributes, "message", allowed.message);
          return !chart;
        }
        // An element of a chart.
        ChartPlace& place = allowed.place;
        place.element = element;
        return chart && !element.empty() && take(attributes, "name", place.name) &&
               take(attributes, "kind", place.kind) && take(attributes, "action", place.action);
      }
      case LeftModelPart::More: {
        std::string count;
        if (!take(attributes, "count", count) || !isNumber(count)) return false;
        left.more = static_cast<std::size_t>(countOf(count));
        return true;
      }
      case LeftModelPart::None:
        break;
    }
    return false;
  }
};

HistoryReader::HistoryReader(std::string kind, std::string fullName)
    : reading_(std::make_unique<Reading>(std::move(kind), std::move(fullName))) {}

HistoryReader::~HistoryReader() = default;

bool HistoryReader::feed(std::string_view piece) { return reading_->parser.feed(piece); }

std::size_t HistoryReader::pieceSize() { return XmlEventReader::kPiece; }

HistoryReading HistoryReader::finish() {
  Reading& read = *reading_;
  read.parser.finish();
  HistoryReading reading;
  if (!read.parser.sawBytes()) {
    reading.state = HistoryState::Unreadable;
  } else if (read.parser.sawDocumentType()) {
    reading.state = HistoryState::Foreign;
  } else if (!read.parser.wellFormed() || !read.sawRoot || read.depth != 0) {
    // A parse that ended inside an element read part of the file only: the
    // converter of a declared encoding that fails midway stops the parser
    // without counting against the document's well-formedness.
    reading.state = HistoryState::Unreadable;
  } else if (read.rejected) {
    reading.state = read.state;
  } else {
    reading.state = HistoryState::Kept;
    reading.format = read.format;
    reading.runs = std::move(read.runs);
    upgrade(reading.runs, reading.format);
  }
  return reading;
}

bool HistoryReader::wasHistoryDocument() const {
  const Reading& read = *reading_;
  return read.parser.sawBytes() && read.parser.wellFormed() && read.depth == 0 && read.rootIsHistory &&
         !read.parser.sawDocumentType();
}

}  // namespace quallo
