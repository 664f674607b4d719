#include "model/test_description.h"

#include <algorithm>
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
// indentation (blanks and tabs), then every blank. The cleaned line is a
// part of `line` where that is all it takes (most lines: no blank after the
// indentation, no carriage return but at the end), else it is made in
// `cleaned`. One look at each character either way.
std::string_view cleanLine(std::string_view line, std::string& cleaned) {
  const char* const text = line.data();
  const std::size_t size = line.size();
  bool carriageReturnGone = false;
  // The indentation, in which the first carriage return may stand as well.
  std::size_t begin = 0;
  for (; begin < size; ++begin) {
    const char c = text[begin];
    if (c == ' ' || c == '\t') continue;
    if (c == '\r' && !carriageReturnGone) {
      carriageReturnGone = true;
      continue;
    }
    break;
  }
  std::size_t end = begin;
  while (end < size && text[end] != ' ' && (text[end] != '\r' || carriageReturnGone)) ++end;
  if (end == size) return {text + begin, size - begin};
  if (end + 1 == size && text[end] == '\r') return {text + begin, end - begin};
  cleaned.resize(size - begin);
  char* out = &cleaned[0];
  std::size_t kept = end - begin;
  std::copy(text + begin, text + end, out);
  for (std::size_t at = end; at < size; ++at) {
    const char c = text[at];
    if (c == ' ') continue;
    if (c == '\r' && !carriageReturnGone) {
      carriageReturnGone = true;
      continue;
    }
    out[kept++] = c;
  }
  cleaned.resize(kept);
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
  std::string cleaned;
  while (lines.next(fileLine)) {
    const std::string_view line = cleanLine(fileLine, cleaned);
    // Once the SD section has begun, every line belongs to it.
    if (inSDSection) {
      if (!sd.readSectionLine(std::string(line))) {
        return modelOf(DescriptionOutcome::ParallelOperator, sd, chart);
      }
      continue;
    }
    // A kind line begins with "S", "F" or "C": any other line goes to the
    // chart reader at once.
    const char first = line.empty() ? '\0' : line.front();
    if (first != 'S' && first != 'F' && first != 'C') {
      if (chart.readLine(line) == ChartReader::Line::UnsupportedElement) {
        return modelOf(DescriptionOutcome::UnsupportedChartElement, sd, chart);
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
