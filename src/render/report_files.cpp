#include "render/report_files.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <libxml/uri.h>
#include <libxml/xmlstring.h>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "util/report_language.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

// The processor reads its output name as a URI when it parses as one, and
// then writes to the name with every "%XX" decoded ("a%41.html" would become
// "aA.html"); each "%" of such a name goes as "%25", so that the decoding
// gives the name back. A name that is no URI is taken as it is.
std::string asOutputName(const std::string& path) {
  xmlURI* uri = xmlParseURI(osPath(path).c_str());
  if (uri == nullptr) return path;
  xmlFreeURI(uri);
  std::string escaped;
  for (char c : path) escaped += c == '%' ? std::string("%25") : std::string(1, c);
  return escaped;
}

// The page of the report named `name` as the folders and the file name
// below the output directory, the way reportPaths() names it.
std::vector<std::string> pageSegments(const std::string& name) {
  const std::string path = normalizePath(lastNameComponent(name) + ".html", "/");
  std::vector<std::string> segments;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = path.find('/', start);
    const std::string segment = path.substr(start, end == std::string::npos ? end : end - start);
    // "a//b" and a leading separator name the same file as "a/b".
    if (!segment.empty() || end == std::string::npos) segments.push_back(segment);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return segments;
}

void appendEscaped(std::string& address, const std::string& segment) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char c : fileNameBytesForAddress(segment)) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0x0F];
    }
  }
}

// True when the regular file at `path` itself (no link) holds `bytes` and
// nothing more. It reads one byte past them at most, whatever lies there.
bool holdsExactly(const std::string& path, const std::string& bytes) {
  OwnFileReader file;
  if (file.open(path) != OwnFileReader::Found::File || file.size() != bytes.size()) return false;
  std::string present(bytes.size() + 1, '\0');
  std::size_t filled = 0;
  while (filled < present.size()) {
    const long long count = file.read(present.data() + filled, present.size() - filled);
    if (count <= 0) break;
    filled += static_cast<std::size_t>(count);
  }
  present.resize(filled);
  return present == bytes;
}

}  // namespace

std::string pageAddress(const std::string& from, const std::string& to) {
  std::string address;
  for (std::size_t up = pageSegments(from).size(); up > 1; --up) address += "../";
  const std::vector<std::string> segments = pageSegments(to);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) address += '/';
    appendEscaped(address, segments[i]);
  }
  return address;
}

ReportPaths reportPaths(const std::string& outDirectory, const std::string& name) {
  const std::string base = outDirectory + "\\" + lastNameComponent(name);
  return {normalizePath(base + ".xml"), normalizePath(base + ".html")};
}

bool openReportFile(ReplacementFile& file, const std::string& xmlPath, const std::string& outDirectory) {
  if (file.open(xmlPath)) return true;
  makeDirectory(normalizedPathCopy(outDirectory));
  return file.open(xmlPath);
}

bool hasStylesheet(const std::string& programDirectory, ReportLanguage language) {
  return fileExists(programDirectory + stylesheetName(language));
}

std::string pageStylePath(const std::string& outDirectory) {
  return normalizePath(outDirectory + "\\" + kPageStyleName);
}

bool placePageStyle(const std::string& programDirectory, const std::string& outDirectory,
                    bool flushToDisk) noexcept {
  try {
    std::string style;
    if (!readWholeFile(programDirectory + kPageStyleName, style)) return false;
    const std::string path = pageStylePath(outDirectory);
    // A folder's file is rewritten only when the style changed (a newer
    // quallo), not by every run.
    if (holdsExactly(path, style)) return true;
    // The file is the program's own: a link in its place is replaced, never
    // written through.
    return replaceFileContents(path, style, flushToDisk, ReplacementFile::AtLink::Replace);
  } catch (...) {
    return false;
  }
}

namespace {

// True when the file at `path` ends with the end of an HTML page: what the
// processor writes last, so that a page cut short by a full disk or a
// processor that died on its way does not end so.
bool isCompletePage(const std::string& path) {
  constexpr std::string_view kEnd = "</html>";
  std::ifstream stream;
  if (!openInputFile(path, stream)) return false;
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  const std::streamoff tail = std::min<std::streamoff>(size, 64);
  if (tail < static_cast<std::streamoff>(kEnd.size())) return false;
  std::string end(static_cast<std::size_t>(tail), '\0');
  stream.seekg(size - tail);
  stream.read(end.data(), tail);
  if (stream.gcount() != tail) return false;
  while (!end.empty() && (end.back() == '\n' || end.back() == '\r' || end.back() == ' ')) end.pop_back();
  return end.size() >= kEnd.size() && end.compare(end.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

bool endsWithText(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The part pages of a page whose test case has more assertion rows than one
// page shows (see the stylesheet's `parts-out`): "<page>.part<n>.html"
// beside the page "<page>.html". The name of a page is the last component
// of a dotted name and never holds a dot of its own, so no report's page can
// take the name of another's part. The processor writes part n under the
// name of its replacement file ("<part>.<process id>.part", the form of the
// page's own), so that the sweep of a later run removes what a killed run
// left, and the parts are renamed into place before the page: a page never
// links a part cut short, and a kill leaves each part whole. A later page
// with fewer parts links only its own; the parts after them are removed.
struct PartPages {
  std::string stem;     // the temporary page's path without ".html.<pid>.part"
  std::string process;  // ".<pid>.part"
  std::string out;      // the file address of stem + ".part", for the processor
  std::string address;  // the page's file name, escaped, without ".html"

  // Nothing to do for a page that is not named "<page>.html".
  bool named() const { return !stem.empty(); }
  std::string written(int number) const { return placed(number) + process; }
  std::string placed(int number) const { return stem + ".part" + std::to_string(number) + ".html"; }
};

PartPages partPagesOf(const std::string& htmlFile, const std::string& temporaryPage) {
  constexpr std::string_view kPage = ".html";
  constexpr std::string_view kPart = ".part";
  PartPages parts;
  const std::string::size_type slash = htmlFile.find_last_of("/\\");
  const std::string fileName = htmlFile.substr(slash == std::string::npos ? 0 : slash + 1);
  if (fileName.size() <= kPage.size() || !endsWithText(fileName, kPage) ||
      temporaryPage.size() < kPart.size() + 2 || !endsWithText(temporaryPage, kPart)) {
    return parts;
  }
  const std::string::size_type point = temporaryPage.rfind('.', temporaryPage.size() - kPart.size() - 1);
  if (point == std::string::npos || point < kPage.size()) return parts;
  const std::string stem = temporaryPage.substr(0, point - kPage.size());
  // An absolute address: the processor resolves a relative one against its
  // output file's folder, not its current directory.
  const std::string absolute = absolutePath(stem + ".part");
  if (absolute.empty()) return parts;
  // Escaped, the address holds neither a quote nor a control character, so
  // the processor can read it as an XPath literal whatever the path holds.
  parts.out = fileAddressOf(absolute);
  parts.process = temporaryPage.substr(point);
  parts.stem = stem;
  appendEscaped(parts.address, fileName.substr(0, fileName.size() - kPage.size()));
  return parts;
}

// The processor's arguments that have it write the part pages.
std::vector<std::string> partPageArguments(const PartPages& parts) {
  if (!parts.named()) return {};
  return {"--stringparam", "parts-out",     parts.out,
          "--stringparam", "parts-out-end", ".html" + parts.process,
          "--stringparam", "parts-href",    parts.address};
}

// True when the processor left every part the page at `temporaryPage`
// links ("data-parts" on its list of parts), each complete.
bool partPagesComplete(const PartPages& parts, const std::string& temporaryPage) {
  if (!parts.named()) return true;
  int count = 0;
  while (isCompletePage(parts.written(count + 1))) ++count;
  if (fileExists(parts.written(count + 1))) return false;
  std::string page;
  if (!readWholeFile(temporaryPage, page)) return false;
  const std::string linked = count == 0 ? std::string() : " data-parts=\"" + std::to_string(count) + "\"";
  return count == 0 ? page.find(" data-parts=\"") == std::string::npos : page.find(linked) != std::string::npos;
}

// Puts the parts the processor wrote into place, and removes the parts of
// an earlier page after them. False when one could not be renamed.
bool placePartPages(const PartPages& parts) {
  if (!parts.named()) return true;
  int number = 1;
  for (; fileExists(parts.written(number)); ++number) {
    if (!moveFileOver(parts.written(number), parts.placed(number))) return false;
  }
  for (; fileExists(parts.placed(number)); ++number) removeFile(parts.placed(number));
  return true;
}

// Removes the parts the processor wrote for a page that is not put in place.
void dropPartPages(const PartPages& parts) {
  if (!parts.named()) return;
  for (int number = 1; fileExists(parts.written(number)); ++number) removeFile(parts.written(number));
}

// Owns what libxml2 hands out, freed with xmlFree.
struct LibxmlText {
  xmlChar* text = nullptr;
  explicit LibxmlText(xmlChar* t) : text(t) {}
  ~LibxmlText() { xmlFree(text); }
  LibxmlText(const LibxmlText&) = delete;
  LibxmlText& operator=(const LibxmlText&) = delete;
  std::string str() const { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }
};

const xmlChar* asXml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// `text` as one segment of an address, as the page's stylesheet escapes it
// (str:encode-uri with every reserved character escaped).
std::string escapedSegment(const std::string& text) {
  return LibxmlText(xmlURIEscapeStr(asXml(text), asXml("-_.!~*'()"))).str();
}

// The name by which the processor's loader knows the file at `path`: the OS
// form, in the encoding the processor is handed paths in.
std::string loaderName(const std::string& path) {
  return fileNameBytesForAddress(osPath(normalizedPathCopy(path)));
}

// The address the page reads its history from, as its stylesheet builds it
// (TestResultPage.xsl, "history") from `reportAddress`, the address the
// processor gives the report, and `historyName`, the history's file name
// as the page spells it. Empty when the page reads no history.
std::string historyAddress(const std::string& reportAddress, const std::string& historyName) {
  const std::string reference = "history/" + escapedSegment(historyName) + ".xml";
  if (reportAddress.find_first_of("#?") == std::string::npos) {
    const LibxmlText resolved(xmlBuildURI(asXml(reference), asXml(reportAddress)));
    return resolved.str();
  }
  // An address with "#" or "?" is the report's path as it is (any other
  // path would have been escaped whole): resolved against it, the history
  // would lose every folder from the "#" on. The page escapes each folder's
  // name itself, and reads nothing where the path is not absolute.
  if (reportAddress.front() != '/') return {};
  std::string address;
  std::string::size_type start = 1;
  for (std::string::size_type end; (end = reportAddress.find('/', start)) != std::string::npos; start = end + 1) {
    if (end == start) continue;  // "a//b" names the folder "a/b" does
    address += "/" + escapedSegment(reportAddress.substr(start, end - start));
  }
  return address + "/" + reference;
}

// True when `address` is one the loader fetches from the network.
bool isNetworkAddress(const std::string& address) {
  std::string scheme = address.substr(0, 5);
  for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return scheme == "http:" || scheme.compare(0, 4, "ftp:") == 0;
}

}  // namespace

PageHistoryRead historyReadByPage(const std::string& xmlPath, const std::string& historyPath) {
  using What = PageHistoryRead::What;
  // The processor's loader takes the report's path as libxml2 reads a
  // file name given to it.
  const LibxmlText canonical(xmlCanonicPath(asXml(loaderName(xmlPath))));
  if (canonical.text == nullptr) return {};
  const LibxmlText reportAddress(xmlPathToURI(canonical.text));
  if (reportAddress.text == nullptr || isNetworkAddress(reportAddress.str())) return {};

  const std::string::size_type separator = historyPath.find_last_of("\\/");
  const std::string folder = historyPath.substr(0, separator == std::string::npos ? 0 : separator);
  std::string name = historyPath.substr(separator == std::string::npos ? 0 : separator + 1);
  constexpr std::string_view kXml = ".xml";
  if (name.size() >= kXml.size() && name.compare(name.size() - kXml.size(), kXml.size(), kXml) == 0) {
    name.resize(name.size() - kXml.size());
  }
  const std::string address = historyAddress(reportAddress.str(), fileNameBytesForAddress(name));
  if (address.empty()) return {What::Nothing, {}};
  if (isNetworkAddress(address)) return {};

  // The loader opens the address as a file name first, and only where
  // nothing is there with its "%XX" decoded.
  std::string opened = loaderFileName(address);
  FileIdentity found = loaderFileIdentity(opened);
  if (!found.known) {
    const LibxmlText decoded(reinterpret_cast<xmlChar*>(xmlURIUnescapeString(opened.c_str(), 0, nullptr)));
    if (decoded.text == nullptr) return {};
    opened = decoded.str();
    found = loaderFileIdentity(opened);
    if (!found.known) return {What::Nothing, {}};
  }
  if (found == loaderFileIdentity(loaderName(historyPath))) return {What::TheHistory, {}};
  // Another history of the same folder, whose name the address spells
  // ("Load%25.xml" for the report "Load%"): its name is the address's
  // last part, which escaping leaves in ASCII.
  const std::string::size_type slash = opened.rfind('/');
  const std::string openedName = opened.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string openedFolder = slash == std::string::npos ? "." : opened.substr(0, slash);
  const bool ascii = std::all_of(openedName.begin(), openedName.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F && c != '\\';
  });
  if (ascii && !openedName.empty() &&
      loaderFileIdentity(openedFolder) == loaderFileIdentity(loaderName(folder.empty() ? "." : folder))) {
    return {What::OtherFile, (folder.empty() ? "" : folder + "\\") + openedName};
  }
  return {};
}

std::string pageProcessor(const std::string& programDirectory) {
  // A processor shipped beside the program wins over the system's.
  return programLocation(programDirectory, "xsltproc");
}

namespace {

// A processor needs about this many times its report's XML in memory.
constexpr std::uint64_t kProcessorMemoryPerXmlByte = 30;

// The size of the file at `path` in bytes, 0 when it cannot be told.
std::uint64_t fileSizeOf(const std::string& path) {
  std::ifstream in;
  if (!openInputFile(path, in)) return 0;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

// `path` with its ASCII letters in lower case: two paths that Windows takes
// for the same file.
std::string caseFolded(std::string path) {
  for (char& c : path) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return path;
}

}  // namespace

struct PageRenderer::Pages {
  // One page: its temporary file, the processor's command line, and how its
  // runs went so far.
  struct Page {
    std::string xmlKey;  // the report's path, case-folded
    std::string htmlFile;
    ReplacementFile file;
    PartPages parts;
    std::vector<std::string> arguments;
    std::uint64_t memory = 0;
    ProgramOutcome last = ProgramOutcome::Failed;
    int rerunsAfterAnEnd = 0;
    int pausesTaken = 0;
    bool running = false;
    PageRendering result = PageRendering::NoPage;
  };

  std::string processor;
  bool flushToDisk = false;
  int sideBySide = 1;
  std::uint64_t memoryBudget = 0;
  std::vector<std::unique_ptr<Page>> pages;
  std::vector<int> pageOfChild;  // by the child's number
  std::uint64_t memoryInUse = 0;
  int mostAtOnce = 0;
  // Declared last, so that it goes first: its processors end before the
  // temporary pages they write are dropped.
  ChildPrograms children;

  // Starts a run of `page`'s processor; when it does not start, decides at
  // once whether to try again.
  void run(int number) {
    Page& page = *pages[number];
    const std::optional<int> child = children.start(processor, page.arguments);
    if (!child) {
      page.last = ProgramOutcome::NotStarted;
      ended(number);
      return;
    }
    if (pageOfChild.size() <= static_cast<std::size_t>(*child)) pageOfChild.resize(*child + 1, -1);
    pageOfChild[*child] = number;
    page.running = true;
    memoryInUse += page.memory;
    mostAtOnce = std::max(mostAtOnce, children.running());
  }

  // After a run of `page`'s processor ended as page.last: the page goes in
  // place, or the processor is run again, or the page is given up.
  // A processor that was started and left no complete page died on its way
  // (under Wine, now and then, one of a thousand, and more often while many
  // programs start at once): it is run again, twice at most, after a pause
  // that lets such a moment pass. One that is there and could not be
  // started at all (under Wine, while many programs start at once, the
  // system now and then refuses one more for a moment) is tried three times
  // more, the last after a second; a processor that is not there is not
  // tried again.
  void ended(int number) {
    Page& page = *pages[number];
    const bool complete = page.last == ProgramOutcome::Succeeded &&
                          isCompletePage(page.file.temporaryPath()) &&
                          partPagesComplete(page.parts, page.file.temporaryPath());
    static constexpr int kPauses[] = {50, 250, 1000};
    if (!complete && page.pausesTaken < 3) {
      const bool tryAgain = page.last == ProgramOutcome::NotStarted ? fileExists(processor)
                                                                    : page.rerunsAfterAnEnd < 2;
      if (tryAgain) {
        if (page.last != ProgramOutcome::NotStarted) ++page.rerunsAfterAnEnd;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPauses[page.pausesTaken++]));
        run(number);
        return;
      }
    }
    if (complete && placePartPages(page.parts) && page.file.commit(flushToDisk)) {
      page.result = PageRendering::Rendered;
      return;
    }
    dropPartPages(page.parts);
    page.file.abandon();
    // No earlier page of this name may survive a rendering that failed.
    removeFile(page.htmlFile);
    page.result = PageRendering::NoPage;
  }

  // Waits for one processor to end and handles its page.
  bool waitForOne() {
    const std::optional<EndedProgram> end = children.waitForAny();
    if (!end) return false;
    const int number = pageOfChild[end->child];
    Page& page = *pages[number];
    page.running = false;
    memoryInUse -= page.memory;
    page.last = end->outcome;
    ended(number);
    return true;
  }

  bool roomFor(std::uint64_t memory) const {
    const int running = children.running();
    if (running == 0) return true;
    return running < sideBySide && memoryInUse + memory <= memoryBudget;
  }
};

PageRenderer::PageRenderer(std::string processor, bool flushToDisk, unsigned sideBySide,
                           std::uint64_t memoryBudget)
    : pages_(std::make_unique<Pages>()) {
  pages_->processor = std::move(processor);
  pages_->flushToDisk = flushToDisk;
  pages_->sideBySide = static_cast<int>(sideBySide != 0 ? sideBySide : processorCount());
  if (memoryBudget == 0) {
    // Half the machine's memory: the other half stays with quallo, which
    // builds the next reports meanwhile, and with the rest of the machine.
    // Where the machine does not tell, a budget that most machines have.
    const std::uint64_t physical = physicalMemoryBytes();
    memoryBudget = physical != 0 ? physical / 2 : std::uint64_t{2} << 30;
  }
  pages_->memoryBudget = memoryBudget;
}

PageRenderer::~PageRenderer() {
  // A run that ends early (an exception in a later report) still puts each
  // page already under way in place, as it would have been had the pages
  // been rendered one after the other.
  try {
    finishAll();
  } catch (...) {
    // What is left is waited for by the children's own end.
  }
}

int PageRenderer::start(const std::string& xmlPath, const std::string& htmlPath,
                        const std::string& programDirectory, ReportLanguage language,
                        const std::function<void()>& meanwhile) {
  const std::string stylesheet = programDirectory + stylesheetName(language);
  if (!fileExists(stylesheet)) return -1;
  const std::string xmlFile = normalizedPathCopy(xmlPath);
  if (!fileExists(xmlFile)) return -1;

  Pages& all = *pages_;
  const int number = static_cast<int>(all.pages.size());
  all.pages.push_back(std::make_unique<Pages::Page>());
  Pages::Page& page = *all.pages.back();
  page.xmlKey = caseFolded(xmlFile);
  page.htmlFile = normalizedPathCopy(htmlPath);
  page.memory = fileSizeOf(xmlFile) * kProcessorMemoryPerXmlByte;

  bool waited = false;
  while (!all.roomFor(page.memory)) {
    if (!waited && meanwhile) meanwhile();
    waited = true;
    all.waitForOne();
  }
  // The processor writes the page beside its place; whatever stands there
  // (a link among them) gives way to the complete page.
  if (page.file.open(page.htmlFile, ReplacementFile::AtLink::Replace,
                     ReplacementFile::Writer::OtherProgram)) {
    page.parts = partPagesOf(page.htmlFile, page.file.temporaryPath());
    page.arguments = {"-o", asOutputName(page.file.temporaryPath())};
    for (std::string& argument : partPageArguments(page.parts)) page.arguments.push_back(std::move(argument));
    page.arguments.push_back(stylesheet);
    page.arguments.push_back(xmlFile);
    all.run(number);
  } else {
    removeFile(page.htmlFile);
    page.result = PageRendering::NoPage;
  }
  if (!waited && meanwhile) meanwhile();
  return number;
}

void PageRenderer::finishPageOf(const std::string& xmlPath) {
  const std::string key = caseFolded(normalizedPathCopy(xmlPath));
  Pages& all = *pages_;
  const auto busy = [&] {
    return std::any_of(all.pages.begin(), all.pages.end(), [&](const std::unique_ptr<Pages::Page>& page) {
      return page->running && page->xmlKey == key;
    });
  };
  while (busy() && all.waitForOne()) {
  }
}

void PageRenderer::finishAll() {
  while (pages_->waitForOne()) {
  }
}

PageRendering PageRenderer::outcome(int page) const {
  if (page < 0) return PageRendering::InputMissing;
  return pages_->pages[page]->result;
}

int PageRenderer::running() const { return pages_->children.running(); }

int PageRenderer::mostAtOnce() const { return pages_->mostAtOnce; }

PageRendering renderHtml(const std::string& xmlPath, const std::string& htmlPath,
                         const std::string& programDirectory, ReportLanguage language,
                         const std::string& processor, bool flushToDisk,
                         const std::function<void()>& meanwhile) {
  PageRenderer renderer(processor, flushToDisk, 1);
  const int page = renderer.start(xmlPath, htmlPath, programDirectory, language, meanwhile);
  renderer.finishAll();
  return renderer.outcome(page);
}

}  // namespace quallo
