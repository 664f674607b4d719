#pragma once
// The SD section of a test case's test description: the expected progress
// tokens of an SD test, one message line each, bracketed by interaction
// operator lines ("ALT_OPERAND_BEGIN(1)", "LOOP_END(2)", ...). The lines stay
// a flat list; the matching interprets the operator lines as it walks them,
// through a line index and a step table that the table builds beside each
// description on first use. The test description reader fills one
// description per test case, the SD matching and the report builder read it,
// and releaseSDDescriptions() gives the table up at the end of the run.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quallo {

class SDStepTable;  // sdverify/sd_step_table.h

// The cleaned lines of one SD section, in file order (index 0 is the line
// after the "SD_TEST" line). Empty lines are kept.
using SDDescription = std::vector<std::string>;

// The shape of the run's table: test case number to its SD description. The
// table itself lives in sd_description.cpp and is reached through the
// functions below.
using SDDescriptionTable = std::map<int, SDDescription>;

// Finds lines of one description by their exact text without walking the
// lines in between: the matching's scans for an operator's next line and its
// token look-ups inside a loop body stay cheap on descriptions of hundreds of
// thousands of lines, however often the cursor goes back over a loop.
class SDLineIndex {
 public:
  // Indexes `lines`, which must outlive the index and stay unchanged.
  explicit SDLineIndex(const SDDescription& lines);

  // The first position at or after `from` whose line equals `text`, or the
  // line count when there is none.
  std::size_t firstFrom(std::string_view text, std::size_t from) const;
  // The last position at or before `upTo` whose line equals `text`, or
  // std::string::npos when there is none.
  std::size_t lastUpTo(std::string_view text, std::size_t upTo) const;

 private:
  const SDDescription& lines_;
  // (hash of the line, position), sorted: the positions of one text stand
  // together, in ascending order.
  std::vector<std::pair<std::uint64_t, std::size_t>> entries_;
};

// A new, empty description for `testCaseNumber`, replacing any it had. The
// reader appends the section's lines to the returned list; the reference
// stays valid until the entry is replaced or released. Lines may be appended
// at any time, but not changed once the description has been matched.
SDDescription& createSDDescription(int testCaseNumber);

// Stores `lines` as the description of `testCaseNumber`, replacing any it had.
void fillSDDescription(int testCaseNumber, SDDescription lines);

// The description of `testCaseNumber`, or nullptr when the table holds none.
const SDDescription* findSDDescription(int testCaseNumber);

// The line index of the description of `testCaseNumber`, built on first use
// (and again once lines were appended since); nullptr when the table holds no
// description for it. Valid until the entry is replaced or released.
const SDLineIndex* findSDLineIndex(int testCaseNumber);

// The step table of the description of `testCaseNumber`, built on first use
// (and again once lines were appended since); nullptr when the table holds no
// description for it. Valid until the entry is replaced or released.
const SDStepTable* findSDStepTable(int testCaseNumber);

// Gives up the description of `testCaseNumber`, if any.
void releaseSDDescription(int testCaseNumber);

// Gives up every description of the run.
void releaseSDDescriptions();

}  // namespace quallo
