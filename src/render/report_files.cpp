#include "render/report_files.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include <libxml/uri.h>

#include "platform/files.h"
#include "platform/process.h"
#include "report/documents.h"
#include "report/xml_writer.h"
#include "util/exit_codes.h"
#include "util/run_settings.h"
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

// Creates or empties the file, so that a report that cannot be written is
// known before anything is built.
bool createEmptyFile(const std::string& path) {
  std::ofstream file;
  return openOutputFile(path, file);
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

}  // namespace

int writeReport(const std::string& name, int number) {
  const RunSettings& settings = runSettings();
  const std::string outDirectory = settings.outDirectory.value_or("");
  const std::string base = outDirectory + "\\" + lastNameComponent(name);
  const std::string xmlPath = normalizePath(base + ".xml");
  const std::string htmlPath = normalizePath(base + ".html");

  if (!createEmptyFile(xmlPath)) {
    makeDirectory(normalizedPathCopy(outDirectory));
    if (!createEmptyFile(xmlPath)) return kExitReportFiles;
  }

  // A test case report is the last to read its run when it is the run's only
  // report; a test context's test case reports come before the test context
  // report, which reads them all again.
  const RunUse use = settings.testCase.empty() ? RunUse::kShared : RunUse::kLast;
  std::pair<ReportTree, int> document;
  try {
    document = number >= 1 ? buildTestCaseDocument(number, use) : buildTestContextDocument();
  } catch (...) {
    // The run ends here (a malformed SD description, memory exhausted); the
    // empty file made above would be left as a report that no parser reads.
    removeFile(xmlPath);
    throw;
  }
  auto& [tree, code] = document;
  const bool saved = saveDocument(tree.get(), xmlPath);
  if (!saved) {
    // A report cut short by a full disk must not pass for a complete one.
    removeFile(xmlPath);
    return kExitReportFiles;
  }

  // The tree is given up while the processor renders the page from the file.
  if (!renderHtml(xmlPath, htmlPath, [&tree = tree] { tree.reset(); })) {
    std::printf("HTML report <%s> could not be created correctly.", htmlPath.c_str());
    removeFile(xmlPath);
    removeFile(htmlPath);
    return kExitReportFiles;
  }
  return code;
}

bool renderHtml(const std::string& xmlPath, const std::string& htmlPath,
                const std::function<void()>& meanwhile) {
  const RunSettings& settings = runSettings();
  const std::string stylesheet = settings.programDirectory + stylesheetName(settings.language);
  if (!fileExists(stylesheet)) return false;
  const std::string xmlFile = normalizedPathCopy(xmlPath);
  if (!fileExists(xmlFile)) return false;
  const std::string htmlFile = normalizedPathCopy(htmlPath);

  // A processor shipped beside the program wins over the system's.
  const std::string processor = programLocation(settings.programDirectory, "xsltproc");

  // No earlier page of this name may survive a rendering that fails.
  removeFile(htmlFile);
  runAndWait(processor, {"-o", asOutputName(htmlFile), stylesheet, xmlFile}, meanwhile);
  return true;
}

}  // namespace quallo
