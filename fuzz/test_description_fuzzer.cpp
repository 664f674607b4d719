// Feeds the test description reader, then walks what it read the way the
// report does: the SD matching, token after token, for an SD description, and
// the flowchart and statechart path searches, statement after statement, with
// the termination searches at the end, for a chart. The first part of the
// input is the test description file; a second part, when there is one, holds
// the logged progress tokens or statements, one a line. Without it the
// description's own lines are the tokens and statements. Each token is
// matched by the line-by-line reference as well, and each path search is
// made both afresh and through the results remembered with the chart; a
// different result, cursor or exception stops the fuzzer.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartverify/chart_paths.h"
#include "chartverify/description_file.h"
#include "driver/run_flow.h"
#include "fuzz_input.h"
#include "sdverify/sd_description.h"
#include "sdverify/sd_matching.h"
#include "sdverify/sd_matching_reference.h"

namespace {

constexpr int kTestCase = 1;

// The outcome of one match: false, true, or 2 when it threw (an operator
// line without a label, with which the run would end with 30).
template <typename Match>
int matchOnce(Match match, const std::string& token, std::size_t& cursor) {
  try {
    return match(token, cursor, kTestCase) ? 1 : 0;
  } catch (const std::runtime_error&) {
    return 2;
  }
}

void matchTokens(const std::vector<std::string>& tokens) {
  const quallo::SDDescription* description = quallo::findSDDescription(kTestCase);
  if (description == nullptr) return;
  std::size_t cursor = 0;
  for (const std::string& token : tokens) {
    try {
      (void)quallo::operandContains(token, cursor, kTestCase);
    } catch (const std::runtime_error&) {
      // An operand begin line without a label: the run would end with 30.
    }
    std::size_t referenceCursor = cursor;
    const int outcome = matchOnce(quallo::matchSDMessage, token, cursor);
    if (matchOnce(quallo::matchSDMessageReference, token, referenceCursor) != outcome ||
        referenceCursor != cursor) {
      __builtin_trap();
    }
    if (cursor > description->size()) __builtin_trap();
    if (outcome != 1) break;
  }
}

void walkChart(const std::vector<std::string>& statements, bool flowchart) {
  const quallo::ChartElement* current = quallo::firstChartElement(kTestCase);
  for (const std::string& statement : statements) {
    if (current == nullptr) break;
    quallo::VisitedList visited;
    const quallo::ChartElement* fresh =
        flowchart ? quallo::nextFlowchartElement(statement, current, visited, kTestCase)
                  : quallo::nextStatechartElement(statement, current, visited, kTestCase);
    if (fresh != (flowchart ? quallo::nextFlowchartElement(statement, current, kTestCase)
                            : quallo::nextStatechartElement(statement, current, kTestCase))) {
      __builtin_trap();
    }
    current = fresh;
  }
  quallo::VisitedList visited;
  if (flowchart) {
    (void)quallo::flowchartTerminationReachable(current, visited, kTestCase);
  } else {
    (void)quallo::statechartTerminationReachable(current, visited, kTestCase);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<quallo::fuzz::InputPart> parts = quallo::fuzz::splitInput(data, size);
  std::istringstream in(parts[0].text);
  (void)quallo::readTestDescription(in, kTestCase);
  const std::vector<std::string> steps =
      quallo::fuzz::linesOf(parts.size() > 1 ? parts[1].text : parts[0].text);
  matchTokens(steps);
  walkChart(steps, true);
  walkChart(steps, false);
  quallo::releaseRunTables();
  return 0;
}
