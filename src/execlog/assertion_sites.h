#pragma once
// The assertion statements of the project's source files, by file number and
// by the line that holds the statement's ";". A short-form log names each
// executed assertion only by these two numbers; its reader looks the
// statement up here. The source scan makes them before a short-form log is
// read; the reading of the result file owns them.

#include <istream>
#include <map>
#include <string>

#include "catalogue/catalogue.h"

namespace quallo {

// A stored statement, and whether it may start or finish a test case's run
// (mayFrameARun()), worked out once as it is stored: a short-form log names
// the same sites again and again, most of them in runs that are not kept.
struct AssertionSite {
  std::string statement;
  bool mayFrameARun = false;
};

class AssertionSites {
 public:
  // Scans the source text `in` as the file with number `fileNumber`. Lines
  // are counted from 1, blank ones included. A line that holds "KVT_ASSERT"
  // begins a statement unless it is commented out ("//" or "/*" at its
  // start, after blanks and tabs); the statement is the line without its
  // leading blanks and tabs, followed by as many further lines (each without
  // its leading blanks and tabs, joined with nothing between them) as it
  // takes to reach a line holding ";". It is stored under the number of that
  // line; a statement whose ";" never comes is not stored. The file number
  // counts as scanned even when nothing is found.
  void scan(int fileNumber, std::istream& in);

  // Records `fileNumber` as scanned, with no sites (its file could not be
  // opened).
  void addEmptyFile(int fileNumber) { files_[fileNumber]; }

  // The site stored for `lineNumber` of file `fileNumber`, or nullptr when
  // there is none. Valid as long as the sites.
  const AssertionSite* find(int fileNumber, int lineNumber) const;

  // True when `fileNumber` was scanned, even if nothing was found there.
  bool hasFile(int fileNumber) const { return files_.count(fileNumber) != 0; }

 private:
  // File number to (line number to site).
  std::map<int, std::map<int, AssertionSite>> files_;
};

// What the scan of a catalogue's source files found.
struct SourceScan {
  AssertionSites sites;
  bool anyFileOpened = false;  // false when none could be opened, or none is named
};

// Scans every source file of `sources`, in ascending file number (paths
// normalised before they are opened). Each file number gets its own (possibly
// empty) set of sites, also when its file cannot be opened.
SourceScan collectAssertionSites(const SourceFileTable& sources);

}  // namespace quallo
