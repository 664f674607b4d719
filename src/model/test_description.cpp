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
// indentation (blanks and tabs), then every blank. The cleaned line is `line`
// itself or a part of it where that is all it takes (most lines), else it
// is made in `cleaned`; `scratch` holds a line without its carriage return
// on the way.
std::string_view cleanLine(std::string_view line, std::string& scratch, std::string& cleaned) {
  const std::string_view::size_type carriageReturn = line.find('\r');
  if (carriageReturn != std::string_view::npos) {
    if (carriageReturn + 1 == line.size()) {
      line.remove_suffix(1);
    } else {
      scratch.assign(line.data(), carriageReturn);
      scratch.append(line.data() + carriageReturn + 1, line.size() - carriageReturn - 1);
      line = scratch;
    }
  }
  const std::string_view::size_type text = line.find_first_not_of(" \t");
  line.remove_prefix(text == std::string_view::npos ? line.size() : text);
  std::string_view::size_type blank = line.find(' ');
  if (blank == std::string_view::npos) return line;
  cleaned.clear();
  std::string_view::size_type from = 0;
  for (; blank != std::string_view::npos; blank = line.find(' ', from)) {
    cleaned.append(line.data() + from, blank - from);
    from = blank + 1;
  }
  cleaned.append(line.data() + from, line.size() - from);
  return cleaned;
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
  LineReader lines(in, LineReader::CarriageReturn::Keep);
  std::string_view fileLine;
  std::string scratch;
  std::string cleaned;
  while (lines.next(fileLine)) {
    const std::string_view line = cleanLine(fileLine, scratch, cleaned);
    // Once the SD section has begun, every line belongs to it.
    if (inSDSection) {
      if (!sd.readSectionLine(std::string(line))) {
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
