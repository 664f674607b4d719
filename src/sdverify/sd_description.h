#pragma once
// The SD section of a test case's test description: the expected progress
// tokens of an SD test, one message line each, bracketed by interaction
// operator lines ("ALT_OPERAND_BEGIN(1)", "LOOP_END(2)", ...). The lines stay
// a flat list; the matching interprets the operator lines as it walks them,
// through a line index and a step table that the description builds on
// first use. The test description reader fills one description per test
// case's model; the SD matching reads it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quallo {

class SDStepTable;  // sdverify/sd_step_table.h

// The cleaned lines of one SD section, in file order (index 0 is the line
// after the "SD_TEST" line). Empty lines are kept.
using SDLines = std::vector<std::string>;

// Finds lines of one description by their exact text without walking the
// lines in between: the matching's scans for an operator's next line and its
// token look-ups inside a loop body stay cheap on descriptions of hundreds of
// thousands of lines, however often the cursor goes back over a loop.
class SDLineIndex {
 public:
  // Indexes `lines`, which must outlive the index and stay unchanged.
  explicit SDLineIndex(const SDLines& lines);

  // The first position at or after `from` whose line equals `text`, or the
  // line count when there is none.
  std::size_t firstFrom(std::string_view text, std::size_t from) const;
  // The last position at or before `upTo` whose line equals `text`, or
  // std::string::npos when there is none.
  std::size_t lastUpTo(std::string_view text, std::size_t upTo) const;
  // By position, whether no line before it holds the same text: one pass
  // over the index.
  std::vector<bool> firstOccurrences() const;

 private:
  const SDLines& lines_;
  // (hash of the line, position), sorted: the positions of one text stand
  // together, in ascending order.
  std::vector<std::pair<std::uint64_t, std::size_t>> entries_;
};

class SDDescription {
 public:
  SDDescription();
  explicit SDDescription(SDLines lines);
  // A copy or a move takes the lines; the tables are built again on first use.
  SDDescription(const SDDescription& other);
  SDDescription(SDDescription&& other) noexcept;
  SDDescription& operator=(const SDDescription& other);
  SDDescription& operator=(SDDescription&& other) noexcept;
  ~SDDescription();

  const SDLines& lines() const { return lines_; }
  std::size_t size() const { return lines_.size(); }
  const std::string& operator[](std::size_t line) const { return lines_[line]; }

  // Reads one cleaned line of the SD section: false for a line that begins
  // with "PAR_BEGIN" (the parallel operator, which the matching does not
  // know; the line is not kept), true once the line is appended.
  bool readSectionLine(std::string line);

  // The line index and the step table, built on first use (a description
  // too long for a step table throws RunError there). Valid as long as the
  // description is neither changed nor moved.
  const SDLineIndex& index() const;
  const SDStepTable& steps() const;

 private:
  void dropTables();

  SDLines lines_;
  // Built on first use; dropped with the lines they point into. The step
  // table points into the index as well.
  mutable std::unique_ptr<SDLineIndex> index_;
  mutable std::unique_ptr<SDStepTable> steps_;
};

}  // namespace quallo
