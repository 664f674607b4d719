#include "driver/run.h"

#include <cstdio>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "driver/command_line.h"
#include "driver/reports.h"
#include "execlog/result_file.h"
#include "platform/process.h"
#include "render/report_files.h"
#include "report/xml_writer.h"
#include "util/exit_codes.h"
#include "util/run_settings.h"

namespace quallo {

namespace {

// The run's messages on standard output; those of its reports are printed
// where the reports are written (driver/reports.cpp).
void printInfoFileUnread(const std::string& infoFile) {
  std::printf("infofile <%s> could not be read correctly.\n", infoFile.c_str());
}
void printResultFileUnread(const std::string& resultFile) {
  std::printf("resultfile <%s> could not be read correctly.\n", resultFile.c_str());
}
void printSourcesUnread() {
  std::fputs("Assertions could not be collected correctly from files specified in infofile.\n", stdout);
}
void printUnexpectedError() { std::fputs("Unexpected error in quallo", stdout); }

int runReportRun(int argc, const char* const* argv) {
  const std::optional<RunSettings> settings = parseCommandLine(argc, argv);
  if (!settings) {
    printUsage();
    return kExitUsage;
  }
  const std::optional<TestCatalogue> catalogue = readInfoFile(settings->infoFile);
  if (!catalogue) {
    printInfoFileUnread(settings->infoFile);
    return kExitInfoFile;
  }
  // An unreadable result file does not stop the run: the reports are still
  // written, without recorded runs, and the run ends with its own code.
  ResultFileReading reading =
      readResultFile(settings->resultFile, catalogue->sourceFileTable,
                     RunSelection(reportedTestCases(*settings, *catalogue)));
  if (reading.form == ResultFileForm::Short && !reading.sourcesScanned) printSourcesUnread();
  if (!reading.logRead) printResultFileUnread(settings->resultFile);

  ReportRun run{*settings, *catalogue, reading.runs, pageProcessor(settings->programDirectory)};
  const int code = writeReports(run);
  return reading.form == ResultFileForm::Undetermined ? kExitResultFile : code;
}

}  // namespace

int runQuallo(int argc, const char* const* argv) {
  // libxml2 reports a failed write (a full disk) on standard error; quallo
  // says what went wrong by its exit code alone.
  silenceXmlErrors();
  tuneMemoryForLargeTrees();
  try {
    return runReportRun(argc, argv);
  } catch (...) {
    printUnexpectedError();
    return kExitUnexpected;
  }
}

}  // namespace quallo
