#pragma once
// Reads a history (docs/history-format.md) into its values, piece by
// piece, building no document: a context of thousands of test cases keeps
// twenty runs of them and no more. The reading gives a history up at the
// first thing that does not belong in one, and tells why (HistoryState).

#include <memory>
#include <string>
#include <string_view>

#include "history/history_format.h"

namespace quallo {

class HistoryReader {
 public:
  // Reads the history of the report of `kind` ("rk_testcase",
  // "rk_testcontext") whose full name is `fullName`: a history of another
  // report is Foreign.
  HistoryReader(std::string kind, std::string fullName);
  ~HistoryReader();
  HistoryReader(const HistoryReader&) = delete;
  HistoryReader& operator=(const HistoryReader&) = delete;

  // Hands the next piece of the file over; false once the reading is
  // decided, so that nothing more needs to be read.
  bool feed(std::string_view piece);

  // The reading once everything was fed; runs of an earlier format come
  // brought up to kHistoryFormat.
  HistoryReading finish();

  // After finish(): the bytes were a history document, of whatever report:
  // well formed, with the history's root and no document type.
  bool wasHistoryDocument() const;

  // The size of the pieces that feed() takes best.
  static std::size_t pieceSize();

 private:
  struct Reading;
  std::unique_ptr<Reading> reading_;
};

}  // namespace quallo
