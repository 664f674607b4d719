#pragma once
// The chart section of a test case's test description: the states and
// transitions of the flowchart or statechart the test case was generated
// from, as key lines ("STATE_NAME:", "GUID:", ...) each followed by its value
// lines. The test description reader hands the section's lines to a
// ChartReader, which builds the Chart of the test case's model; the path
// searches (chartverify/chart_paths.h) walk it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quallo {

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

// What the path searches found in one chart so far. Most logs name each
// statement once or a few times, and most searches never come again; a log
// that goes round a loop of the chart repeats the same searches round after
// round. So a search is remembered only when it comes a second time: the
// first time, only its fingerprint (a hash of the kind of search, the start
// and the statement) goes into a flat table, some 16 bytes a search; the
// second time its result is kept in full, with the statement, under the
// fingerprint, and from the third on it is answered from there.
class ChartPathResults {
 public:
  // One search whose result is kept: the kind (flowchart or statechart), the
  // element it started from, the statement as logged, and what it found
  // (nullptr for none).
  struct Remembered {
    bool flowchart;
    const ChartElement* start;
    std::string statement;
    const ChartElement* found;
  };

  // The kept result of the search, when there is one.
  const Remembered* find(std::uint64_t fingerprint, bool flowchart, const ChartElement* start,
                         const std::string& statement) const;
  // Marks the search with `fingerprint` as made; true when it was made before
  // (or another one with the same fingerprint was: it is then kept early,
  // which changes no result).
  bool seenBefore(std::uint64_t fingerprint);
  // Keeps the result of a search.
  void remember(std::uint64_t fingerprint, Remembered search);

  std::size_t rememberedCount() const { return remembered_.size(); }

 private:
  std::vector<std::uint64_t> seen_;  // open addressing; 0 is a free slot
  std::size_t seenCount_ = 0;
  std::unordered_multimap<std::uint64_t, Remembered> remembered_;
};

// A chart: its elements, found by guid through an index built with it, and
// the results of the path searches made in it so far. The elements never
// change once the chart is made, so the searches may keep pointers to them
// (a move keeps them where they are; a chart is not copied).
class Chart {
 public:
  Chart() = default;
  explicit Chart(ChartElementList elements);
  Chart(Chart&&) = default;
  Chart& operator=(Chart&&) = default;
  Chart(const Chart&) = delete;
  Chart& operator=(const Chart&) = delete;

  const ChartElementList& elements() const { return elements_; }

  // The first element whose `guid` equals `guid` exactly, or nullptr. Looked
  // up through an index built on the first call.
  const ChartElement* findByGuid(const std::string& guid) const;

  // The first element, or nullptr when there is none: where the path
  // verification starts.
  const ChartElement* first() const { return elements_.empty() ? nullptr : &elements_.front(); }

  // The path search results kept with the chart; empty for a new chart. They
  // cannot change a result: a search remembered gives what it gave.
  ChartPathResults& pathResults() const { return pathResults_; }

 private:
  ChartElementList elements_;
  // Guid to the position of the first element with it. The keys view the
  // elements' own guids, which stay where they are as long as the chart.
  mutable std::unordered_map<std::string_view, std::size_t> firstByGuid_;
  mutable bool indexed_ = false;
  mutable ChartPathResults pathResults_;
};

// Reads the lines of a chart section, one cleaned line at a time, into its
// elements. Key lines may stand before the chart's kind line; a value line
// then has no element to fill and is passed over.
class ChartReader {
 public:
  enum class Line { Read, UnsupportedElement };

  // A new, empty chart (a "FLOWCHART_TEST" or "STATECHART_TEST" line): the
  // elements read before are gone, so no value line can reach them.
  void startChart();

  // Reads one line: a key line picks what the value lines after it fill, a
  // line of ten "-" ends the key's values, any other line is a value line.
  // UnsupportedElement for a "SUB_STATECHART" line and for a state type
  // value that begins with "Diagram", "And", "History" or "Stub": states the
  // path searches cannot follow.
  Line readLine(const std::string& line);

  // The chart read so far; the reader goes on with no elements, and a value
  // line then has no element to fill until a key line makes one.
  Chart takeChart();

 private:
  ChartElementList elements_;
  bool chartStarted_ = false;
  bool hasCurrentElement_ = false;  // the current element is the last one of `elements_`
  int keyLine_ = -1;                // the key whose values the value lines fill; -1 for none
};

}  // namespace quallo
