// Feeds the test description reader, then walks the model it read the way
// the verification does: the SD matching, token after token, for an SD
// description, and the flowchart and statechart path searches, statement
// after statement, with the termination searches at the end, for a chart. The
// first part of the input is the test description file; a second part, when
// there is one, holds the logged progress tokens or statements, one a line.
// Without it the description's own lines are the tokens and statements. Each
// token is matched by the line-by-line reference as well, and each path
// search is made both afresh and through the results remembered with the
// chart; a different result, cursor or exception stops the fuzzer, and so
// does a model that carries a part its outcome does not use.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "chartverify/chart_description.h"
#include "chartverify/chart_paths.h"
#include "fuzz_input.h"
#include "model/test_description.h"
#include "sd_matching_reference.h"
#include "sdverify/sd_description.h"
#include "sdverify/sd_matching.h"
#include "util/run_error.h"

namespace {

// The outcome of one match: false, true, or 2 when it threw (an operator
// line without a label, with which the run would end with 30). Any other
// exception escapes and stops the fuzzer.
template <typename Match>
int matchOnce(Match match, const std::string& token, std::size_t& cursor,
              const quallo::SDDescription& sd) {
  try {
    return match(token, cursor, sd) ? 1 : 0;
  } catch (const quallo::RunError&) {
    return 2;
  }
}

void matchTokens(const quallo::SDDescription& sd, const std::vector<std::string>& tokens) {
  std::size_t cursor = 0;
  for (const std::string& token : tokens) {
    try {
      (void)quallo::operandContains(token, cursor, sd);
    } catch (const quallo::RunError&) {
      // An operand begin line without a label: the run would end with 30.
    }
    std::size_t referenceCursor = cursor;
    const int outcome = matchOnce(quallo::matchSDMessage, token, cursor, sd);
    if (matchOnce(quallo::matchSDMessageReference, token, referenceCursor, sd) != outcome ||
        referenceCursor != cursor) {
      __builtin_trap();
    }
    if (cursor > sd.size()) __builtin_trap();
    if (outcome != 1) break;
  }
}

void walkChart(const quallo::Chart& chart, const std::vector<std::string>& statements,
               bool flowchart) {
  const quallo::ChartElement* current = chart.first();
  for (const std::string& statement : statements) {
    if (current == nullptr) break;
    quallo::VisitedList visited;
    const quallo::ChartElement* fresh =
        flowchart ? quallo::nextFlowchartElement(statement, current, visited, chart)
                  : quallo::nextStatechartElement(statement, current, visited, chart);
    if (fresh != (flowchart ? quallo::nextFlowchartElement(statement, current, chart)
                            : quallo::nextStatechartElement(statement, current, chart))) {
      __builtin_trap();
    }
    current = fresh;
  }
  quallo::VisitedList visited;
  if (flowchart) {
    (void)quallo::flowchartTerminationReachable(current, visited, chart);
  } else {
    (void)quallo::statechartTerminationReachable(current, visited, chart);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<quallo::fuzz::InputPart> parts = quallo::fuzz::splitInput(data, size);
  std::istringstream in(parts[0].text);
  const quallo::TestModel model = quallo::readTestDescription(in);
  // A model carries only the part its outcome uses.
  const bool sdTest = model.outcome == quallo::DescriptionOutcome::SDTest;
  const bool chartTest = model.outcome == quallo::DescriptionOutcome::FlowchartTest ||
                         model.outcome == quallo::DescriptionOutcome::StatechartTest;
  if ((!sdTest && model.sd.size() != 0) || (!chartTest && !model.chart.elements().empty())) {
    __builtin_trap();
  }
  const std::vector<std::string> steps =
      quallo::fuzz::linesOf(parts.size() > 1 ? parts[1].text : parts[0].text);
  matchTokens(model.sd, steps);
  walkChart(model.chart, steps, true);
  walkChart(model.chart, steps, false);
  return 0;
}
