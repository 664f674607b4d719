#pragma once
// The chart section of a test case's test description: the states and
// transitions of the flowchart or statechart the test case was generated
// from, as key lines ("STATE_NAME:", "GUID:", ...) each followed by its value
// lines. The test description reader hands the section's lines to a
// ChartReader, which builds the Chart of the test case's model; the path
// searches (chartverify/chart_paths.h) walk it.
//
// A chart of a million states has three million elements, most of whose
// texts are empty. So a chart keeps all its texts in one arena of large
// blocks, each element its own texts one after the other, and an element is
// a small fixed record: where its texts begin and where each one ends there,
// and the other elements its guids name, resolved once when the chart is
// made.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quallo {

// The texts of a chart element, in the order in which an element keeps them.
enum class ChartText : std::uint8_t {
  Guid,
  StateName,
  StateType,   // "LocalTermination", "Termination", ...
  ParentName,  // the enclosing state's name; "ROOT" at the top level
  ParentGuid,  // the enclosing state's guid
  EntryAction,  // action code, in which assertion statements stand
  ExitAction,
  InternalAction,
  DefaultTransition,  // guid
  TransitionName,
  TransitionAction,
  TransitionTarget,  // guid
};
inline constexpr std::size_t kChartTextCount = 12;

// One state or one transition of a chart, as the chart keeps it. Every text
// is cleaned like its file line (no blanks). An element with a non-empty
// state name is a state, one with an empty state name and a non-empty
// transition name a transition. Elements refer to each other by guid; the
// chart resolves each of those guids to the first element that has it.
// Elements live in their chart, which hands out only references to them.
class ChartElement {
 public:
  // The position of no element: a guid that no element has.
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  std::string_view text(ChartText which) const {
    const auto at = static_cast<std::size_t>(which);
    const std::uint32_t begin = at == 0 ? 0 : ends_[at - 1];
    return {texts_ + begin, ends_[at] - begin};
  }
  std::string_view guid() const { return text(ChartText::Guid); }
  std::string_view stateName() const { return text(ChartText::StateName); }
  std::string_view stateType() const { return text(ChartText::StateType); }
  std::string_view parentName() const { return text(ChartText::ParentName); }
  std::string_view parentGuid() const { return text(ChartText::ParentGuid); }
  std::string_view entryAction() const { return text(ChartText::EntryAction); }
  std::string_view exitAction() const { return text(ChartText::ExitAction); }
  std::string_view internalAction() const { return text(ChartText::InternalAction); }
  std::string_view defaultTransition() const { return text(ChartText::DefaultTransition); }
  std::string_view transitionName() const { return text(ChartText::TransitionName); }
  std::string_view transitionAction() const { return text(ChartText::TransitionAction); }
  std::string_view transitionTarget() const { return text(ChartText::TransitionTarget); }

  // The guids of the outgoing transitions, in file order.
  std::size_t outTransitionCount() const { return outCount_; }
  std::string_view outTransition(std::size_t at) const {
    const std::uint32_t begin = at == 0 ? ends_[kChartTextCount - 1] : outs()[at - 1].end;
    return {texts_ + begin, outs()[at].end - begin};
  }
  std::vector<std::string_view> outTransitions() const;

  // Where this element stands in its chart, from 0, in file order.
  std::size_t position() const { return position_; }

  // The positions of the elements the guids name, kNone where no element
  // has the guid. The default transition is kNone also where it is empty;
  // every other guid is looked up as it is, an empty one too.
  std::uint32_t defaultElement() const { return default_; }
  std::uint32_t parentElement() const { return parent_; }
  std::uint32_t targetElement() const { return target_; }
  std::uint32_t outElement(std::size_t at) const { return outs()[at].element; }

 private:
  friend class ChartBuilder;

  // An outgoing transition: where its guid ends among the element's texts,
  // and the element it names.
  struct Out {
    std::uint32_t end;
    std::uint32_t element;
  };
  // The outgoing transitions stand right before the texts in the arena.
  const Out* outs() const { return reinterpret_cast<const Out*>(texts_) - outCount_; }

  const char* texts_ = nullptr;
  std::uint32_t ends_[kChartTextCount] = {};  // where each text ends, from `texts_`
  std::uint32_t outCount_ = 0;
  std::uint32_t position_ = 0;
  std::uint32_t default_ = kNone;
  std::uint32_t parent_ = kNone;
  std::uint32_t target_ = kNone;
};

// A chart element's texts as strings of their own: how a chart is written by
// hand. A Chart made of them copies them into its own form.
struct ChartElementFields {
  std::string guid;
  std::string stateName;
  std::string stateType;
  std::string parentName;
  std::string parentGuid;
  std::string entryAction;
  std::string exitAction;
  std::string internalAction;
  std::string defaultTransition;
  std::vector<std::string> outTransitions;
  std::string transitionName;
  std::string transitionAction;
  std::string transitionTarget;
};

using ChartElementList = std::vector<ChartElementFields>;

// A chart's elements in file order, in blocks that never move, so that an
// element stays where it is while the chart grows and when it is moved.
class ChartElements {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const ChartElement& operator[](std::size_t at) const {
    return blocks_[at >> kBlockBits][at & kBlockMask];
  }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ChartElement;
    using difference_type = std::ptrdiff_t;
    using pointer = const ChartElement*;
    using reference = const ChartElement&;

    const_iterator(const ChartElements* elements, std::size_t at) : elements_(elements), at_(at) {}
    reference operator*() const { return (*elements_)[at_]; }
    pointer operator->() const { return &(*elements_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }
    bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

   private:
    const ChartElements* elements_;
    std::size_t at_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  friend class ChartBuilder;
  friend class Chart;

  static constexpr unsigned kBlockBits = 12;  // 4,096 elements a block
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
  static constexpr std::size_t kBlockMask = kBlockSize - 1;

  ChartElement& operator[](std::size_t at) { return blocks_[at >> kBlockBits][at & kBlockMask]; }
  ChartElement& add();

  std::vector<std::unique_ptr<ChartElement[]>> blocks_;
  std::size_t size_ = 0;
};

// What the path searches found in one chart so far. Most logs name each
// statement once or a few times, and most searches never come again; a log
// that goes round a loop of the chart repeats the same searches round after
// round. So a search is remembered only when it comes a second time: the
// first time, only its fingerprint (a hash of the kind of search, the start
// and the statement) goes into a flat table, some 16 bytes a search; the
// second time its result is kept in full, with the statement, under the
// fingerprint, and from the third on it is answered from there.
class ChartPathResults {
 public:
  // One search whose result is kept: the kind (flowchart or statechart), the
  // element it started from, the statement as logged, and what it found
  // (nullptr for none).
  struct Remembered {
    bool flowchart;
    const ChartElement* start;
    std::string statement;
    const ChartElement* found;
  };

  // The kept result of the search, when there is one.
  const Remembered* find(std::uint64_t fingerprint, bool flowchart, const ChartElement* start,
                         const std::string& statement) const;
  // Marks the search with `fingerprint` as made; true when it was made before
  // (or another one with the same fingerprint was: it is then kept early,
  // which changes no result).
  bool seenBefore(std::uint64_t fingerprint);
  // Keeps the result of a search.
  void remember(std::uint64_t fingerprint, Remembered search);

  std::size_t rememberedCount() const { return remembered_.size(); }

 private:
  std::vector<std::uint64_t> seen_;  // open addressing; 0 is a free slot
  std::size_t seenCount_ = 0;
  std::unordered_multimap<std::uint64_t, Remembered> remembered_;
};

// A chart: its elements, their texts, an index of their guids, and the
// results of the path searches made in it so far. The elements never change
// once the chart is made, so the searches may keep pointers to them (a move
// keeps them where they are; a chart is not copied).
class Chart {
 public:
  Chart() = default;
  // A chart of the elements given, in their order.
  explicit Chart(const ChartElementList& elements);
  Chart(Chart&&) = default;
  Chart& operator=(Chart&&) = default;
  Chart(const Chart&) = delete;
  Chart& operator=(const Chart&) = delete;

  const ChartElements& elements() const { return elements_; }

  // The first element whose guid equals `guid` exactly, or nullptr.
  const ChartElement* findByGuid(std::string_view guid) const;

  // The element at `position`, nullptr for ChartElement::kNone.
  const ChartElement* at(std::uint32_t position) const {
    return position == ChartElement::kNone ? nullptr : &elements_[position];
  }

  // The first element, or nullptr when there is none: where the path
  // verification starts.
  const ChartElement* first() const { return elements_.empty() ? nullptr : &elements_[0]; }

  // The path search results kept with the chart; empty for a new chart. They
  // cannot change a result: a search remembered gives what it gave.
  ChartPathResults& pathResults() const { return pathResults_; }

 private:
  friend class ChartBuilder;

  ChartElements elements_;
  std::vector<std::unique_ptr<char[]>> textBlocks_;  // the arena of the elements' texts
  // The guid index, open addressing, at most half full: a slot holds the
  // upper half of the guid's hash and the position of the first element
  // with that guid plus one; 0 is a free slot.
  std::vector<std::uint64_t> guidSlots_;
  mutable ChartPathResults pathResults_;
};

// Builds a chart element by element: the texts of the element in hand are
// gathered in strings of their own, which keep their room from one element
// to the next, and copied into the chart's arena once the element is
// complete. Once the last one is in, the guid index is built and every guid
// an element names is resolved.
class ChartBuilder {
 public:
  // Begins a new element, the one before it complete.
  void startElement();
  bool hasElement() const { return hasElement_; }
  // A text of the element in hand, to fill. REQUIRES: hasElement().
  std::string& text(ChartText which) { return texts_[static_cast<std::size_t>(which)]; }
  void addOutTransition(std::string_view guid);

  // The chart of the elements begun so far; the builder starts over.
  Chart finish();
  // Drops every element begun so far.
  void clear();

 private:
  void completeElement();
  char* allocate(std::size_t size);
  void buildIndex();

  Chart chart_;
  char* blockFree_ = nullptr;  // the free end of the arena's last block
  std::size_t blockLeft_ = 0;
  std::vector<std::uint64_t> guidHashes_;  // of each element's guid, until the index is built
  std::array<std::string, kChartTextCount> texts_;
  std::string outTexts_;
  std::vector<std::uint32_t> outEnds_;
  bool hasElement_ = false;
};

// Reads the lines of a chart section, one cleaned line at a time, into its
// elements. Key lines may stand before the chart's kind line; a value line
// then has no element to fill and is passed over.
class ChartReader {
 public:
  enum class Line { Read, UnsupportedElement };

  // A new, empty chart (a "FLOWCHART_TEST" or "STATECHART_TEST" line): the
  // elements read before are gone, so no value line can reach them.
  void startChart();

  // Reads one line: a key line picks what the value lines after it fill, a
  // line of ten "-" ends the key's values, any other line is a value line.
  // UnsupportedElement for a "SUB_STATECHART" line and for a state type
  // value that begins with "Diagram", "And", "History" or "Stub": states the
  // path searches cannot follow.
  Line readLine(std::string_view line);

  // The chart read so far; the reader goes on with no elements, and a value
  // line then has no element to fill until a key line makes one.
  Chart takeChart();

 private:
  ChartBuilder builder_;
  bool chartStarted_ = false;
  int keyLine_ = -1;  // the key whose values the value lines fill; -1 for none
};

}  // namespace quallo
