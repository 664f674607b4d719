#pragma once
// The history of a report: what each of its last runs found, kept beside the
// reports so that the page of a run can say what changed since the one
// before. Each report keeps its own, in the folder "history" of the output
// directory, under the report's file name ("history\MotorTests.xml" for the
// report "MotorTests.xml"); the folder keeps it away from callers that pick
// up every XML file of the output directory.
//
// The format of the file, element by element, its limits and the names a
// history is set aside under, are described in docs/history-format.md.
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

#include <cstdint>
#include <string>

#include "history/history_format.h"
#include "report/report_summary.h"

namespace quallo {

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

// Adds the run of `report`, saved at `reportPath`, to its history at the
// moment `millis` (see historyWithRun(); `contextPage` as there), setting
// aside a history that cannot be taken on. The history is replaced in one
// step, so that a run stopped at any instant leaves the old one or the new
// one whole; with `flushToDisk` it reaches the disk first (see
// ReplacementFile). Never throws.
HistoryForPage recordReportRun(const std::string& reportPath, const ReportSummary& report,
                               const std::string& contextPage, std::int64_t millis,
                               bool flushToDisk) noexcept;

}  // namespace quallo
