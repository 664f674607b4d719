// Micro-benchmarks of the execution log's hot steps: the assertion macro
// parser that runs on every log line, the two log readers with their
// grouping, and the matching of a logged path to a source file.

#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "catalogue/catalogue.h"
#include "execlog/assertion_macro.h"
#include "execlog/assertion_sites.h"
#include "execlog/full_form_log.h"
#include "execlog/run_table.h"
#include "execlog/short_form_log.h"

namespace {

const std::string kSDStatement =
    "KVT_ASSERT_SD(\"itsMotor\", \"evSetSpeed\", \"Speed set 17 - progress 17/91 - no:17,91 - GUID "
    "3e9b2d6f-7c81-4a05-8e24-4c5d6e7f8a93\", itsMotor.check(17));";
const std::string kCodeStatement = "KVT_ASSERT_EQUAL(\"reading 12 matches\", 12, unit.reading());";

constexpr int kSourceFiles = 100;

// The source files of a catalogue of kSourceFiles test sources, read from
// the lines of an info file as a run reads them.
quallo::SourceFileTable sourceFiles() {
  std::ostringstream info;
  for (int file = 1; file <= kSourceFiles; ++file) {
    info << "FILE \"./src/SuiteTests_" << (file < 10 ? "00" : file < 100 ? "0" : "") << file
         << ".cpp\" " << file << "\n";
  }
  std::istringstream in(info.str());
  return quallo::readInfo(in).sourceFileTable;
}

// A log of `cases` test cases with `perCase` assertions each, alternating
// an SD and a code statement, in the full form.
std::string fullFormLog(int cases, int perCase) {
  std::string log;
  for (int number = 1; number <= cases; ++number) {
    const std::string path = "..\\src\\SuiteTests_0" + std::to_string(10 + number % 90) + ".cpp,";
    log += "FULLASSERTION=" + path + "5," + std::to_string(number) +
           ",-----KVT_ASSERT_NAME(\"Starting test case: tc" + std::to_string(number) + "\");\n";
    for (int index = 0; index < perCase; ++index) {
      if (index % 2 == 0) {
        log += "FULLASSERTION=" + path + "12,1,Speed set 17 - progress 17/91 - no:17,91 - GUID "
               "3e9b2d6f-7c81-4a05-8e24-4c5d6e7f8a93-----" + kSDStatement + "\n";
      } else {
        log += "FULLASSERTION=" + path + "14,1,reading 12 matches-----" + kCodeStatement + "\n";
      }
    }
    log += "FULLASSERTION=" + path + "40," + std::to_string(number) +
           ",-----KVT_ASSERT_NAME(\"Finished test case: tc" + std::to_string(number) + "\");\n";
  }
  return log;
}

void BM_ViewAssertionCall_SD(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(quallo::viewAssertionCall(kSDStatement));
}
BENCHMARK(BM_ViewAssertionCall_SD);

void BM_ViewAssertionCall_Code(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(quallo::viewAssertionCall(kCodeStatement));
}
BENCHMARK(BM_ViewAssertionCall_Code);

void BM_ParseAssertionCall_SD(benchmark::State& state) {
  quallo::AssertionCall call;
  for (auto _ : state) benchmark::DoNotOptimize(quallo::parseAssertionCall(kSDStatement, call));
}
BENCHMARK(BM_ParseAssertionCall_SD);

// Per log line: reading, cutting the fields, grouping into runs.
void BM_ReadFullFormLog(benchmark::State& state) {
  const quallo::SourceFileTable sources = sourceFiles();
  const quallo::RunSelection everyRun;
  const int perCase = static_cast<int>(state.range(0));
  const std::string log = fullFormLog(10, perCase);
  for (auto _ : state) {
    std::istringstream in(log);
    quallo::RunTable runs = quallo::readFullFormLog(in, sources, everyRun);
    // The table is given up outside the timing, as the run gives it up after its reports.
    state.PauseTiming();
    runs = quallo::RunTable();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10 * (perCase + 2));
}
BENCHMARK(BM_ReadFullFormLog)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ReadShortFormLog(benchmark::State& state) {
  std::string source = "// sites\nKVT_ASSERT_NAME(\"Starting test case: tc1\");\n" + kSDStatement +
                       "\n" + kCodeStatement + "\nKVT_ASSERT_NAME(\"Finished test case: tc1\");\n";
  std::istringstream sourceIn(source);
  quallo::AssertionSites sites;
  sites.scan(1, sourceIn);
  const quallo::RunSelection everyRun;
  const int perCase = static_cast<int>(state.range(0));
  std::string log;
  for (int number = 1; number <= 10; ++number) {
    log += "ASSERTION=1,2," + std::to_string(number) + "\n";
    for (int index = 0; index < perCase; ++index) log += index % 2 ? "ASSERTION=1,4,1\n" : "ASSERTION=1,3,1\n";
    log += "ASSERTION=1,5," + std::to_string(number) + "\n";
  }
  for (auto _ : state) {
    std::istringstream in(log);
    quallo::RunTable runs = quallo::readShortFormLog(in, sites, everyRun);
    state.PauseTiming();
    runs = quallo::RunTable();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10 * (perCase + 2));
}
BENCHMARK(BM_ReadShortFormLog)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One walk over a catalogue of 100 source files (the readers remember the
// result per distinct logged path).
void BM_MatchSourceFile(benchmark::State& state) {
  const quallo::SourceFileTable sources = sourceFiles();
  for (auto _ : state) {
    benchmark::DoNotOptimize(quallo::matchSourceFile("..\\src\\SuiteTests_097.cpp", sources));
  }
}
BENCHMARK(BM_MatchSourceFile);

}  // namespace
