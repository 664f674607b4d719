/*
 * Holds the lines of one description and answers text searches on them through a sorted list of
 * (hash, position) pairs. A search goes to a hash by binary search, then compares the real text,
 * so a hash collision costs time but not correctness. The description builds its index and step
 * table lazily, the index first because the step table is built from it. Each change of the lines
 * drops both, so the next call rebuilds them from the current lines.
 */
#include "sdverify/sd_description.h"

#include <algorithm>
#include <functional>

#include "sdverify/sd_keywords.h"
#include "sdverify/sd_step_table.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

std::uint64_t hashLine(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

SDLineIndex::SDLineIndex(const SDLines& lines) : lines_(lines) {
  entries_.reserve(lines.size());
  for (std::size_t at = 0; at < lines.size(); ++at) entries_.emplace_back(hashLine(lines[at]), at);
  // Pairs compare by hash, then position, which gives the line order that the searches and
  // firstOccurrences() rely on.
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

std::vector<bool> SDLineIndex::firstOccurrences() const {
  std::vector<bool> first(lines_.size(), false);
  std::vector<std::size_t> textsOfHash;  // the first line of each text of one hash
  for (std::size_t at = 0; at < entries_.size(); ++at) {
    // A new hash starts a new group; texts of different hashes cannot be equal, so the earlier
    // ones need no comparing.
    if (at == 0 || entries_[at].first != entries_[at - 1].first) textsOfHash.clear();
    const std::string& text = lines_[entries_[at].second];
    bool seen = false;
    for (std::size_t line : textsOfHash) seen = seen || lines_[line] == text;
    if (seen) continue;
    // The entries of one hash stand in line order: this is the text's first line.
    first[entries_[at].second] = true;
    textsOfHash.push_back(entries_[at].second);
  }
  return first;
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

SDDescription::SDDescription() = default;
SDDescription::SDDescription(SDLines lines) : lines_(std::move(lines)) {}
SDDescription::SDDescription(const SDDescription& other) : lines_(other.lines_) {}
SDDescription::SDDescription(SDDescription&& other) noexcept : lines_(std::move(other.lines_)) {
  // The tables of `other` describe lines it has just given away.
  other.dropTables();
}
SDDescription& SDDescription::operator=(const SDDescription& other) {
  if (this != &other) {
    dropTables();
    lines_ = other.lines_;
  }
  return *this;
}
SDDescription& SDDescription::operator=(SDDescription&& other) noexcept {
  if (this != &other) {
    dropTables();
    other.dropTables();
    lines_ = std::move(other.lines_);
  }
  return *this;
}
SDDescription::~SDDescription() = default;

void SDDescription::dropTables() {
  steps_.reset();  // it points into the index
  index_.reset();
}

bool SDDescription::readSectionLine(std::string line) {
  if (startsWith(line, sd_keywords::kParallelBegin)) return false;
  dropTables();
  lines_.push_back(std::move(line));
  return true;
}

const SDLineIndex& SDDescription::index() const {
  // The index refers to this object's own lines_, so it cannot be handed to another description.
  if (!index_) index_ = std::make_unique<SDLineIndex>(lines_);
  return *index_;
}

const SDStepTable& SDDescription::steps() const {
  if (!steps_) steps_ = std::make_unique<SDStepTable>(lines_, index());
  return *steps_;
}

}  // namespace quallo
