// Micro-benchmarks of the verification's hot steps: the SD matching of one
// progress token after another through a description with every interaction
// operator, and the statechart and flowchart path searches from one logged
// statement to the next, on models of the size the modelling tool writes.

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "chartverify/chart_description.h"
#include "chartverify/chart_paths.h"
#include "model/test_description.h"
#include "sdverify/sd_description.h"
#include "sdverify/sd_matching.h"
#include "verify/verdict.h"

namespace {

constexpr int kBlocks = 10;
// Number of states in the ring, and also of the statements searched in one iteration, which is why
// walkRing counts its items with it.
constexpr int kRing = 100;

// The tokens must stay in the order in which they walk through `sd`, since each one is matched
// from where the one before it left the cursor.
struct SDWorkload {
  quallo::SDDescription sd;
  std::vector<std::string> tokens;
};

// Ten blocks of strict, alternative, option, loop, consider and break, as the
// workload generator writes them; the tokens take the first alternative, the
// option, `loops` rounds of the loop and the break.
SDWorkload sdWorkload(int loops) {
  std::ostringstream text;
  text << "SD_TEST\n";
  std::vector<std::string> tokens;
  // Numbers used up by the earlier blocks. Block 0 writes 1 to 9, block 1 writes 10 to 18, and so
  // on.
  int token = 0;
  for (int block = 0; block < kBlocks; ++block) {
    const std::string label = "(" + std::to_string(block) + ")";
    // Captures `token` by reference, so within a block t(0) to t(8) stay fixed and move on only
    // when `token` is raised at the block's end. In block 1 `token` is 9 and t(2) gives "12".
    auto t = [&](int part) { return std::to_string(token + 1 + part); };
    text << "STRICT_BEGIN\n" << t(0) << "\nALT_BEGIN" << label << "\nALT_OPERAND_BEGIN" << label << "\n"
         << t(1) << "\nALT_OPERAND_END" << label << "\nALT_OPERAND_BEGIN" << label << "\n" << t(2)
         << "\nALT_OPERAND_END" << label << "\nALT_END" << label << "\nOPT_BEGIN" << label
         << "\nOPT_OPERAND_BEGIN" << label << "\n" << t(3) << "\nOPT_OPERAND_END" << label
         << "\nOPT_END" << label << "\nLOOP_BEGIN" << label << "\nLOOP_OPERAND_BEGIN" << label << "\n"
         << t(4) << "\n" << t(5) << "\nLOOP_OPERAND_END" << label << "\nLOOP_END" << label
         << "\nCONSIDER_BEGIN" << label << "\nCONSIDER_OPERAND_BEGIN" << label << "\n" << t(6)
         << "\nCONSIDER_OPERAND_END" << label << "\nCONSIDER_END" << label << "\nBREAK_BEGIN" << label
         << "\nBREAK_OPERAND_BEGIN" << label << "\n" << t(7) << "\nBREAK_OPERAND_END" << label
         << "\nBREAK_END" << label << "\n" << t(8) << "\nSTRICT_END\n";
    // t(2), the message of the second alternative, is written to the description but not pushed
    // here, so the matcher has to get past an operand that was not taken.
    tokens.push_back(t(0));
    tokens.push_back(t(1));
    tokens.push_back(t(3));
    // With `loops` at 0 neither loop message is pushed, and the matching has to go from the option
    // straight to the consider part.
    for (int round = 0; round < loops; ++round) {
      tokens.push_back(t(4));
      tokens.push_back(t(5));
    }
    tokens.push_back(t(6));
    tokens.push_back(t(7));
    tokens.push_back(t(8));
    // Must equal the number of parts a block writes, t(0) to t(8); a smaller step would repeat
    // numbers in the next block and make tokens ambiguous.
    token += 9;
  }
  // One last message outside every block, number 91 after ten blocks, makes the matching leave the
  // final strict part.
  text << token + 1 << "\n";
  tokens.push_back(std::to_string(token + 1));
  std::istringstream in(text.str());
  return {quallo::readTestDescription(in).sd, std::move(tokens)};
}

void BM_MatchSDMessage(benchmark::State& state) {
  const SDWorkload workload = sdWorkload(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // One cursor serves all tokens of a pass and starts again at 0 for the next, so every
    // iteration walks the whole description.
    std::size_t cursor = 0;
    for (const std::string& token : workload.tokens) {
      if (!quallo::matchSDMessage(token, cursor, workload.sd)) state.SkipWithError("token did not match");
    }
  }
  // An item is one token, which keeps the rates of short and long token lists comparable.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(workload.tokens.size()));
}
// Without loop rounds a pass has 10 * 6 + 1 = 61 tokens; with 20 rounds it has 10 * (6 + 40) + 1 =
// 461.
BENCHMARK(BM_MatchSDMessage)->Arg(0)->Arg(20);

void BM_ExtractProgress(benchmark::State& state) {
  const std::string text = "Speed set 17 - progress 17/91 - no:17,91 - GUID 3e9b2d6f-7c81-4a05-8e24-4c5d6e7f8a93";
  std::string numerator, denominator, percentage;
  for (auto _ : state) {
    quallo::extractProgress(text, numerator, denominator, percentage);
    benchmark::DoNotOptimize(numerator);
  }
}
BENCHMARK(BM_ExtractProgress);

std::string guid(char kind, int index) { return "{" + std::string(1, kind) + std::to_string(index) + "}"; }

// Used both for the entry action in the chart and for the statement searched for, so the two texts
// agree to the character.
std::string entryStatement(int index) {
  return "KVT_ASSERT_TRUE(\"state" + std::to_string(index) + "entered\",sm.inState(" +
         std::to_string(index) + "));";
}

// A ring of states, each entered by a statement of its own, each with a way
// into a termination; `statechart` picks the kind line.
quallo::Chart ringChart(bool statechart) {
  std::ostringstream text;
  text << (statechart ? "STATECHART_TEST\n" : "FLOWCHART_TEST\n");
  // Each state lists its ring transition T before its exit X, so the chart offers two ways on from
  // every state.
  for (int index = 0; index < kRing; ++index) {
    text << "STATE_NAME:\nS" << index << "\nGUID:\n" << guid('S', index)
         << "\nSTATE_TYPE:\nNormal\nPARENT_NAME:\nROOT\nPARENT_GUID:\nROOT\nSTATE_ACTION_ENTRY:\nsm.enter();\n"
         << entryStatement(index) << "\nOUT_TRANSITIONS:\n" << guid('T', index) << "\n" << guid('X', index)
         << "\n----------\n";
  }
  // The modulo closes the ring: T99 leads back to S0. Each X transition has no action and leads to
  // {END}, the GUID of the state written last.
  for (int index = 0; index < kRing; ++index) {
    text << "TRANSITION_NAME:\nev" << index << "\nGUID:\n" << guid('T', index)
         << "\nTRANSITION_ACTION:\nsm.move();\nTRANSITION_TARGET:\n" << guid('S', (index + 1) % kRing)
         << "\n----------\nTRANSITION_NAME:\nstop" << index << "\nGUID:\n" << guid('X', index)
         << "\nTRANSITION_TARGET:\n{END}\n----------\n";
  }
  text << "STATE_NAME:\nEnd\nGUID:\n{END}\nSTATE_TYPE:\n"
       << (statechart ? "Termination" : "LocalTermination") << "\nPARENT_NAME:\nROOT\n";
  std::istringstream in(text.str());
  return quallo::readTestDescription(in).chart;
}

void walkRing(benchmark::State& state, bool statechart) {
  const quallo::Chart chart = ringChart(statechart);
  std::vector<std::string> statements;
  // S0 is the first state written, so the statements begin with that of S1 and end with that of
  // S0: 1, 2, ..., 99, 0, one full lap.
  for (int index = 1; index <= kRing; ++index) statements.push_back(entryStatement(index % kRing));
  for (auto _ : state) {
    const quallo::ChartElement* current = chart.first();
    for (const std::string& statement : statements) {
      // A fresh list for each search, so that elements noted in one search do not count as visited
      // in the next.
      quallo::VisitedList visited;
      current = statechart ? quallo::nextStatechartElement(statement, current, visited, chart)
                           : quallo::nextFlowchartElement(statement, current, visited, chart);
      if (current == nullptr) state.SkipWithError("statement not reached");
    }
    // The termination search after the lap is timed with the iteration but not counted as an item.
    quallo::VisitedList visited;
    benchmark::DoNotOptimize(statechart ? quallo::statechartTerminationReachable(current, visited, chart)
                                        : quallo::flowchartTerminationReachable(current, visited, chart));
  }
  state.SetItemsProcessed(state.iterations() * kRing);
}

void BM_StatechartPathSearch(benchmark::State& state) { walkRing(state, true); }
BENCHMARK(BM_StatechartPathSearch);

void BM_FlowchartPathSearch(benchmark::State& state) { walkRing(state, false); }
BENCHMARK(BM_FlowchartPathSearch);

}  // namespace
