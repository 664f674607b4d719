#include "chartverify/description_file.h"

#include <fstream>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "catalogue/catalogue.h"
#include "platform/files.h"
#include "sdverify/sd_description.h"
#include "util/run_settings.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kSDTest = "SD_TEST";
constexpr std::string_view kFlowchartTest = "FLOWCHART_TEST";
constexpr std::string_view kStatechartTest = "STATECHART_TEST";
constexpr std::string_view kCodeTest = "CODE_TEST";
constexpr std::string_view kParallelBegin = "PAR_BEGIN";
constexpr std::string_view kSubStatechart = "SUB_STATECHART";
constexpr std::string_view kSectionEnd = "----------";

// What the value lines under the last key line fill.
enum class Section {
  None,
  SDTest,
  StateName,
  StateType,
  ParentName,
  ParentGuid,
  StateActionEntry,
  StateActionExit,
  StateActionInternal,
  DefaultTransition,
  OutTransitions,
  TransitionName,
  TransitionAction,
  TransitionTarget,
  Guid,
};

enum class Fill { NewState, NewTransition, Assign, Append, AddToList };

struct KeyLine {
  std::string_view key;
  Section section;
  Fill fill;
  std::string ChartElement::*field;  // nullptr for the list of outgoing transitions
};

// Tested in this order; the rest of a key line is ignored, so values stand on
// the lines after their key.
constexpr KeyLine kKeyLines[] = {
    {"STATE_NAME:", Section::StateName, Fill::NewState, &ChartElement::stateName},
    {"STATE_TYPE:", Section::StateType, Fill::Assign, &ChartElement::stateType},
    {"PARENT_NAME:", Section::ParentName, Fill::Assign, &ChartElement::parentName},
    {"PARENT_GUID:", Section::ParentGuid, Fill::Assign, &ChartElement::parentGuid},
    {"STATE_ACTION_ENTRY:", Section::StateActionEntry, Fill::Append, &ChartElement::entryAction},
    {"STATE_ACTION_EXIT:", Section::StateActionExit, Fill::Append, &ChartElement::exitAction},
    {"STATE_ACTION_INTERNAL:", Section::StateActionInternal, Fill::Append,
     &ChartElement::internalAction},
    {"DEFAULT_TRANSITION:", Section::DefaultTransition, Fill::Assign,
     &ChartElement::defaultTransition},
    {"OUT_TRANSITIONS:", Section::OutTransitions, Fill::AddToList, nullptr},
    {"TRANSITION_NAME:", Section::TransitionName, Fill::NewTransition,
     &ChartElement::transitionName},
    {"TRANSITION_ACTION:", Section::TransitionAction, Fill::Append,
     &ChartElement::transitionAction},
    {"TRANSITION_TARGET:", Section::TransitionTarget, Fill::Assign,
     &ChartElement::transitionTarget},
    {"GUID:", Section::Guid, Fill::Assign, &ChartElement::guid},
};

// State kinds that the path searches cannot follow.
constexpr std::string_view kUnsupportedStateTypes[] = {"Diagram", "And", "History", "Stub"};

struct ChartEntry {
  ChartElementList elements;
  // Guid to the position of the first element with it; built on first look-up.
  std::unordered_map<std::string, std::size_t> firstByGuid;
  bool indexed = false;
  std::size_t indexedElements = 0;
  ChartPathResults pathResults;
  std::size_t elementsWithResults = 0;  // how many elements the list had when they were found
};

std::map<int, ChartEntry> chartElementTable;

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

const KeyLine* findKeyLine(std::string_view line) {
  for (const KeyLine& keyLine : kKeyLines) {
    if (startsWith(line, keyLine.key)) return &keyLine;
  }
  return nullptr;
}

const KeyLine* keyLineOf(Section section) {
  for (const KeyLine& keyLine : kKeyLines) {
    if (keyLine.section == section) return &keyLine;
  }
  return nullptr;
}

bool isUnsupportedStateType(std::string_view type) {
  for (std::string_view unsupported : kUnsupportedStateTypes) {
    if (startsWith(type, unsupported)) return true;
  }
  return false;
}

}  // namespace

DescriptionOutcome readTestDescription(int testCaseNumber) {
  std::string path = runSettings().outDirectory.value_or("") + "\\" +
                     lastNameComponent(testCaseName(testCaseNumber)) + ".ver";
  std::ifstream file;
  if (!openInputFile(normalizePath(path), file)) return DescriptionOutcome::DescriptionFileMissing;
  return readTestDescription(file, testCaseNumber);
}

DescriptionOutcome readTestDescription(std::istream& in, int testCaseNumber) {
  DescriptionOutcome outcome = DescriptionOutcome::NoTestKind;
  Section section = Section::None;
  SDDescription* sdLines = nullptr;
  ChartElementList* elements = nullptr;
  bool hasCurrentElement = false;  // the current element is the last one of `elements`
  std::string line;
  while (std::getline(in, line)) {
    cleanLine(line);
    // Once the SD section has begun, every line belongs to it.
    if (section == Section::SDTest && sdLines != nullptr) {
      if (startsWith(line, kParallelBegin)) return DescriptionOutcome::ParallelOperator;
      sdLines->push_back(line);
      continue;
    }
    if (startsWith(line, kSDTest)) {
      sdLines = &createSDDescription(testCaseNumber);
      section = Section::SDTest;
      outcome = DescriptionOutcome::SDTest;
      continue;
    }
    if (startsWith(line, kFlowchartTest) || startsWith(line, kStatechartTest)) {
      // A second kind line starts the chart over; the elements of the first
      // are gone, so no value line can reach them.
      elements = &createChartElementList(testCaseNumber);
      hasCurrentElement = false;
      outcome = startsWith(line, kFlowchartTest) ? DescriptionOutcome::FlowchartTest
                                                 : DescriptionOutcome::StatechartTest;
      continue;
    }
    if (startsWith(line, kCodeTest)) {
      outcome = DescriptionOutcome::CodeTest;
      continue;
    }
    if (const KeyLine* keyLine = findKeyLine(line)) {
      section = keyLine->section;
      continue;
    }
    if (startsWith(line, kSubStatechart)) return DescriptionOutcome::UnsupportedChartElement;
    if (startsWith(line, kSectionEnd)) {
      section = Section::None;
      continue;
    }
    // A value line of the current section.
    const KeyLine* keyLine = keyLineOf(section);
    if (keyLine == nullptr) continue;
    if (keyLine->fill == Fill::NewState || keyLine->fill == Fill::NewTransition) {
      if (elements == nullptr) continue;
      elements->emplace_back();
      elements->back().*(keyLine->field) = line;
      hasCurrentElement = true;
      continue;
    }
    if (!hasCurrentElement) continue;
    ChartElement& current = elements->back();
    switch (keyLine->fill) {
      case Fill::Assign: current.*(keyLine->field) = line; break;
      case Fill::Append: current.*(keyLine->field) += line; break;
      case Fill::AddToList: current.outTransitions.push_back(line); break;
      case Fill::NewState:
      case Fill::NewTransition: break;
    }
    if (section == Section::StateType && isUnsupportedStateType(current.stateType)) {
      return DescriptionOutcome::UnsupportedChartElement;
    }
  }
  return outcome;
}

ChartElementList& createChartElementList(int testCaseNumber) {
  ChartEntry& entry = chartElementTable[testCaseNumber];
  entry.elements.clear();
  entry.firstByGuid.clear();
  entry.indexed = false;
  entry.pathResults = ChartPathResults();
  entry.elementsWithResults = 0;
  return entry.elements;
}

void fillChartElements(int testCaseNumber, ChartElementList elements) {
  createChartElementList(testCaseNumber) = std::move(elements);
}

const ChartElementList* findChartElements(int testCaseNumber) {
  auto found = chartElementTable.find(testCaseNumber);
  return found == chartElementTable.end() ? nullptr : &found->second.elements;
}

const ChartElement* findElementByGuid(const std::string& guid, int testCaseNumber) {
  auto found = chartElementTable.find(testCaseNumber);
  if (found == chartElementTable.end()) return nullptr;
  ChartEntry& entry = found->second;
  if (!entry.indexed || entry.indexedElements != entry.elements.size()) {
    entry.firstByGuid.clear();
    entry.firstByGuid.reserve(entry.elements.size());
    // emplace keeps the first position of a guid that occurs twice.
    for (std::size_t at = 0; at < entry.elements.size(); ++at) {
      entry.firstByGuid.emplace(entry.elements[at].guid, at);
    }
    entry.indexed = true;
    entry.indexedElements = entry.elements.size();
  }
  auto element = entry.firstByGuid.find(guid);
  return element == entry.firstByGuid.end() ? nullptr : &entry.elements[element->second];
}

const ChartElement* firstChartElement(int testCaseNumber) {
  const ChartElementList* elements = findChartElements(testCaseNumber);
  return elements == nullptr || elements->empty() ? nullptr : &elements->front();
}

ChartPathResults* findChartPathResults(int testCaseNumber) {
  auto found = chartElementTable.find(testCaseNumber);
  if (found == chartElementTable.end()) return nullptr;
  ChartEntry& entry = found->second;
  // Added elements may have moved the others, and may open new paths.
  if (entry.elementsWithResults != entry.elements.size()) {
    entry.pathResults = ChartPathResults();
    entry.elementsWithResults = entry.elements.size();
  }
  return &entry.pathResults;
}

void releaseChartElementList(int testCaseNumber) { chartElementTable.erase(testCaseNumber); }

void releaseChartElements() { chartElementTable.clear(); }

}  // namespace quallo
