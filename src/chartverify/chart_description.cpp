/*
 * Turns the lines of a chart section into a Chart whose elements keep their texts in shared blocks
 * and name one another by position. ChartReader matches each line against the keys, remembers the
 * current key and passes value lines to ChartBuilder, which collects one element at a time.
 * Opening the next element, or finishing, packs the collected one away; finishing then builds the
 * guid index and only after that resolves the guids, since an element may name a later one. A
 * Chart made from a list of fields takes the same path. ChartPathResults stands apart and keeps
 * finished path searches under a fingerprint.
 */
#include "chartverify/chart_description.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string_view>

#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kSubStatechart = "SUB_STATECHART";
constexpr std::string_view kSectionEnd = "----------";

// What a value line does: the first two open a new element with the line as its name, Assign
// replaces the text so that the last line wins, and Append joins lines without a separator, so
// "a;" and "b;" give "a;b;".
enum class Fill { NewState, NewTransition, Assign, Append, AddToList };

struct KeyLine {
  std::string_view key;
  Fill fill;
  ChartText text;  // not used for the list of outgoing transitions
};

// Tested in this order; the rest of a key line is ignored, so values stand on
// the lines after their key.
constexpr KeyLine kKeyLines[] = {
    {"STATE_NAME:", Fill::NewState, ChartText::StateName},
    {"STATE_TYPE:", Fill::Assign, ChartText::StateType},
    {"PARENT_NAME:", Fill::Assign, ChartText::ParentName},
    {"PARENT_GUID:", Fill::Assign, ChartText::ParentGuid},
    {"STATE_ACTION_ENTRY:", Fill::Append, ChartText::EntryAction},
    {"STATE_ACTION_EXIT:", Fill::Append, ChartText::ExitAction},
    {"STATE_ACTION_INTERNAL:", Fill::Append, ChartText::InternalAction},
    {"DEFAULT_TRANSITION:", Fill::Assign, ChartText::DefaultTransition},
    {"OUT_TRANSITIONS:", Fill::AddToList, ChartText::Guid},
    {"TRANSITION_NAME:", Fill::NewTransition, ChartText::TransitionName},
    {"TRANSITION_ACTION:", Fill::Append, ChartText::TransitionAction},
    {"TRANSITION_TARGET:", Fill::Assign, ChartText::TransitionTarget},
    {"GUID:", Fill::Assign, ChartText::Guid},
};

// State kinds that the path searches cannot follow.
constexpr std::string_view kUnsupportedStateTypes[] = {"Diagram", "And", "History", "Stub"};

// Every key line, the section end and SUB_STATECHART begin with one of these
// letters; a line that begins otherwise, as most value lines do, is a value
// line at once.
bool mayBeKeyLine(char first) {
  // A new key that begins with another letter needs its letter here, or its lines would be taken
  // as values.
  switch (first) {
    case 'S': case 'P': case 'D': case 'O': case 'T': case 'G': case '-': return true;
    default: return false;
  }
}

// REQUIRES: `line` is not empty.
const KeyLine* findKeyLine(std::string_view line) {
  // Each key ends in its only colon, so no key is the beginning of another and at most one can
  // match.
  for (const KeyLine& keyLine : kKeyLines) {
    if (keyLine.key.front() == line.front() && startsWith(line, keyLine.key)) return &keyLine;
  }
  return nullptr;
}

constexpr int kKeyLineCount = static_cast<int>(sizeof(kKeyLines) / sizeof(kKeyLines[0]));

bool isUnsupportedStateType(std::string_view type) {
  for (std::string_view unsupported : kUnsupportedStateTypes) {
    // A prefix is enough: "AndState" counts as "And".
    if (startsWith(type, unsupported)) return true;
  }
  return false;
}

std::uint64_t guidHash(std::string_view guid) { return std::hash<std::string_view>()(guid); }

// The size of a block of the text arena. An element whose texts take more
// than a quarter of it gets a block of its own.
constexpr std::size_t kTextBlockSize = std::size_t{1} << 20;

// The position of the first element of `elements` whose guid is `guid` and
// whose guid hash is `hash`, looked up in the index `slots`; kNone for none.
std::uint32_t lookUp(const std::vector<std::uint64_t>& slots, const ChartElements& elements,
                     std::uint64_t hash, std::string_view guid) {
  // A chart that was never built has no slots, and the mask below would be wrong for it. Otherwise
  // the slot count is a power of two and at least half the slots are free, so the probe always
  // ends.
  if (slots.empty()) return ChartElement::kNone;
  const std::size_t mask = slots.size() - 1;
  const std::uint64_t tag = hash >> 32;
  for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t entry = slots[slot];
    if (entry == 0) return ChartElement::kNone;
    // An entry holds the upper half of the hash above and position + 1 below. Equal tags only
    // suggest a match, so the guid itself decides.
    if ((entry >> 32) == tag) {
      const auto position = static_cast<std::uint32_t>(entry) - 1;
      if (elements[position].guid() == guid) return position;
    }
  }
}

// Asks the processor to bring the memory at `address` into its cache, so
// that looking at it later does not wait.
inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

// Resolves the guids of a chart's elements in batches. Each lookup waits on
// memory three times (the index slot, the element it names, that element's
// guid); the lookups of a batch ask for each in turn for all of them, so that
// their waits overlap instead of following one another.
class GuidResolver {
 public:
  // REQUIRES: `slots` is not empty, since add() indexes it without a test. Both references must
  // stay valid until the last flush().
  GuidResolver(const std::vector<std::uint64_t>& slots, const ChartElements& elements)
      : slots_(slots), elements_(elements), mask_(slots.size() - 1) {}

  // Resolves `guid` into `*position`, at once or by the next flush().
  void add(std::string_view guid, std::uint32_t* position) {
    // The guid's characters and the target of `position` must stay in place until the batch is
    // flushed. A full batch is flushed at once, so the index stays below kBatch.
    Pending& pending = pending_[count_++];
    pending.guid = guid;
    pending.position = position;
    pending.hash = guidHash(guid);
    prefetch(&slots_[static_cast<std::size_t>(pending.hash) & mask_]);
    if (count_ == kBatch) flush();
  }

  void flush() {
    for (std::size_t at = 0; at < count_; ++at) {
      Pending& pending = pending_[at];
      const std::uint64_t entry = slots_[static_cast<std::size_t>(pending.hash) & mask_];
      // Stays so when the first slot is taken by another tag; the guid may still be further along
      // the probe.
      pending.candidate = kProbe;
      if (entry == 0) {
        pending.candidate = ChartElement::kNone;
      } else if ((entry >> 32) == (pending.hash >> 32)) {
        pending.candidate = static_cast<std::uint32_t>(entry) - 1;
        prefetch(&elements_[pending.candidate]);
      }
    }
    for (std::size_t at = 0; at < count_; ++at) {
      const Pending& pending = pending_[at];
      // The comparison leaves out kNone as well, which is one above kProbe.
      if (pending.candidate < kProbe) prefetch(elements_[pending.candidate].guid().data());
    }
    for (std::size_t at = 0; at < count_; ++at) {
      const Pending& pending = pending_[at];
      if (pending.candidate == ChartElement::kNone) {
        *pending.position = ChartElement::kNone;
      } else if (pending.candidate < kProbe &&
                 elements_[pending.candidate].guid() == pending.guid) {
        *pending.position = pending.candidate;
      } else {
        // Another guid in the first slot: the rest of the probe, one by one.
        *pending.position = lookUp(slots_, elements_, pending.hash, pending.guid);
      }
    }
    count_ = 0;
  }

 private:
  static constexpr std::size_t kBatch = 32;
  // Should a real position ever equal this value, the lookup merely takes the slow way through
  // lookUp() and gives the same result.
  static constexpr std::uint32_t kProbe = ChartElement::kNone - 1;  // look further

  struct Pending {
    std::string_view guid;
    std::uint32_t* position;
    std::uint64_t hash;
    std::uint32_t candidate;
  };

  const std::vector<std::uint64_t>& slots_;
  const ChartElements& elements_;
  const std::size_t mask_;
  std::array<Pending, kBatch> pending_{};
  std::size_t count_ = 0;
};

}  // namespace

std::vector<std::string_view> ChartElement::outTransitions() const {
  std::vector<std::string_view> guids;
  guids.reserve(outCount_);
  for (std::size_t at = 0; at < outCount_; ++at) guids.push_back(outTransition(at));
  return guids;
}

// Only the list of block pointers grows, so elements already handed out keep their addresses. The
// resolver relies on this when it holds pointers into them.
ChartElement& ChartElements::add() {
  if ((size_ & kBlockMask) == 0) blocks_.push_back(std::make_unique<ChartElement[]>(kBlockSize));
  return (*this)[size_++];
}

Chart::Chart(const ChartElementList& elements) {
  ChartBuilder builder;
  for (const ChartElementFields& fields : elements) {
    builder.startElement();
    const std::pair<ChartText, const std::string*> texts[] = {
        {ChartText::Guid, &fields.guid},
        {ChartText::StateName, &fields.stateName},
        {ChartText::StateType, &fields.stateType},
        {ChartText::ParentName, &fields.parentName},
        {ChartText::ParentGuid, &fields.parentGuid},
        {ChartText::EntryAction, &fields.entryAction},
        {ChartText::ExitAction, &fields.exitAction},
        {ChartText::InternalAction, &fields.internalAction},
        {ChartText::DefaultTransition, &fields.defaultTransition},
        {ChartText::TransitionName, &fields.transitionName},
        {ChartText::TransitionAction, &fields.transitionAction},
        {ChartText::TransitionTarget, &fields.transitionTarget},
    };
    for (const auto& [which, text] : texts) builder.text(which) = *text;
    for (const std::string& guid : fields.outTransitions) builder.addOutTransition(guid);
  }
  *this = builder.finish();
}

// When several elements share a guid, this gives the first, the only one the index keeps.
const ChartElement* Chart::findByGuid(std::string_view guid) const {
  return at(lookUp(guidSlots_, elements_, guidHash(guid), guid));
}

// An element is known to be complete only when the next one begins, so the previous one is packed
// here.
void ChartBuilder::startElement() {
  if (hasElement_) completeElement();
  hasElement_ = true;
}

// Keeps running ends: "ab" and then "cde" give 2 and 5, each text starting where the one before
// ends. completeElement() rejects a total beyond 32 bits before these ends are used.
void ChartBuilder::addOutTransition(std::string_view guid) {
  outTexts_.append(guid);
  outEnds_.push_back(static_cast<std::uint32_t>(outTexts_.size()));
}

char* ChartBuilder::allocate(std::size_t size) {
  // Rounds up to a multiple of 8, so 13 becomes 16. Each block starts aligned, and so does every
  // piece cut from it.
  size = (size + 7) & ~std::size_t{7};  // keeps the outgoing transitions aligned
  if (size > blockLeft_) {
    // Reached only when the rest of the current block is too small. A large request leaves that
    // rest in use for later elements, while a smaller one gives it up for a new block.
    if (size > kTextBlockSize / 4) {
      chart_.textBlocks_.emplace_back(new char[size]);
      return chart_.textBlocks_.back().get();
    }
    chart_.textBlocks_.emplace_back(new char[kTextBlockSize]);
    blockFree_ = chart_.textBlocks_.back().get();
    blockLeft_ = kTextBlockSize;
  }
  char* at = blockFree_;
  blockFree_ += size;
  blockLeft_ -= size;
  return at;
}

// Packs the collected texts into one piece of the arena: first the array of Out, then the texts in
// ChartText order, then the guids of the outgoing transitions.
void ChartBuilder::completeElement() {
  std::size_t size = outTexts_.size();
  for (const std::string& text : texts_) size += text.size();
  // Tested before the chart is changed. Ends are stored in 32 bits, and kNone must never be a real
  // position.
  if (size > 0xFFFFFFFFu || chart_.elements_.size() >= ChartElement::kNone) {
    throw std::length_error("a chart element's texts or a chart's elements beyond 32-bit sizes");
  }
  const std::size_t outCount = outEnds_.size();
  char* block = allocate(outCount * sizeof(ChartElement::Out) + size);
  auto* outs = reinterpret_cast<ChartElement::Out*>(block);
  char* texts = block + outCount * sizeof(ChartElement::Out);

  ChartElement& element = chart_.elements_.add();
  element.position_ = static_cast<std::uint32_t>(chart_.elements_.size() - 1);
  element.texts_ = texts;
  std::uint32_t end = 0;
  for (std::size_t at = 0; at < kChartTextCount; ++at) {
    std::string& text = texts_[at];
    // An element without texts or transitions may have a null block, which memcpy must not be
    // given even for no bytes.
    if (!text.empty()) std::memcpy(texts + end, text.data(), text.size());
    end += static_cast<std::uint32_t>(text.size());
    // Lengths 4, 0 and 5 give the ends 4, 4 and 9; an empty text just repeats the end before it.
    element.ends_[at] = end;
    text.clear();
  }
  if (!outTexts_.empty()) std::memcpy(texts + end, outTexts_.data(), outTexts_.size());
  for (std::size_t at = 0; at < outCount; ++at) {
    // Shifts the ends from the collected guids to the whole text: with `end` at 9, the ends 2 and
    // 5 become 11 and 14. The element stays kNone until finish() resolves it.
    new (&outs[at]) ChartElement::Out{end + outEnds_[at], ChartElement::kNone};
  }
  element.outCount_ = static_cast<std::uint32_t>(outCount);
  outTexts_.clear();
  outEnds_.clear();
  // One hash for each element, in the same order, because buildIndex() reads them by position.
  guidHashes_.push_back(guidHash(element.guid()));
}

void ChartBuilder::buildIndex() {
  const ChartElements& elements = chart_.elements_;
  // Doubles up to at least twice the element count, so 20 elements get 64 slots. A power of two
  // lets the mask replace a division.
  std::size_t capacity = 16;
  while (capacity < 2 * elements.size()) capacity *= 2;
  std::vector<std::uint64_t>& slots = chart_.guidSlots_;
  slots.assign(capacity, 0);
  const std::size_t mask = capacity - 1;
  constexpr std::size_t kAhead = 16;
  for (std::size_t position = 0; position < elements.size(); ++position) {
    if (position + kAhead < elements.size()) {
      prefetch(&slots[static_cast<std::size_t>(guidHashes_[position + kAhead]) & mask]);
    }
    const std::uint64_t hash = guidHashes_[position];
    const std::uint64_t tag = hash >> 32;
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
      const std::uint64_t entry = slots[slot];
      if (entry == 0) {
        // Adding 1 keeps the entry of position 0 with tag 0 apart from a free slot. Tag 0xAB and
        // position 4 give 0xAB00000005.
        slots[slot] = (tag << 32) | (position + 1);
        break;
      }
      // A guid named before keeps its first element.
      if ((entry >> 32) == tag &&
          elements[static_cast<std::uint32_t>(entry) - 1].guid() == elements[position].guid()) {
        break;
      }
    }
  }
  // Assigning a new vector gives the memory back, which clear() would not.
  guidHashes_ = std::vector<std::uint64_t>();
}

Chart ChartBuilder::finish() {
  if (hasElement_) completeElement();
  hasElement_ = false;
  buildIndex();
  ChartElements& elements = chart_.elements_;
  GuidResolver resolver(chart_.guidSlots_, elements);
  for (std::size_t position = 0; position < elements.size(); ++position) {
    ChartElement& element = elements[position];
    // Only an empty default transition is skipped. An empty parent or target is looked up like any
    // other guid and finds the first element whose own guid is empty, if there is one.
    if (!element.defaultTransition().empty()) {
      resolver.add(element.defaultTransition(), &element.default_);
    }
    resolver.add(element.parentGuid(), &element.parent_);
    resolver.add(element.transitionTarget(), &element.target_);
    // The Out objects were created as non-const in the arena, so writing through the cast pointer
    // is allowed.
    auto* outs = const_cast<ChartElement::Out*>(element.outs());
    for (std::size_t at = 0; at < element.outCount_; ++at) {
      resolver.add(element.outTransition(at), &outs[at].element);
    }
  }
  // Resolves the last, partly filled batch; this has to happen before the chart is moved away.
  resolver.flush();
  Chart chart = std::move(chart_);
  clear();
  return chart;
}

void ChartBuilder::clear() {
  chart_ = Chart();
  // The finished chart now owns the old text blocks, so the free pointer must be dropped too, or
  // the next chart would write into them.
  blockFree_ = nullptr;
  blockLeft_ = 0;
  guidHashes_.clear();
  for (std::string& text : texts_) text.clear();
  outTexts_.clear();
  outEnds_.clear();
  hasElement_ = false;
}


const ChartPathResults::Remembered* ChartPathResults::find(std::uint64_t fingerprint,
                                                           bool flowchart,
                                                           const ChartElement* start,
                                                           const std::string& statement) const {
  if (remembered_.empty()) return nullptr;
  // Different searches may share a fingerprint, so it only narrows the choice and the three fields
  // decide.
  auto [at, end] = remembered_.equal_range(fingerprint);
  for (; at != end; ++at) {
    const Remembered& search = at->second;
    if (search.flowchart == flowchart && search.start == start && search.statement == statement)
      return &search;
  }
  return nullptr;
}

// Records the fingerprint and tells whether it was there already. Two searches with equal
// fingerprints count as one here.
bool ChartPathResults::seenBefore(std::uint64_t fingerprint) {
  if (fingerprint == 0) fingerprint = 1;  // 0 marks a free slot
  // Grows from 0 to 64 slots, then doubles: with 32 entries in 64 slots, the next call makes 128.
  // The size stays a power of two for the mask.
  if (2 * (seenCount_ + 1) > seen_.size()) {
    // Half full at most, so that a probe ends soon.
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, 2 * seen_.size()), 0);
    old.swap(seen_);
    seenCount_ = 0;
    for (std::uint64_t entry : old) {
      // Slots depend on the size, so the entries are placed afresh. The new table has room for
      // them all, so these calls do not grow it again.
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

// Drops whatever was collected before. The current key is kept, so value lines go on under it
// until another key line or a section end.
void ChartReader::startChart() {
  builder_.clear();
  chartStarted_ = true;
}

// Leaves the builder empty but the chart started, so later name lines collect into a further
// chart.
Chart ChartReader::takeChart() { return builder_.finish(); }

// A line such as "Standby" passes the letter test, matches no key and ends up as a value. An empty
// line is a value as well: it empties an assigned text, and under a name key it opens an element
// without a name.
ChartReader::Line ChartReader::readLine(std::string_view line) {
  if (!line.empty() && mayBeKeyLine(line.front())) {
    if (const KeyLine* keyLine = findKeyLine(line)) {
      keyLine_ = static_cast<int>(keyLine - kKeyLines);
      return Line::Read;
    }
    if (startsWith(line, kSubStatechart)) return Line::UnsupportedElement;
    if (startsWith(line, kSectionEnd)) {
      // Lines up to the next key line are now ignored, but the element stays open and later keys
      // can still fill it.
      keyLine_ = -1;
      return Line::Read;
    }
  }
  // A value line of the current key.
  if (keyLine_ < 0 || keyLine_ >= kKeyLineCount) return Line::Read;
  const KeyLine& keyLine = kKeyLines[keyLine_];
  // Each value line under a name key opens an element, so two lines after one "STATE_NAME:" give
  // two states.
  if (keyLine.fill == Fill::NewState || keyLine.fill == Fill::NewTransition) {
    if (!chartStarted_) return Line::Read;
    builder_.startElement();
    builder_.text(keyLine.text).assign(line);
    return Line::Read;
  }
  // Without an open element there is nowhere to put the value, so it is dropped.
  if (!builder_.hasElement()) return Line::Read;
  switch (keyLine.fill) {
    case Fill::Assign: builder_.text(keyLine.text).assign(line); break;
    case Fill::Append: builder_.text(keyLine.text).append(line); break;
    case Fill::AddToList: builder_.addOutTransition(line); break;
    case Fill::NewState:
    case Fill::NewTransition: break;
  }
  // Tested after the text is stored, so the element stays in the builder with its unsupported
  // type; the caller learns of it only from the result.
  if (keyLine.fill == Fill::Assign && keyLine.text == ChartText::StateType &&
      isUnsupportedStateType(builder_.text(ChartText::StateType))) {
    return Line::UnsupportedElement;
  }
  return Line::Read;
}

}  // namespace quallo
