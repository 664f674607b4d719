#include "model/test_description.h"

#include <fstream>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "sdverify/sd_keywords.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kFlowchartTest = "FLOWCHART_TEST";
constexpr std::string_view kStatechartTest = "STATECHART_TEST";
constexpr std::string_view kCodeTest = "CODE_TEST";

// The tool writes lines with CR LF ends and indents freely, and blanks carry
// no meaning anywhere in the file: the first carriage return goes, then the
// indentation (blanks and tabs), then every blank.
void cleanLine(std::string& line) {
  std::string::size_type carriageReturn = line.find('\r');
  if (carriageReturn != std::string::npos) line.erase(carriageReturn, 1);
  std::string::size_type text = line.find_first_not_of(" \t");
  line.erase(0, text == std::string::npos ? line.size() : text);
  replaceAll(line, " ", "");
}

// The model of what was read, keeping only the part its outcome uses.
TestModel modelOf(DescriptionOutcome outcome, SDDescription& sd, ChartReader& chart) {
  TestModel model;
  model.outcome = outcome;
  if (outcome == DescriptionOutcome::SDTest) model.sd = std::move(sd);
  if (outcome == DescriptionOutcome::FlowchartTest ||
      outcome == DescriptionOutcome::StatechartTest) {
    model.chart = chart.takeChart();
  }
  return model;
}

}  // namespace

TestModel readTestDescription(std::istream& in) {
  DescriptionOutcome outcome = DescriptionOutcome::NoTestKind;
  SDDescription sd;
  bool inSDSection = false;
  ChartReader chart;
  std::string line;
  while (std::getline(in, line)) {
    cleanLine(line);
    // Once the SD section has begun, every line belongs to it.
    if (inSDSection) {
      if (!sd.readSectionLine(std::move(line))) {
        return modelOf(DescriptionOutcome::ParallelOperator, sd, chart);
      }
      continue;
    }
    if (startsWith(line, sd_keywords::kSDTest)) {
      inSDSection = true;
      outcome = DescriptionOutcome::SDTest;
      continue;
    }
    if (startsWith(line, kFlowchartTest) || startsWith(line, kStatechartTest)) {
      chart.startChart();
      outcome = startsWith(line, kFlowchartTest) ? DescriptionOutcome::FlowchartTest
                                                 : DescriptionOutcome::StatechartTest;
      continue;
    }
    if (startsWith(line, kCodeTest)) {
      outcome = DescriptionOutcome::CodeTest;
      continue;
    }
    if (chart.readLine(line) == ChartReader::Line::UnsupportedElement) {
      return modelOf(DescriptionOutcome::UnsupportedChartElement, sd, chart);
    }
  }
  return modelOf(outcome, sd, chart);
}

TestModel readTestDescriptionOf(const std::string& outDirectory, const std::string& fullName) {
  const std::string path = outDirectory + "\\" + lastNameComponent(fullName) + ".ver";
  std::ifstream file;
  if (!openInputFile(normalizePath(path), file)) {
    TestModel missing;
    missing.outcome = DescriptionOutcome::DescriptionFileMissing;
    return missing;
  }
  return readTestDescription(file);
}

}  // namespace quallo
