#include "chartverify/chart_description.h"

#include <algorithm>
#include <string_view>

#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kSubStatechart = "SUB_STATECHART";
constexpr std::string_view kSectionEnd = "----------";

enum class Fill { NewState, NewTransition, Assign, Append, AddToList };

struct KeyLine {
  std::string_view key;
  Fill fill;
  std::string ChartElement::*field;  // nullptr for the list of outgoing transitions
};

// Tested in this order; the rest of a key line is ignored, so values stand on
// the lines after their key.
constexpr KeyLine kKeyLines[] = {
    {"STATE_NAME:", Fill::NewState, &ChartElement::stateName},
    {"STATE_TYPE:", Fill::Assign, &ChartElement::stateType},
    {"PARENT_NAME:", Fill::Assign, &ChartElement::parentName},
    {"PARENT_GUID:", Fill::Assign, &ChartElement::parentGuid},
    {"STATE_ACTION_ENTRY:", Fill::Append, &ChartElement::entryAction},
    {"STATE_ACTION_EXIT:", Fill::Append, &ChartElement::exitAction},
    {"STATE_ACTION_INTERNAL:", Fill::Append, &ChartElement::internalAction},
    {"DEFAULT_TRANSITION:", Fill::Assign, &ChartElement::defaultTransition},
    {"OUT_TRANSITIONS:", Fill::AddToList, nullptr},
    {"TRANSITION_NAME:", Fill::NewTransition, &ChartElement::transitionName},
    {"TRANSITION_ACTION:", Fill::Append, &ChartElement::transitionAction},
    {"TRANSITION_TARGET:", Fill::Assign, &ChartElement::transitionTarget},
    {"GUID:", Fill::Assign, &ChartElement::guid},
};

// State kinds that the path searches cannot follow.
constexpr std::string_view kUnsupportedStateTypes[] = {"Diagram", "And", "History", "Stub"};

const KeyLine* findKeyLine(std::string_view line) {
  for (const KeyLine& keyLine : kKeyLines) {
    if (startsWith(line, keyLine.key)) return &keyLine;
  }
  return nullptr;
}

constexpr int kKeyLineCount = static_cast<int>(sizeof(kKeyLines) / sizeof(kKeyLines[0]));

bool isUnsupportedStateType(std::string_view type) {
  for (std::string_view unsupported : kUnsupportedStateTypes) {
    if (startsWith(type, unsupported)) return true;
  }
  return false;
}

}  // namespace

Chart::Chart(ChartElementList elements) : elements_(std::move(elements)) {}

const ChartElement* Chart::findByGuid(const std::string& guid) const {
  if (!indexed_) {
    firstByGuid_.reserve(elements_.size());
    // emplace keeps the first position of a guid that occurs twice.
    for (std::size_t at = 0; at < elements_.size(); ++at)
      firstByGuid_.emplace(elements_[at].guid, at);
    indexed_ = true;
  }
  auto element = firstByGuid_.find(guid);
  return element == firstByGuid_.end() ? nullptr : &elements_[element->second];
}

const ChartPathResults::Remembered* ChartPathResults::find(std::uint64_t fingerprint,
                                                           bool flowchart,
                                                           const ChartElement* start,
                                                           const std::string& statement) const {
  if (remembered_.empty()) return nullptr;
  auto [at, end] = remembered_.equal_range(fingerprint);
  for (; at != end; ++at) {
    const Remembered& search = at->second;
    if (search.flowchart == flowchart && search.start == start && search.statement == statement)
      return &search;
  }
  return nullptr;
}

bool ChartPathResults::seenBefore(std::uint64_t fingerprint) {
  if (fingerprint == 0) fingerprint = 1;  // 0 marks a free slot
  if (2 * (seenCount_ + 1) > seen_.size()) {
    // Half full at most, so that a probe ends soon.
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, 2 * seen_.size()), 0);
    old.swap(seen_);
    seenCount_ = 0;
    for (std::uint64_t entry : old) {
      if (entry != 0) seenBefore(entry);
    }
  }
  const std::size_t mask = seen_.size() - 1;
  for (std::size_t slot = static_cast<std::size_t>(fingerprint) & mask;; slot = (slot + 1) & mask) {
    if (seen_[slot] == fingerprint) return true;
    if (seen_[slot] == 0) {
      seen_[slot] = fingerprint;
      ++seenCount_;
      return false;
    }
  }
}

void ChartPathResults::remember(std::uint64_t fingerprint, Remembered search) {
  remembered_.emplace(fingerprint, std::move(search));
}

void ChartReader::startChart() {
  elements_.clear();
  chartStarted_ = true;
  hasCurrentElement_ = false;
}

Chart ChartReader::takeChart() {
  Chart chart(std::move(elements_));
  elements_.clear();
  hasCurrentElement_ = false;
  return chart;
}

ChartReader::Line ChartReader::readLine(const std::string& line) {
  if (const KeyLine* keyLine = findKeyLine(line)) {
    keyLine_ = static_cast<int>(keyLine - kKeyLines);
    return Line::Read;
  }
  if (startsWith(line, kSubStatechart)) return Line::UnsupportedElement;
  if (startsWith(line, kSectionEnd)) {
    keyLine_ = -1;
    return Line::Read;
  }
  // A value line of the current key.
  if (keyLine_ < 0 || keyLine_ >= kKeyLineCount) return Line::Read;
  const KeyLine& keyLine = kKeyLines[keyLine_];
  if (keyLine.fill == Fill::NewState || keyLine.fill == Fill::NewTransition) {
    if (!chartStarted_) return Line::Read;
    elements_.emplace_back();
    elements_.back().*(keyLine.field) = line;
    hasCurrentElement_ = true;
    return Line::Read;
  }
  if (!hasCurrentElement_) return Line::Read;
  ChartElement& current = elements_.back();
  switch (keyLine.fill) {
    case Fill::Assign: current.*(keyLine.field) = line; break;
    case Fill::Append: current.*(keyLine.field) += line; break;
    case Fill::AddToList: current.outTransitions.push_back(line); break;
    case Fill::NewState:
    case Fill::NewTransition: break;
  }
  if (keyLine.field == &ChartElement::stateType && isUnsupportedStateType(current.stateType)) {
    return Line::UnsupportedElement;
  }
  return Line::Read;
}

}  // namespace quallo
