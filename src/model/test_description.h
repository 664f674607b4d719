#pragma once
// The test description file that the modelling tool leaves beside the
// reports, one per test case: its kind line tells from what the test case was
// generated (a sequence diagram, a flowchart, a statechart or code alone),
// and the lines after it describe the sequence diagram (read by the SD
// description, sdverify/) or the states and transitions of the chart (read
// by the chart reader, chartverify/). What it says is the test case's model,
// which each report reads afresh and gives up with its test case's result.

#include <istream>
#include <string>

#include "chartverify/chart_description.h"
#include "sdverify/sd_description.h"

namespace quallo {

// What the reading of a test description found; the values are the codes the
// outcome has throughout the system.
enum class DescriptionOutcome {
  DescriptionFileMissing = -1,   // the file cannot be opened
  UnsupportedChartElement = -2,  // SUB_STATECHART, or a Diagram, And, History or Stub state
  ParallelOperator = -10,        // the SD section holds a PAR_BEGIN line
  NoTestKind = 0,                // no kind line
  FlowchartTest = 1,
  StatechartTest = 2,
  SDTest = 3,
  CodeTest = 4,
};

// A test case's model: what its test description says it was generated
// from, and, for an SD test, its SD description or, for a flowchart or
// statechart test, its chart. Every other outcome carries neither: code
// alone, or a description the verification cannot use, and why.
struct TestModel {
  DescriptionOutcome outcome = DescriptionOutcome::NoTestKind;
  SDDescription sd;  // filled for SDTest only
  Chart chart;       // filled for FlowchartTest and StatechartTest only
};

// Reads test description lines from `in`. Every line is cleaned first: the
// first carriage return goes, then the indentation (blanks and tabs), then
// every blank. The last kind line decides the outcome: an "SD_TEST" line
// makes every line after it one of the SD section, a "FLOWCHART_TEST" or
// "STATECHART_TEST" line starts the chart over, a "CODE_TEST" line makes a
// code test. A "PAR_BEGIN" in the SD section and an element the path
// searches cannot follow end the reading with their outcome.
TestModel readTestDescription(std::istream& in);

// The model of the test case `fullName`, read from its test description
// file: `outDirectory`, "\", the last name component of the full name,
// ".ver". DescriptionFileMissing when the file cannot be opened.
TestModel readTestDescriptionOf(const std::string& outDirectory, const std::string& fullName);

}  // namespace quallo
