#include "sdverify/sd_description.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "sdverify/sd_step_table.h"

namespace quallo {

namespace {

struct SDEntry {
  SDDescription lines;
  // Built on first use; dropped with the lines they point into. The step
  // table points into the index as well.
  std::unique_ptr<SDLineIndex> index;
  std::size_t indexedLines = 0;
  std::unique_ptr<SDStepTable> steps;
};

std::map<int, SDEntry> sdDescriptionTable;

std::uint64_t hashLine(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

SDLineIndex::SDLineIndex(const SDDescription& lines) : lines_(lines) {
  entries_.reserve(lines.size());
  for (std::size_t at = 0; at < lines.size(); ++at) entries_.emplace_back(hashLine(lines[at]), at);
  std::sort(entries_.begin(), entries_.end());
}

std::size_t SDLineIndex::firstFrom(std::string_view text, std::size_t from) const {
  auto entry =
      std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(hashLine(text), from));
  // Lines of another text with the same hash may stand among the candidates.
  for (const std::uint64_t hash = hashLine(text); entry != entries_.end() && entry->first == hash;
       ++entry) {
    if (lines_[entry->second] == text) return entry->second;
  }
  return lines_.size();
}

std::size_t SDLineIndex::lastUpTo(std::string_view text, std::size_t upTo) const {
  const std::uint64_t hash = hashLine(text);
  auto entry = std::upper_bound(entries_.begin(), entries_.end(), std::make_pair(hash, upTo));
  while (entry != entries_.begin()) {
    --entry;
    if (entry->first != hash) break;
    if (lines_[entry->second] == text) return entry->second;
  }
  return std::string::npos;
}

SDDescription& createSDDescription(int testCaseNumber) {
  SDEntry& entry = sdDescriptionTable[testCaseNumber];
  entry.steps.reset();  // reading the same test case's file again replaces its lines
  entry.index.reset();
  entry.lines.clear();
  return entry.lines;
}

void fillSDDescription(int testCaseNumber, SDDescription lines) {
  createSDDescription(testCaseNumber) = std::move(lines);
}

const SDDescription* findSDDescription(int testCaseNumber) {
  auto found = sdDescriptionTable.find(testCaseNumber);
  return found == sdDescriptionTable.end() ? nullptr : &found->second.lines;
}

const SDLineIndex* findSDLineIndex(int testCaseNumber) {
  auto found = sdDescriptionTable.find(testCaseNumber);
  if (found == sdDescriptionTable.end()) return nullptr;
  SDEntry& entry = found->second;
  if (!entry.index || entry.indexedLines != entry.lines.size()) {
    entry.steps.reset();
    entry.index.reset();
    entry.index = std::make_unique<SDLineIndex>(entry.lines);
    entry.indexedLines = entry.lines.size();
  }
  return entry.index.get();
}

const SDStepTable* findSDStepTable(int testCaseNumber) {
  const SDLineIndex* index = findSDLineIndex(testCaseNumber);  // drops a table of fewer lines
  if (index == nullptr) return nullptr;
  SDEntry& entry = sdDescriptionTable.find(testCaseNumber)->second;
  if (!entry.steps) entry.steps = std::make_unique<SDStepTable>(entry.lines, *index);
  return entry.steps.get();
}

void releaseSDDescription(int testCaseNumber) { sdDescriptionTable.erase(testCaseNumber); }

void releaseSDDescriptions() { sdDescriptionTable.clear(); }

}  // namespace quallo
