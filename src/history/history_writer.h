#pragma once
// Writes a history (docs/history-format.md): the runs kept from the one
// read and the run of this report, in the format kHistoryFormat.

#include <string>

#include "history/history_format.h"
#include "report/report_summary.h"

namespace quallo {

// The history text once the run of `report` (at `utcTime`, see
// utcTimeText()) is added to `earlier`: its last kHistoryRuns - 1 runs and
// this one, as many of them as fit within kHistoryMaxBytes. Each test case
// of the run is the report's, with its page as the summary says;
// `contextPage` is the address of the test context's page from the page of
// a test case report (empty where there is none). A history that was not
// kept begins anew; its first run records the reason and `keptAs`, the name
// the old file was kept under (empty when it could not be kept). Empty when
// this run alone is larger than kHistoryMaxBytes.
std::string historyWithRun(HistoryReading earlier, const ReportSummary& report,
                           const std::string& contextPage, const std::string& utcTime,
                           const std::string& keptAs);

}  // namespace quallo
