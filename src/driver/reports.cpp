#include "driver/reports.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "driver/test_case_loader.h"
#include "history/report_history.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "render/report_files.h"
#include "report/documents.h"
#include "report/xml_writer.h"
#include "util/exit_codes.h"
#include "util/text_utils.h"
#include "verify/verdict.h"

namespace quallo {

namespace {

// The messages of the reports on standard output, with no line feed.
void printTestCaseMissing(const std::string& testCase) {
  std::printf("TestCase <%s> could not be found in inofile.", testCase.c_str());
}
void printHtmlNotCreated(const std::string& htmlPath) {
  std::printf("HTML report <%s> could not be created correctly.", htmlPath.c_str());
}

// The exit code of a report's verdict: a test case's, or a test context's
// (which is Undefined, Passed or Failed).
int exitCodeFor(TestStatus status) {
  switch (status) {
    case TestStatus::Passed: return kExitPassed;
    case TestStatus::Failed: return kExitFailed;
    case TestStatus::Error: return kExitError;
    case TestStatus::NotTerminated: return kExitNotTerminated;
    case TestStatus::Undefined: break;
  }
  return kExitUndefined;
}

// The test cases of `testContext` in catalogue order: those whose full name
// before its last point is the context's name.
std::vector<const CatalogueEntry*> testCasesOf(const TestCatalogue& catalogue,
                                               const std::string& testContext) {
  std::vector<const CatalogueEntry*> testCases;
  for (const auto& [number, entry] : catalogue.testCaseTable) {
    if (contextPart(entry.fullName) == testContext) testCases.push_back(&entry);
  }
  return testCases;
}

// A test case numbered below 1 has no report of its own: where it is
// reported, the report is a test context document.
bool hasOwnReport(const CatalogueEntry& entry) { return entry.number >= 1; }

// A built report document, the verdict that gives the report's code, and
// the verdict of a test case report that a later report takes on.
struct BuiltReport {
  ReportDocument document;
  TestStatus status = TestStatus::Undefined;
  std::optional<Verdict> verdict;
};

BuiltReport buildTestCaseReport(const ReportRun& run, const ReportRequest& request) {
  const CatalogueEntry& entry = *request.testCase;
  TestCaseInputs inputs = loadTestCase(entry, run.settings.outDirectory, run.runs, request.use);
  Verdict verdict = verifyTestCase(inputs);
  // The verdict holds what the report tells of the model: the model goes
  // before the tree is built, and a large chart's memory with it.
  inputs.model = TestModel{};
  BuiltReport built{buildTestCaseDocument(inputs, verdict,
                                          ReportFacts{run.catalogue, run.settings.timeLocale}),
                    verdict.status, std::nullopt};
  // The test context report that follows reports the same verdict.
  if (request.use == RunUse::Shared) built.verdict = std::move(verdict);
  return built;
}

BuiltReport buildTestContextReport(const ReportRun& run, ReportRequest& request) {
  const std::vector<const CatalogueEntry*> testCases =
      testCasesOf(run.catalogue, run.settings.testContext);
  // The test context report is the last report of a run: the run of each of
  // its test cases is needed no more once its result is in the document.
  // Only a test case numbered below 1 is itself reported through this
  // document, once before the test context report; then the runs must stay.
  RunUse use = RunUse::Last;
  for (const CatalogueEntry* entry : testCases) {
    if (!hasOwnReport(*entry)) use = RunUse::Shared;
  }
  const ReportFacts facts{run.catalogue, run.settings.timeLocale};
  TestContextDocument document(run.settings.testContext, facts);
  const std::string& outDirectory = run.settings.outDirectory;
  for (std::size_t index = 0; index < testCases.size(); ++index) {
    const CatalogueEntry& entry = *testCases[index];
    // A test case whose own report was made comes with its verdict; only
    // one whose report could not be made is verified here.
    std::optional<Verdict>* handedOn =
        index < request.verdicts.size() ? &request.verdicts[index] : nullptr;
    if (handedOn != nullptr && handedOn->has_value()) {
      TestCaseInputs inputs = loadVerifiedTestCase(entry, outDirectory, run.runs, use);
      document.add(inputs, **handedOn);
      handedOn->reset();
    } else {
      TestCaseInputs inputs = loadTestCase(entry, outDirectory, run.runs, use);
      document.add(inputs, verifyTestCase(inputs));
    }
  }
  const TestStatus status = document.status();
  return {document.finish(), status, std::nullopt};
}

// Whether a report and its history reach the disk before they replace the
// previous ones (the build option QUALLO_FLUSH_REPORTS). The rename alone
// keeps them whole when the run is stopped at any instant. A flush per file
// keeps them whole through a power cut as well, at milliseconds a file: the
// 2,000 test case reports of a large context take seconds more. ext4,
// Debian's default file system, writes a file renamed over another before
// the rename even without it.
#ifdef QUALLO_FLUSH_REPORTS
constexpr bool kFlushReports = true;
#else
constexpr bool kFlushReports = false;
#endif

// The folder of the file at `path` (a normalised path).
std::string folderOf(const std::string& path) {
  const std::string::size_type separator = path.rfind('\\');
  if (separator == std::string::npos) return std::string();
  return path.substr(0, separator == 0 ? 1 : separator);
}

// A run that was killed while it wrote a report, a history or the style
// file left its temporary file beside it; no caller picks such a file up,
// and the next run into the folder removes it.
void removeLeftovers(const std::string& outDirectory, const std::string& name) {
  const std::string xmlPath = reportPaths(outDirectory, name).xml;
  removeLeftoverReplacements(folderOf(xmlPath));
  // The history folder is the program's own: one that is a link leads
  // elsewhere, and nothing there is swept.
  const std::string historyFolder = folderOf(historyPath(xmlPath));
  if (entryKindOf(historyFolder) == EntryKind::Directory) removeLeftoverReplacements(historyFolder);
  // The style file lies in the output directory itself, which is another
  // folder than the report's when the report's name holds a separator.
  const std::string styleFolder = folderOf(pageStylePath(outDirectory));
  if (styleFolder != folderOf(xmlPath)) removeLeftoverReplacements(styleFolder);
}

// The address of the test context's page from the page of the test case
// `name`, when there is such a page to go back to: in a test context's run
// the page that the run ends with, otherwise the one an earlier run left.
std::string contextPageAddress(const RunSettings& settings, const std::string& name) {
  const std::string context = contextPart(name);
  if (context == name) return {};
  const std::string address = pageAddress(name, context);
  // A test context whose page takes the name of the test case's own.
  if (address == pageAddress(name, name)) return {};
  if (settings.testCase.empty()) return address;
  return fileExists(reportPaths(settings.outDirectory, context).html) ? address
                                                                                    : std::string();
}

}  // namespace

std::set<int> reportedTestCases(const RunSettings& settings, const TestCatalogue& catalogue) {
  if (!settings.testCase.empty()) {
    const CatalogueEntry* entry = catalogue.findTestCase(settings.testCase);
    if (entry == nullptr) return {};
    if (hasOwnReport(*entry)) return {entry->number};
  }
  std::set<int> numbers;
  for (const CatalogueEntry* entry : testCasesOf(catalogue, settings.testContext)) {
    numbers.insert(entry->number);
  }
  return numbers;
}

namespace {

// A report that ends with 25 leaves no XML report and no page of its name,
// not even the previous ones, so that no caller takes an earlier report
// for this run's. The verdict goes on to the test context report whether
// this report's files could be written or not.
ReportOutcome reportFilesFailed(const ReportPaths& paths,
                                std::optional<Verdict> verdict = std::nullopt) {
  removeFile(paths.xml);
  removeFile(paths.html);
  return ReportOutcome{kExitReportFiles, false, false, std::move(verdict)};
}

// True when the page of the report at `paths` reads nothing but what this
// run wrote or read and checked, its history being as `history` says. The
// page reads its history with the processor's loader, which follows a
// document type wherever it points: a file that this run neither wrote nor
// took on, or one that an address spelled by the output directory's path
// reaches outside it, must never be read.
bool pageReadsOnlyCheckedFiles(const ReportPaths& paths, HistoryForPage history) {
  if (history == HistoryForPage::Unchecked) return false;
  const PageHistoryRead read = historyReadByPage(paths.xml, historyPath(paths.xml));
  switch (read.what) {
    case PageHistoryRead::What::Nothing:
    case PageHistoryRead::What::TheHistory:
      return true;
    case PageHistoryRead::What::OtherFile:
      return isHistoryDocument(read.file);
    case PageHistoryRead::What::Elsewhere:
      break;
  }
  return false;
}

}  // namespace

namespace {

ReportOutcome startReport(const ReportRun& run, PageRenderer& pages, ReportRequest request) {
  const std::string& outDirectory = run.settings.outDirectory;
  const ReportPaths paths = reportPaths(outDirectory, request.name);
  // A report whose files are those of a page still being rendered (a name
  // that differs from an earlier one only in case, on Windows) waits for
  // that page, which reads the report and its history.
  pages.finishPageOf(paths.xml);
  // The report is written beside the previous one and replaces it once
  // complete: a run that ends early in any way (an error, an exception, a
  // kill) leaves the previous report whole and the temporary file removed
  // or, after a kill, to the next run.
  ReplacementFile xml;
  if (!openReportFile(xml, paths.xml, outDirectory)) return reportFilesFailed(paths);

  BuiltReport built = request.testCase != nullptr ? buildTestCaseReport(run, request)
                                                  : buildTestContextReport(run, request);
  ReportDocument& document = built.document;
  const auto failed = [&] { return reportFilesFailed(paths, std::move(built.verdict)); };
  // A report cut short by a full disk must not pass for a complete one.
  if (!saveDocument(document.tree.get(), xml)) return failed();
  if (!hasStylesheet(run.settings.programDirectory, run.settings.language)) {
    printHtmlNotCreated(paths.html);
    xml.abandon();
    return failed();
  }
  if (!xml.commit(kFlushReports)) return failed();
  ReportOutcome outcome{exitCodeFor(built.status), false, false, std::move(built.verdict)};
  // The page compares this run with the earlier ones, so the history takes
  // it on before the page is rendered; a history that cannot be written
  // leaves the page without the comparison and the run as it is.
  std::string contextPage;
  std::vector<TestCaseSummary>& testCases = document.summary.testCases;
  if (request.testCase != nullptr) {
    for (TestCaseSummary& testCase : testCases) testCase.page = pageAddress(request.name, request.name);
    contextPage = contextPageAddress(run.settings, request.name);
  } else {
    for (std::size_t i = 0; i < testCases.size() && i < request.testCasePages.size(); ++i) {
      testCases[i].page = std::move(request.testCasePages[i]);
    }
  }
  const std::int64_t moment = currentMoment();
  HistoryForPage history =
      recordReportRun(paths.xml, document.summary, contextPage, moment, kFlushReports);
  // The pages still being rendered hold their temporary files: on a disk
  // they fill, the history is written again once they are in place or gone,
  // as it would have been written after them one page at a time.
  if (history != HistoryForPage::ThisRun && pages.running() > 0) {
    pages.finishAll();
    history = recordReportRun(paths.xml, document.summary, contextPage, moment, kFlushReports);
  }
  // A page that would read what this run did not check is not made, and
  // no page of that name is left.
  if (!pageReadsOnlyCheckedFiles(paths, history)) {
    removeFile(paths.html);
    return outcome;
  }
  // The style file goes out with the run's first page, so a run that renders
  // no page leaves none; the pages carry their style inline as well, so the
  // run goes on as it would whether the file could be written or not.
  if (request.placesPageStyle) {
    outcome.placedPageStyle = true;
    placePageStyle(run.settings.programDirectory, outDirectory, kFlushReports);
  }
  // The tree is given up while the processor renders the page from the file.
  const int page = pages.start(paths.xml, paths.html, run.settings.programDirectory,
                               run.settings.language, [&tree = document.tree] { tree.reset(); });
  if (page < 0) {
    printHtmlNotCreated(paths.html);
    return reportFilesFailed(paths, std::move(outcome.verdict));
  }
  outcome.page = page;
  return outcome;
}

}  // namespace

ReportOutcome writeReport(const ReportRun& run, ReportRequest request) {
  if (run.pages != nullptr) return startReport(run, *run.pages, std::move(request));
  PageRenderer pages(run.processor, kFlushReports, 1);
  ReportOutcome outcome = startReport(run, pages, std::move(request));
  pages.finishAll();
  outcome.pageWritten = outcome.page >= 0 && pages.outcome(outcome.page) == PageRendering::Rendered;
  outcome.page = -1;
  return outcome;
}

int writeReports(const ReportRun& run) {
  const RunSettings& settings = run.settings;
  if (!settings.testCase.empty()) {
    const CatalogueEntry* entry = run.catalogue.findTestCase(settings.testCase);
    if (entry == nullptr) {
      printTestCaseMissing(settings.testCase);
      return kExitTestCaseMissing;
    }
    removeLeftovers(settings.outDirectory, settings.testCase);
    ReportRequest request;
    request.name = settings.testCase;
    request.testCase = hasOwnReport(*entry) ? entry : nullptr;
    return writeReport(run, std::move(request)).code;
  }
  if (settings.testContext.empty()) return kExitUndefined;  // nothing selected
  removeLeftovers(settings.outDirectory, settings.testContext);
  PageRenderer pages(run.processor, kFlushReports, run.sideBySide);
  ReportRun sideBySide = run;
  sideBySide.pages = &pages;
  // Each test case's own report first; only the test context report's code
  // counts. The test context report takes on each one's verdict, and its
  // page links to the pages that were written.
  ReportRequest context;
  context.name = settings.testContext;
  bool stylePlaced = false;
  std::vector<int> testCasePages;
  const std::vector<const CatalogueEntry*> testCases = testCasesOf(run.catalogue, settings.testContext);
  for (const CatalogueEntry* entry : testCases) {
    ReportRequest request;
    request.name = entry->fullName;
    request.testCase = hasOwnReport(*entry) ? entry : nullptr;
    request.use = RunUse::Shared;
    request.placesPageStyle = !stylePlaced;
    ReportOutcome outcome = writeReport(sideBySide, std::move(request));
    stylePlaced = stylePlaced || outcome.placedPageStyle;
    context.verdicts.push_back(std::move(outcome.verdict));
    testCasePages.push_back(outcome.page);
  }
  // The test context page links the test case pages in place, and its
  // history records them: each has ended before the report is begun. Begun
  // earlier, its files would be written while the temporary pages still
  // take room, and on a full disk a test case page could be lost that one
  // page at a time would have been kept, while the test context report that
  // links the pages was kept in its place.
  pages.finishAll();
  for (std::size_t index = 0; index < testCases.size(); ++index) {
    const bool written = testCasePages[index] >= 0 &&
                         pages.outcome(testCasePages[index]) == PageRendering::Rendered;
    context.testCasePages.push_back(
        written ? pageAddress(settings.testContext, testCases[index]->fullName) : std::string());
  }
  context.placesPageStyle = !stylePlaced;
  const int code = writeReport(sideBySide, std::move(context)).code;
  pages.finishAll();
  return code;
}

}  // namespace quallo
