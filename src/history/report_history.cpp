#include "history/report_history.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "history/history_reader.h"
#include "history/history_writer.h"
#include "platform/files.h"
#include "platform/system_info.h"

namespace quallo {

namespace {

// Renames what stands at `path`, while it is still `identity`, to `base`, or
// to "<base>.2", "<base>.3" and so on while those are taken. The name it
// went under; empty when it stayed where it was (gone, another file in its
// place, or not movable).
std::string setAside(const std::string& path, const std::string& base, const FileIdentity& identity) {
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
    if (renameFileAside(path, name, identity)) return name;
    if (entryKindOf(name) == EntryKind::Missing) break;  // the name was free
  }
  return {};
}

// Sets aside the history at `path`, read as `identity`, for `state`:
// "<name>.<reason>" (see setAside()). The file name it is kept under, or
// empty; `changed` tells whether another file than the one read stands at
// the path.
std::string keepAside(const std::string& path, HistoryState state, const FileIdentity& identity,
                      bool& changed) {
  const std::string kept = setAside(path, path + "." + restartReason(state), identity);
  if (!kept.empty()) {
    changed = false;
    return kept.substr(kept.find_last_of("\\/") + 1);
  }
  OwnFileReader now;
  now.open(path);
  changed = now.identity().known && !(now.identity() == identity);
  return {};
}

// The history folder of `path` when it can hold histories: a folder of its
// own, made where none is. Where a link (or a pipe, a device) stands in its
// place it is set aside as "history.unused" (".unused.2", ...) and a folder
// made: nothing is ever written or read through it. A plain file of that
// name is left alone. False when no folder could be had.
bool historyFolderReady(const std::string& path) {
  const std::string folder = path.substr(0, path.find_last_of("\\/"));
  switch (entryKindOf(folder)) {
    case EntryKind::Directory:
      return true;
    case EntryKind::Missing:
      return makeDirectory(folder) || entryKindOf(folder) == EntryKind::Directory;
    case EntryKind::File:
      return false;  // somebody's file of that name: left alone, no history
    case EntryKind::Link:
    case EntryKind::Other:
      break;
  }
  OwnFileReader found;
  found.open(folder);
  if (setAside(folder, folder + ".unused", found.identity()).empty()) return false;
  return makeDirectory(folder) || entryKindOf(folder) == EntryKind::Directory;
}

// What stood at a history's place and what became of it, for the page.
struct EarlierHistory {
  HistoryReading reading;
  OwnFileReader::Found found = OwnFileReader::Found::Missing;
  FileIdentity identity;  // of what was found, to set aside only that
  bool folder = false;     // a folder in its place: left alone, and no history
};

// Reads the file at `path` into `reader`, piece by piece, up to the end or
// until the reading is decided. False, with nothing read, for a file that
// is not read at all: a link, a pipe, a device or a folder in its place, one
// that cannot be opened, or a file larger than any history this program
// writes (also one that grows past that while it is read). What was found
// there and its identity go to `found` and `identity`.
bool feedFile(const std::string& path, HistoryReader& reader, OwnFileReader::Found& found,
              FileIdentity& identity) {
  OwnFileReader file;
  found = file.open(path);
  identity = file.identity();
  if (found != OwnFileReader::Found::File || file.size() > kHistoryMaxBytes) return false;
  std::string piece(HistoryReader::pieceSize(), '\0');
  std::uint64_t total = 0;
  for (;;) {
    const long long count = file.read(piece.data(), piece.size());
    if (count < 0) return false;
    total += static_cast<std::uint64_t>(count);
    if (total > kHistoryMaxBytes) return false;
    if (count == 0 || !reader.feed(std::string_view(piece.data(), static_cast<std::size_t>(count)))) {
      return true;
    }
  }
}

EarlierHistory readHistoryFile(const std::string& path, const ReportSummary& report) {
  EarlierHistory earlier;
  HistoryReader reader(report.kind, report.fullName);
  const bool read = feedFile(path, reader, earlier.found, earlier.identity);
  if (earlier.found == OwnFileReader::Found::Missing) return earlier;
  if (!read) {
    earlier.reading.state = HistoryState::Unreadable;
    earlier.folder = earlier.found == OwnFileReader::Found::NotAFile && entryKindOf(path) == EntryKind::Directory;
    return earlier;
  }
  earlier.reading = reader.finish();
  return earlier;
}

}  // namespace

bool isHistoryDocument(const std::string& path) noexcept {
  try {
    HistoryReader reader{std::string(), std::string()};
    OwnFileReader::Found found;
    FileIdentity identity;
    if (!feedFile(path, reader, found, identity)) return false;
    reader.finish();
    return reader.wasHistoryDocument();
  } catch (...) {
    return false;
  }
}

std::string historyPath(const std::string& reportPath) {
  // The page finds the history by the report's name as the report holds it,
  // in UTF-8, whatever bytes the report's own file name keeps.
  const std::string::size_type separator = reportPath.find_last_of("\\/");
  if (separator == std::string::npos) return "history\\" + fileNameForAddressOf(reportPath);
  return reportPath.substr(0, separator + 1) + "history\\" +
         fileNameForAddressOf(reportPath.substr(separator + 1));
}

HistoryForPage recordReportRun(const std::string& reportPath, const ReportSummary& report,
                               const std::string& contextPage,
                               std::int64_t millis, bool flushToDisk) noexcept {
  try {
    const std::string path = historyPath(reportPath);
    if (!historyFolderReady(path)) {
      // Nothing can be read at the path through a folder that is not there;
      // through anything else in its place the page must not read.
      const EntryKind folder = entryKindOf(path.substr(0, path.find_last_of("\\/")));
      return folder == EntryKind::Missing || folder == EntryKind::File ? HistoryForPage::None
                                                                       : HistoryForPage::Unchecked;
    }
    // Another run may set the same history aside and write a new one while
    // this one reads it: what is set aside is only the file that was read,
    // and a file found in its place is read anew.
    EarlierHistory earlier;
    std::string keptAs;
    for (int attempt = 0; attempt < 3; ++attempt) {
      earlier = readHistoryFile(path, report);
      // A folder can be neither replaced nor read by the page.
      if (earlier.folder) return HistoryForPage::None;
      if (*restartReason(earlier.reading.state) == '\0') break;
      bool changed = false;
      keptAs = keepAside(path, earlier.reading.state, earlier.identity, changed);
      if (!changed) break;
    }
    const bool setAside = !keptAs.empty();
    const bool takenOn = earlier.reading.state == HistoryState::Kept;
    const std::string text = historyWithRun(std::move(earlier.reading), report, contextPage,
                                            utcTimeText(millis), keptAs);
    if (!text.empty() &&
        replaceFileContents(path, text, flushToDisk, ReplacementFile::AtLink::Replace)) {
      return HistoryForPage::ThisRun;
    }
    // What is left at the path is what this run read and took on, what it
    // set aside (nothing), or what it could neither read nor move.
    if (takenOn) return HistoryForPage::Earlier;
    if (setAside || earlier.found == OwnFileReader::Found::Missing) {
      return entryKindOf(path) == EntryKind::Missing ? HistoryForPage::None : HistoryForPage::Unchecked;
    }
    return HistoryForPage::Unchecked;
  } catch (...) {
    return HistoryForPage::Unchecked;
  }
}

}  // namespace quallo
