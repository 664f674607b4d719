#pragma once
// The history of a report: what each of its last runs found, kept beside the
// reports so that the page of a run can say what changed since the one
// before. Each report keeps its own, in the folder "history" of the output
// directory, under the report's file name ("history\MotorTests.xml" for the
// report "MotorTests.xml"); the folder keeps it away from callers that pick
// up every XML file of the output directory.
//
//   <ReportHistory format="1" kind="rk_testcontext"
//   fullname="Drive::MotorTests">
//     <Run time="2026-12-17T10:00:00Z" reportTime="...">
//       <TestCase fullname="Drive::MotorTests.startStop" status="PASSED"
//                 assertions="10" failed="0"/>
//       <TestCase fullname="Drive::MotorTests.currentLimit" status="FAILED"
//                 assertions="3" failed="1" page="currentLimit.html">
//         <FirstFailure file="MotorTests.cpp" line="56" message="..."/>
//       </TestCase>
//     </Run>
//   </ReportHistory>
//
// Runs go oldest first, at most kHistoryRuns of them, with times that never
// go back. A run's time is UTC; its reportTime is, byte for byte, the time
// text of that run's report header, by which the page knows its own run. A
// run's test cases are the report's, in its order, each with its status,
// its number of assertions, of failed ones, and where the first failed.
//
// A run also tells its page where that run's other pages are, which only
// the program knows: the name of a page's file keeps the bytes of the test
// case's name (on POSIX in whatever code page the catalogue used), while
// the report holds the name in UTF-8, and a test case whose report could not
// be written has no page to link to. A test case's "page" is the address of
// its page from this report's page (see pageAddress()), present only where
// the page was written; a test case report's run names the page of its test
// context in "contextPage" where there is one.
//
// A history that cannot be taken on (not XML, cut short, another document or
// another report's, a later format, values out of order, larger than
// kHistoryMaxBytes; a link, a pipe, a device or a folder in its place) is
// set aside under another name in the same folder, never deleted, and a new
// one begins: its first run says why ("restart") and where the old one went
// ("keptAs"). Only what was read is set aside: a history that another run
// wrote in its place meanwhile is read anew. A history is read piece by
// piece, never through a link, and no history written here is larger than
// kHistoryMaxBytes (the oldest runs give way), so each one is read again
// whatever its size. The folder is the program's own: a link or a file in
// its place is set aside as "history.unused".
// Nothing of the history ever changes a report, the exit code or what the
// run prints.

#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/test_case_result.h"

namespace quallo {

inline constexpr std::size_t kHistoryRuns = 20;
inline constexpr std::uint64_t kHistoryMaxBytes = std::uint64_t{64} << 20;

// What the history found before this run came to.
enum class HistoryState {
  Kept,          // a history of this report, taken on
  Missing,       // none: the report's first run here
  Unreadable,    // no well-formed XML: empty, cut short, binary
  Foreign,       // another document, or the history of another report
  Newer,         // a format this program does not know yet
  Inconsistent,  // too many runs, runs out of order, values that make no sense
};

// The word a restart records for `state` ("unreadable", ...); empty for Kept
// and Missing.
const char* restartReason(HistoryState state);

// One test case of a run, its values as the history holds them (UTF-8).
struct HistoryTestCase {
  std::string fullName;
  std::string status;      // PASSED, FAILED, ERROR or UNDEFINED
  std::string assertions;  // digits
  std::string failed;      // digits, no more than assertions
  bool hasFirstFailure = false;
  std::string file;
  std::string line;
  std::string message;
  std::string page;  // the address of its page; empty when it has none
};

struct HistoryRun {
  std::string time;        // utcTimeText()
  std::string reportTime;  // the report header's time text
  std::string restart;     // restartReason(), on the first run of a history begun anew
  std::string keptAs;
  std::string contextPage;  // the address of the test context's page, or empty
  std::vector<HistoryTestCase> testCases;
};

// Where the pages of a run are, from the page of the report being recorded:
// `pages` holds one address for each test case result of the report, in its
// order (empty for one that has no page), `contextPage` the address of the
// test context's page of a test case report (or empty).
struct RunPages {
  std::vector<std::string> pages;
  std::string contextPage;
};

// True when `address` is one that pageAddress() makes: relative, of
// unreserved characters, "%XX", "/" and "../" only, ending in ".html".
bool isPageAddress(std::string_view address);

// A history as read: its runs, oldest first, when it was taken on.
struct HistoryReading {
  HistoryState state = HistoryState::Missing;
  std::vector<HistoryRun> runs;  // only when Kept
};

// Reads `bytes` as the history of the report whose tree is `reportRoot`
// (its kind and full name must match). The reading builds no document: a
// context of thousands of test cases keeps twenty runs of them.
HistoryReading readHistory(std::string_view bytes, const xmlNode* reportRoot);

// The history text once the run of the report `reportRoot` (at `utcTime`,
// see utcTimeText()), whose test case results `tallies` counted and whose
// pages are where `pages` says, is added to `earlier`: its last
// kHistoryRuns - 1 runs and this one, as many of them as fit within
// kHistoryMaxBytes. A history that was not kept begins anew; its first run
// records the reason and `keptAs`, the name the old file was kept under
// (empty when it could not be kept). Empty when this run alone is larger
// than kHistoryMaxBytes.
std::string historyWithRun(HistoryReading earlier, const xmlNode* reportRoot,
                           const std::vector<TestCaseTally>& tallies, const RunPages& pages,
                           const std::string& utcTime, const std::string& keptAs);

// The history file of the report saved at `reportPath`: "history\<file
// name>" beside it, the file name in UTF-8 on POSIX (see
// fileNameForAddressOf()), so that the page finds it by the report's name.
std::string historyPath(const std::string& reportPath);

// True when the file at `path` is a history document of any report, well
// formed and without a document type, of at most kHistoryMaxBytes: a file
// that the page of another report may read in passing (and then leaves
// aside, as it is not its own). Reads it through an OwnFileReader.
bool isHistoryDocument(const std::string& path) noexcept;

// What the page of a report finds at its history's place once the run was
// recorded: the history with this run; an earlier history that this run
// read and took on but could not replace; nothing; or a file that this run
// could neither read and take on nor move away (the page must not read it:
// it may hold a document type that makes the processor read other files).
enum class HistoryForPage { ThisRun, Earlier, None, Unchecked };

// Adds the run of the report saved at `reportPath`, whose tree is
// `reportRoot` with the test case results `tallies` counted and its pages
// where `pages` says, to its history at the moment `millis`, setting aside a
// history that cannot be taken on. The history is replaced in one step, so
// that a run stopped at any instant leaves the old one or the new one whole;
// with `flushToDisk` it reaches the disk first (see ReplacementFile). Never
// throws.
HistoryForPage recordReportRun(const std::string& reportPath, const xmlNode* reportRoot,
                               const std::vector<TestCaseTally>& tallies, const RunPages& pages,
                               std::int64_t millis, bool flushToDisk) noexcept;

}  // namespace quallo
