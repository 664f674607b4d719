#pragma once
// The exit codes of a report run: how the calling test environment learns the
// verdict of what was reported, or what went wrong.

namespace quallo {

// Verdict codes, produced by the report documents from the verdict of the
// reported test case or test context.
constexpr int kExitPassed = 0;
constexpr int kExitFailed = 10;
constexpr int kExitError = 11;          // test case reports only
constexpr int kExitUndefined = 12;      // any other verdict; also nothing selected
constexpr int kExitNotTerminated = 13;  // test case reports only

// Failures of the run itself.
constexpr int kExitUsage = 20;             // the command line is incomplete
constexpr int kExitInfoFile = 21;          // the info file cannot be opened
constexpr int kExitTestCaseMissing = 22;   // "-tcase" names no test case of the catalogue
constexpr int kExitResultFile = 24;        // the result file could not be read
constexpr int kExitReportFiles = 25;       // the report's XML or HTML file was not made
constexpr int kExitUnexpected = 30;        // an exception ended the run

}  // namespace quallo
