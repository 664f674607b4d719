#include "render/report_files.h"

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include <libxml/uri.h>

#include "platform/files.h"
#include "platform/process.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

const char* stylesheetName(ReportLanguage language) {
  switch (language) {
    case ReportLanguage::CHS: return "TestResult2CHS.xslt";
    case ReportLanguage::CHT: return "TestResult2CHT.xslt";
    case ReportLanguage::KOR: return "TestResult2KOR.xslt";
    case ReportLanguage::JPN: return "TestResult2JPN.xslt";
    case ReportLanguage::ENU: break;
  }
  return "TestResult2ENU.xslt";
}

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

// True when the file at `path` holds `bytes` and nothing more. It reads one
// byte past them at most, whatever lies there.
bool holdsExactly(const std::string& path, const std::string& bytes) {
  std::ifstream stream;
  if (!openInputFile(path, stream)) return false;
  std::string present(bytes.size() + 1, '\0');
  stream.read(present.data(), static_cast<std::streamsize>(present.size()));
  present.resize(static_cast<std::size_t>(stream.gcount()));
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
    return replaceFileContents(path, style, flushToDisk);
  } catch (...) {
    return false;
  }
}

bool renderHtml(const std::string& xmlPath, const std::string& htmlPath,
                const std::string& programDirectory, ReportLanguage language,
                const std::function<void()>& meanwhile) {
  const std::string stylesheet = programDirectory + stylesheetName(language);
  if (!fileExists(stylesheet)) return false;
  const std::string xmlFile = normalizedPathCopy(xmlPath);
  if (!fileExists(xmlFile)) return false;
  const std::string htmlFile = normalizedPathCopy(htmlPath);

  // A processor shipped beside the program wins over the system's.
  const std::string processor = programLocation(programDirectory, "xsltproc");

  // No earlier page of this name may survive a rendering that fails.
  removeFile(htmlFile);
  const std::vector<std::string> arguments = {"-o", asOutputName(htmlFile), stylesheet, xmlFile};
  // A processor that was started and left no page at all died on its way
  // (under Wine, now and then, one of a thousand): it is run once more.
  if (runAndWait(processor, arguments, meanwhile) && !fileExists(htmlFile)) {
    runAndWait(processor, arguments);
  }
  return true;
}

}  // namespace quallo
