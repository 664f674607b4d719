#pragma once
// The test description file that the modelling tool leaves beside the
// reports, one per test case: its kind line tells from what the test case was
// generated (a sequence diagram, a flowchart, a statechart or code alone),
// and the lines after it describe the sequence diagram or the states and
// transitions of the chart. The report builder reads each test case's file
// once per report through readTestDescription(); the outcome picks the
// verification. The chart elements read here serve the path searches
// (chartverify/chart_paths.h) only; releaseChartElements() gives the table up
// at the end of the run.

#include <cstddef>
#include <istream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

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

// One state or one transition of a chart. Every text is cleaned like its
// file line (no blanks). An element with a non-empty `stateName` is a state,
// one with an empty `stateName` and a non-empty `transitionName` a
// transition. Elements refer to each other by `guid`.
struct ChartElement {
  std::string guid;
  std::string stateName;
  std::string stateType;    // "LocalTermination", "Termination", ...
  std::string parentName;   // the enclosing state's name; "ROOT" at the top level
  std::string parentGuid;   // the enclosing state's guid
  std::string entryAction;  // action code, in which assertion statements stand
  std::string exitAction;
  std::string internalAction;
  std::string defaultTransition;            // guid
  std::vector<std::string> outTransitions;  // guids, in file order
  std::string transitionName;
  std::string transitionAction;
  std::string transitionTarget;  // guid
};

// One test case's elements in file order.
using ChartElementList = std::vector<ChartElement>;
// The shape of the run's table: test case number to its elements. The table
// itself lives in description_file.cpp and is reached through the functions
// below.
using ChartElementTable = std::map<int, ChartElementList>;

// Reads the test description file of `testCaseNumber`: the output directory
// of the run settings, "\", the last name component of the test case's full
// name in the catalogue, ".ver". DescriptionFileMissing when it cannot be
// opened; the tables are then left as they are.
DescriptionOutcome readTestDescription(int testCaseNumber);

// Reads test description lines from `in` for `testCaseNumber`. An "SD_TEST"
// line creates (or replaces) the test case's SD description, a
// "FLOWCHART_TEST" or "STATECHART_TEST" line its element list; what was read
// before the reading ends early stays in the tables.
DescriptionOutcome readTestDescription(std::istream& in, int testCaseNumber);

// A new, empty element list for `testCaseNumber`, replacing any it had. The
// reference stays valid until the entry is replaced or released. Elements
// must not change once findElementByGuid() has been asked about the list,
// other than by replacing the list.
ChartElementList& createChartElementList(int testCaseNumber);

// Stores `elements` as the list of `testCaseNumber`, replacing any it had.
void fillChartElements(int testCaseNumber, ChartElementList elements);

// The element list of `testCaseNumber`, or nullptr when the table holds none.
const ChartElementList* findChartElements(int testCaseNumber);

// The first element of the test case's list whose `guid` equals `guid`
// exactly, or nullptr (also when the test case has no list). Looked up
// through an index built once per list.
const ChartElement* findElementByGuid(const std::string& guid, int testCaseNumber);

// The first element of the test case's list, or nullptr when the list is
// empty or absent: where the path verification starts.
const ChartElement* firstChartElement(int testCaseNumber);

// What the path searches found in one element list so far
// (chartverify/chart_paths.h): for each statement as logged, by the element a
// search for it started from, the element it found (nullptr for none); a
// table per kind of path search.
struct ChartPathResults {
  using ByStart = std::unordered_map<const ChartElement*, const ChartElement*>;
  std::unordered_map<std::string, ByStart> flowchart;
  std::unordered_map<std::string, ByStart> statechart;
};

// The path search results kept with the element list of `testCaseNumber`:
// empty for a new list, and emptied again once elements were added since
// they were found; nullptr when the table holds no list. Given up with the
// list when it is replaced or released.
ChartPathResults* findChartPathResults(int testCaseNumber);

// Gives up the element list of `testCaseNumber`, if any.
void releaseChartElementList(int testCaseNumber);

// Gives up every element list of the run.
void releaseChartElements();

}  // namespace quallo
