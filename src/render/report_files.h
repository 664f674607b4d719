#pragma once
// The report files of a run: for each report an XML file and the HTML file
// rendered from it by the XSLT processor, in the output directory, named after
// the last component of the reported test case's or test context's name.

#include <functional>
#include <string>

#include "platform/files.h"
#include "util/run_settings.h"

namespace quallo {

struct ReportPaths {
  std::string xml;
  std::string html;
};

// The paths of the report named `name` in `outDirectory`: "<last name
// component>.xml" and ".html", normalised.
ReportPaths reportPaths(const std::string& outDirectory, const std::string& name);

// The address by which the page of the report named `from` links to the page
// of the report named `to`, both in the same output directory: relative to
// the folder of the first (a name can hold a folder separator), every byte
// of the file name outside the unreserved URL characters written as "%XX",
// so that names with "%", "#", "?", blanks or bytes of any code page reach
// the file the run wrote ("Ctx.a#1" gives "a%231.html").
std::string pageAddress(const std::string& from, const std::string& to);

// Opens `file` to replace the XML report at `xmlPath`, so that a report that
// cannot be written is known before anything is built, while the previous
// report stays whole until the new one is. Where that fails, the output
// directory is created (one level only) and the file tried again. False when
// it still cannot be opened.
bool openReportFile(ReplacementFile& file, const std::string& xmlPath, const std::string& outDirectory);

// True when the stylesheet of `language` lies in `programDirectory`.
bool hasStylesheet(const std::string& programDirectory, ReportLanguage language);

// The pages' style as a file: the rules every page also carries inline, for
// a server whose policy refuses inline style (each page links it). It lies
// beside the stylesheets in the program directory, and a run puts it into
// the output directory.
inline constexpr char kPageStyleName[] = "quallo-report.css";

// The style file's path in `outDirectory`, normalised like reportPaths().
std::string pageStylePath(const std::string& outDirectory);

// Copies the style file of `programDirectory` into `outDirectory`, replacing
// the one there in one step (see ReplacementFile; `flushToDisk` as there);
// a file there that holds the same bytes already is left as it is. False
// when there is no style file to copy or it could not be written; the pages
// then still have their inline style, and nothing else depends on the file.
// Never throws.
bool placePageStyle(const std::string& programDirectory, const std::string& outDirectory,
                    bool flushToDisk) noexcept;

// Renders the XML report at `xmlPath` to `htmlPath` with the stylesheet of
// `language` that lies in `programDirectory`, by running the XSLT processor
// (the one in `programDirectory`, or else the system's) and waiting for it.
// False when the stylesheet or the XML file is missing; true once the
// processor was run or could not be started (no HTML file is then left). A
// processor that leaves no page is run once more.
// `meanwhile`, when given, is called while the processor runs.
bool renderHtml(const std::string& xmlPath, const std::string& htmlPath,
                const std::string& programDirectory, ReportLanguage language,
                const std::function<void()>& meanwhile = {});

}  // namespace quallo
