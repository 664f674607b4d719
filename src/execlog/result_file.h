#pragma once
// The entry to the execution log: tells which form the result file has and
// hands it to the reader of that form, which returns the test runs.

#include <istream>
#include <string>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"

namespace quallo {

// The form of a result file, told by its first line that begins with
// "ASSERTION=" (short) or "FULLASSERTION=" (full), at its very first character.
enum class ResultFileForm { Undetermined, Short, Full };

// The form of the result file text `in`, read from its start up to its first
// assertion line; Undetermined when it holds none.
ResultFileForm detectResultFileForm(std::istream& in);

// What the reading of a result file found.
struct ResultFileReading {
  // Undetermined when the file cannot be opened or holds no assertion line
  // of either form; the runs are then empty.
  ResultFileForm form = ResultFileForm::Undetermined;
  // Short form: false when no source file of the catalogue could be opened
  // for the scan of assertion statements (or the catalogue names none).
  bool sourcesScanned = true;
  // False when the reader of the form could not open the file again.
  bool logRead = false;
  RunTable runs;
};

// Reads the result file at `path`: tells its form, scans `sources` for the
// short form's statements, and keeps the runs that `selection` keeps.
ResultFileReading readResultFile(const std::string& path, const SourceFileTable& sources,
                                 const RunSelection& selection);

}  // namespace quallo
