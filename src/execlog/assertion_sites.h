#pragma once
// The assertion statements of the project's source files, by file number and
// by the line that holds the statement's ";". A short-form log names each
// executed assertion only by these two numbers; its reader looks the statement
// up here. Filled by the source scan before a short-form log is read, and
// given up by releaseAssertionSites() at the end of the report run.

#include <istream>
#include <string>

namespace quallo {

// Scans every source file of the catalogue, in ascending file number, for
// assertion statements. Each visited file number gets its own (possibly empty)
// set of sites, also when its file cannot be opened. True when at least one
// file could be opened; false when none could, or the catalogue names none.
bool collectAssertionSites();

// Scans the source text `in` as the file with number `fileNumber`. Lines are
// counted from 1, blank ones included. A line that holds "KVT_ASSERT" begins a
// statement unless it is commented out ("//" or "/*" at its start, after
// blanks and tabs); the statement is the line without its leading blanks and
// tabs, followed by as many further lines (each without its leading blanks
// and tabs, joined with nothing between them) as it takes to reach a line
// holding ";". It is stored under the number of that line; a statement whose
// ";" never comes is not stored.
void collectAssertionSites(int fileNumber, std::istream& in);

// A stored statement, and whether it may start or finish a test case's run
// (mayFrameARun()), worked out once as it is stored: a short-form log names
// the same sites again and again, most of them in runs that are not kept.
struct AssertionSite {
  std::string statement;
  bool mayFrameARun = false;
};

// The site stored for `lineNumber` of file `fileNumber`, or nullptr when
// there is none. Valid until the sites are released.
const AssertionSite* lookupAssertionSite(int fileNumber, int lineNumber);

// True when the scan visited `fileNumber`, even if it found nothing there.
bool hasAssertionSites(int fileNumber);

// Destroys every stored site.
void releaseAssertionSites();

}  // namespace quallo
