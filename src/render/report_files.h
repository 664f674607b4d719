#pragma once
// The report files of a run: for each report an XML file and the HTML file
// rendered from it by the XSLT processor, in the output directory, named after
// the last component of the reported test case's or test context's name.

#include <cstdint>
#include <functional>
#include <memory>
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

// The XSLT processor that renders the pages of a program that lies in
// `programDirectory`: the one shipped beside it, or else the system's (see
// programLocation).
std::string pageProcessor(const std::string& programDirectory);

// What became of a report's page.
enum class PageRendering {
  Rendered,      // the new page is in place
  NoPage,        // the processor is not there, could not be started four
                 // times, or failed or left no complete page three times: no
                 // page of that name is left
  InputMissing,  // the stylesheet or the XML file is missing: nothing was run
};

// Renders the XML report at `xmlPath` to `htmlPath` with the stylesheet of
// `language` that lies in `programDirectory`, by running the XSLT processor
// `processor` (a path, or a name to look up as ChildPrograms::start does)
// and waiting for it. The run takes it from pageProcessor().
// The processor writes the page beside `htmlPath` ("<page>.<process id>.part")
// and the page is renamed over the previous one once the processor ended
// well and left it complete (it ends with "</html>"), so that a full disk, a
// failing processor or a kill never leaves a page cut short: the previous
// page stays whole until the new one is complete, and goes when none could
// be made. A processor that leaves no complete page is run again, twice at
// most, after a short pause; one that is there but could not be started is
// tried three times more.
// With `flushToDisk` the page reaches the disk before the rename.
// `meanwhile`, when given, is called while the processor runs.
PageRendering renderHtml(const std::string& xmlPath, const std::string& htmlPath,
                         const std::string& programDirectory, ReportLanguage language,
                         const std::string& processor, bool flushToDisk,
                         const std::function<void()>& meanwhile = {});

// The pages of a run, rendered side by side: each page as renderHtml renders
// it (the same command line, the same temporary page and rename, the same
// runs again), but start() returns once its processor runs, so that the run
// builds its next report meanwhile, and the pages end in any order.
// At most `sideBySide` processors run at once (0: as many as the machine has
// processors). A processor needs about 30 times its report's XML in memory;
// the processors that run at once together stay within `memoryBudget` bytes
// (0: half the machine's physical memory), so that a page whose report is
// larger than the budget allows beside others is rendered alone. The pause
// before a processor is run again holds up the starts of the others too.
// Used by one thread. Whatever goes out of scope with pages unfinished
// (after an exception) waits for their processors and takes their pages as
// finishAll does.
class PageRenderer {
 public:
  PageRenderer(std::string processor, bool flushToDisk, unsigned sideBySide = 0,
               std::uint64_t memoryBudget = 0);
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  // Starts the page of renderHtml's arguments once there is room for its
  // processor, calling `meanwhile` (when given) while it waits for room or,
  // with room at once, after the start. Returns the page's number, 0 for
  // the first page and one more for each next; -1 when the stylesheet or
  // the XML file is missing (InputMissing: nothing was run, and `meanwhile`
  // was not called).
  int start(const std::string& xmlPath, const std::string& htmlPath,
            const std::string& programDirectory, ReportLanguage language,
            const std::function<void()>& meanwhile = {});

  // Waits until no processor of the page whose XML report is at `xmlPath`
  // runs any more, so that the report's files can be replaced; a path is
  // taken as the same whatever the case of its ASCII letters, as Windows
  // names files.
  void finishPageOf(const std::string& xmlPath);

  // Waits until every page started has ended.
  void finishAll();

  // What became of the page numbered `page`, once it ended (finishAll).
  PageRendering outcome(int page) const;

  // How many processors run now.
  int running() const;

  // The most processors that ran at once so far.
  int mostAtOnce() const;

 private:
  struct Pages;
  std::unique_ptr<Pages> pages_;
};

// What the page rendered from a report (by renderHtml) reads as its
// history. The page takes the history's address from the address the
// processor gives the report, which the characters of the output
// directory's path and of the report's name shape ("#", "?", "%XX", a
// scheme); the processor's loader then opens that address as a file name
// and, when no such file is there, with its "%XX" decoded.
struct PageHistoryRead {
  enum class What {
    Nothing,      // no file under the address: the page shows no history
    TheHistory,   // the history beside the report
    OtherFile,    // another file in the history's folder (`file`)
    Elsewhere,    // a file elsewhere, an address on the network, or what cannot be told
  };
  What what = What::Elsewhere;
  std::string file;  // OtherFile: its path, in the program's form
};

// What the page of the XML report at `xmlPath`, whose history is at
// `historyPath`, would read, as things stand on the disk now.
PageHistoryRead historyReadByPage(const std::string& xmlPath, const std::string& historyPath);

}  // namespace quallo
