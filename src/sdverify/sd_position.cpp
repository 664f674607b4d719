#include "sdverify/sd_position.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "sdverify/sd_matching.h"
#include "sdverify/sd_step_table.h"
#include "util/run_error.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

// Keys of 64 bits to numbers, in one flat table of open addressing: the
// walks below ask it once for each line they stand on.
class FlatTable {
 public:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

  // The number kept under `key`, or `value` kept under it where there was none.
  std::size_t findOrAdd(std::uint64_t key, std::size_t value) {
    if (4 * (used_ + 1) > 3 * slots_.size()) grow();
    const std::size_t at = slotOf(key);
    if (slots_[at].taken) return slots_[at].value;
    slots_[at] = {key, value, true};
    ++used_;
    return kAbsent;
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::size_t value = 0;
    bool taken = false;
  };

  std::size_t slotOf(std::uint64_t key) const {
    // The top bits of the product, which every bit of the key reaches.
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
    while (slots_[at].taken && slots_[at].key != key) at = (at + 1) & mask;
    return at;
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot());
    shift_ = old.empty() ? 58 : shift_ - 1;
    for (const Slot& slot : old) {
      if (slot.taken) slots_[slotOf(slot.key)] = slot;
    }
  }

  std::vector<Slot> slots_;
  unsigned shift_ = 64;  // 64 less the bits of a slot's number
  std::size_t used_ = 0;
};

// The tries a walk has pending, as one node each, shared: a node is a try
// on top of its parent's stack; node 0 is no try at all. Two walks that
// stand on the same line with the same node go on alike.
class PendingTries {
 public:
  enum Kind : std::uint8_t { Operand, AfterBreak };

  PendingTries() : nodes_{{0, Operand, 0}} {}

  std::size_t push(std::size_t parent, Kind kind, std::size_t line) {
    const std::uint64_t key = (static_cast<std::uint64_t>(parent) << 33) ^
                              (static_cast<std::uint64_t>(line) << 1) ^ kind;
    const std::size_t known = ids_.findOrAdd(key, nodes_.size());
    if (known != FlatTable::kAbsent) return known;
    nodes_.push_back({parent, kind, line});
    return nodes_.size() - 1;
  }

  // Fails the innermost try of `node` with the walk on `line`: moves the
  // line on as that try's operator says and gives the rest of the tries.
  // False when there is no try, or its operator line has no label.
  bool fail(std::size_t& node, std::size_t& line, const SDStepTable& steps) const {
    if (node == 0) return false;
    const Node& failed = nodes_[node];
    try {
      line = failed.kind == AfterBreak ? steps.enclosingFragmentEnd(line)
                                       : steps.afterFailedOperand(failed.line, line);
    } catch (const RunError&) {
      return false;
    }
    node = failed.parent;
    return true;
  }

 private:
  struct Node {
    std::size_t parent;
    Kind kind;
    std::size_t line;  // the operand's begin line, or the BREAK_END line
  };
  std::vector<Node> nodes_;
  FlatTable ids_;
};

// The ways a walk went at loops' begin lines: whether it entered the body
// (taken by the tokens the body holds) or left the loop (the others), as
// shared nodes like the pending tries; node 0 is no way at all.
class LoopWays {
 public:
  LoopWays() : nodes_{{0, 0, false, 0}} {}

  std::size_t add(std::size_t parent, std::size_t beginLine, bool entered) {
    nodes_.push_back({parent, beginLine, entered, nodes_[parent].length + 1});
    return nodes_.size() - 1;
  }

  std::size_t length(std::size_t node) const { return nodes_[node].length; }

  // Whether the token of the message line `line`, met by a walk that went
  // the ways of `node`, goes each of them (it is then walked there, as far
  // as that walk). A body holds the token of a line that lies inside it.
  bool goes(std::size_t node, std::size_t line, const std::string& token,
            const SDStepTable& steps) const {
    for (; node != 0; node = nodes_[node].parent) {
      const Node& way = nodes_[node];
      const bool inside = way.beginLine < line && line < steps.loopBodyEnd(way.beginLine);
      if (way.entered && inside) continue;
      if (steps.loopBodyHolds(way.beginLine, token) != way.entered) return false;
    }
    return true;
  }

 private:
  struct Node {
    std::size_t parent;
    std::size_t beginLine;
    bool entered;
    std::size_t length;
  };
  std::vector<Node> nodes_;
};

// A token's ways are checked one by one up to this many; beyond, the token
// is matched.
constexpr std::size_t kWaysChecked = 32;
// Beyond this many allowed tokens, their first lines come from one pass over
// the index rather than a look-up each.
constexpr std::size_t kFirstLinesLookedUp = 64;

}  // namespace

std::vector<std::string> allowedSDTokens(std::size_t cursor, const SDDescription& sd) {
  const std::size_t count = sd.size();
  std::vector<std::string> allowed;
  if (cursor >= count) return allowed;
  const SDStepTable& steps = sd.steps();

  struct Walk {
    std::size_t line;
    std::size_t tries;
    std::size_t ways;
    // Went on by failing a try where the matching may not have: its lines
    // are no sure stops of the tokens of its ways.
    bool unsure;
  };
  struct Met {
    std::size_t line;
    std::size_t ways;
    bool unsure;
  };
  PendingTries tries;
  LoopWays ways;
  // Where walks stood with which tries pending, on the lines where walks
  // meet or go round: operand begin lines, loop lines, BREAK_END.
  FlatTable stoodOn;
  std::vector<Met> met;  // message lines, in the order walked
  std::vector<Walk> walks{{cursor, 0, 0, false}};
  // A malformed description can send walks round with ever more tries
  // pending; past this many steps, every token is matched instead.
  const std::size_t budget = 8 * (count + 1);
  std::size_t stepsTaken = 0;
  while (!walks.empty() && stepsTaken <= budget) {
    Walk walk = walks.back();
    walks.pop_back();
    while (++stepsTaken <= budget) {
      if (walk.line >= count) {
        if (!tries.fail(walk.tries, walk.line, steps)) break;
        continue;
      }
      const std::size_t line = walk.line;
      const SDLineKind kind = steps.kind(line);
      if (kind == SDLineKind::PassThrough) {
        ++walk.line;
        continue;
      }
      if (kind == SDLineKind::Message) {
        if (!sd[line].empty()) met.push_back({line, walk.ways, walk.unsure});
        if (!tries.fail(walk.tries, walk.line, steps)) break;
        continue;
      }
      // A walk that comes back to where it or another walk stood goes on as
      // that one did, or round in a circle: the matching then fails the
      // innermost try, and so does this walk, which is then unsure.
      const std::uint64_t where = (static_cast<std::uint64_t>(line) << 32) ^ walk.tries;
      if (stoodOn.findOrAdd(where, 0) != FlatTable::kAbsent) {
        walk.unsure = true;
        if (!tries.fail(walk.tries, walk.line, steps)) break;
        continue;
      }
      // An operand (or the part after a break) that opens with a message
      // line is tried and fails there for every other token: the step
      // table knows where the walk goes on.
      if (kind != SDLineKind::LoopOperandBegin && kind != SDLineKind::LoopOperandEnd &&
          line + 1 < count && steps.kind(line + 1) == SDLineKind::Message && !steps.isStop(line)) {
        if (!sd[line + 1].empty()) met.push_back({line + 1, walk.ways, walk.unsure});
        walk.line = steps.skip(line);
        continue;
      }
      try {
        switch (kind) {
          case SDLineKind::AltOperandBegin:
          case SDLineKind::OptOperandBegin:
          case SDLineKind::BreakOperandBegin:
            walk.tries = tries.push(walk.tries, PendingTries::Operand, line);
            ++walk.line;
            continue;
          case SDLineKind::BreakEnd:
            walk.tries = tries.push(walk.tries, PendingTries::AfterBreak, line);
            ++walk.line;
            continue;
          case SDLineKind::LoopOperandBegin: {
            // The tokens the body does not hold leave the loop; the others
            // enter it.
            const std::size_t end = steps.loopEnd(line);
            walks.push_back({end, walk.tries, ways.add(walk.ways, line, false), walk.unsure});
            walk.ways = ways.add(walk.ways, line, true);
            ++walk.line;
            continue;
          }
          case SDLineKind::LoopOperandEnd: walk.line = steps.loopBegin(line); continue;
          case SDLineKind::PassThrough:
          case SDLineKind::Message: break;
        }
      } catch (const RunError&) {
      }
      break;  // a token that comes here cannot be matched
    }
  }

  // A token is taken where a sure walk met its line and the token goes that
  // walk's ways; any other token met is matched to be sure. Tokens are
  // told apart by their first lines: the line met is its token's first
  // where no line before it holds the token.
  const SDLineIndex& index = sd.index();
  if (stepsTaken > budget) {
    met.clear();
    for (std::size_t line = 0; line < count; ++line) {
      if (steps.kind(line) == SDLineKind::Message && !sd[line].empty()) met.push_back({line, 0, true});
    }
  }
  std::vector<bool> first;
  if (met.size() > kFirstLinesLookedUp) first = index.firstOccurrences();
  auto firstLineOf = [&](std::size_t line) {
    return !first.empty() && first[line] ? line : index.firstFrom(sd[line], 0);
  };
  FlatTable decided;  // first lines of the tokens decided
  std::vector<std::size_t> taken;  // first lines of the tokens taken
  std::vector<std::size_t> toMatch;
  for (const Met& line : met) {
    const std::size_t firstLine = firstLineOf(line.line);
    if (decided.findOrAdd(firstLine, 0) != FlatTable::kAbsent) continue;
    bool goes = false;
    try {
      goes = !line.unsure && ways.length(line.ways) <= kWaysChecked &&
             ways.goes(line.ways, line.line, sd[line.line], steps);
    } catch (const RunError&) {
    }
    if (goes) {
      taken.push_back(firstLine);
    } else {
      toMatch.push_back(firstLine);
    }
  }
  for (std::size_t firstLine : toMatch) {
    std::size_t at = cursor;
    try {
      if (matchSDMessage(sd[firstLine], at, sd)) taken.push_back(firstLine);
    } catch (const RunError&) {
      // an operator line without its label on the way: not taken
    }
  }
  std::sort(taken.begin(), taken.end());
  allowed.reserve(taken.size());
  for (std::size_t line : taken) allowed.push_back(sd[line]);
  return allowed;
}

namespace {

struct FragmentKeywords {
  std::string_view begin;
  std::string_view end;
  std::string_view kind;
};
constexpr FragmentKeywords kFragments[] = {
    {"ALT_BEGIN", "ALT_END", "alt"},          {"OPT_BEGIN", "OPT_END", "opt"},
    {"LOOP_BEGIN", "LOOP_END", "loop"},       {"BREAK_BEGIN", "BREAK_END", "break"},
    {"STRICT_BEGIN", "STRICT_END", "strict"}, {"CONSIDER_BEGIN", "CONSIDER_END", "consider"},
};

// The label of an operator line: from its first "(" on, or empty.
std::string_view labelOf(std::string_view line) {
  const std::size_t open = line.find('(');
  return open == std::string_view::npos ? std::string_view() : line.substr(open);
}

struct Fragment {
  std::size_t keywords;  // into kFragments
  std::string_view label;
  std::size_t begin;
  std::size_t end;  // the line count while it is not closed
  int parent;       // -1 at the top
};

// The fragments of a description and, by line, the innermost one open there.
struct FragmentTree {
  std::vector<Fragment> fragments;
  std::vector<int> innermost;

  explicit FragmentTree(const SDDescription& sd) : innermost(sd.size(), -1) {
    const SDStepTable& steps = sd.steps();
    std::vector<int> open;
    for (std::size_t line = 0; line < sd.size(); ++line) {
      innermost[line] = open.empty() ? -1 : open.back();
      // Begin and end lines are stepped over, but for BREAK_END.
      const SDLineKind kind = steps.kind(line);
      if (kind != SDLineKind::PassThrough && kind != SDLineKind::BreakEnd) continue;
      const std::string& text = sd[line];
      for (std::size_t k = 0; k < std::size(kFragments); ++k) {
        if (startsWith(text, kFragments[k].begin)) {
          fragments.push_back({k, labelOf(text), line, sd.size(), open.empty() ? -1 : open.back()});
          open.push_back(static_cast<int>(fragments.size() - 1));
          break;
        }
        if (startsWith(text, kFragments[k].end)) {
          const std::string_view label = labelOf(text);
          for (std::size_t at = open.size(); at-- > 0;) {
            Fragment& fragment = fragments[static_cast<std::size_t>(open[at])];
            if (fragment.keywords == k && fragment.label == label) {
              for (std::size_t closed = at; closed < open.size(); ++closed) {
                fragments[static_cast<std::size_t>(open[closed])].end = line;
              }
              open.resize(at);
              break;
            }
          }
          break;
        }
      }
    }
  }

  bool isLoop(int fragment) const {
    return kFragments[fragments[static_cast<std::size_t>(fragment)].keywords].kind == "loop";
  }
  bool holds(int fragment, std::size_t line) const {
    const Fragment& f = fragments[static_cast<std::size_t>(fragment)];
    return f.begin < line && line < f.end;
  }
  // The innermost loop that holds both lines, or -1.
  int innermostLoopHolding(std::size_t a, std::size_t b) const {
    for (int at = innermost[a]; at >= 0; at = fragments[static_cast<std::size_t>(at)].parent) {
      if (isLoop(at) && holds(at, b)) return at;
    }
    return -1;
  }
};

std::string bareLabel(std::string_view label) {
  if (!label.empty() && label.front() == '(') label.remove_prefix(1);
  if (!label.empty() && label.back() == ')') label.remove_suffix(1);
  return std::string(label);
}

}  // namespace

FragmentsAround fragmentsAround(const std::vector<std::size_t>& matchedLines,
                                const SDDescription& sd, std::size_t innermost) {
  FragmentsAround result;
  std::vector<SDFragmentAround>& around = result.fragments;
  if (matchedLines.empty() || matchedLines.back() >= sd.size()) return result;
  const FragmentTree tree(sd);
  const std::size_t last = matchedLines.back();
  std::vector<int> enclosing;  // innermost first
  for (int at = tree.innermost[last]; at >= 0; at = tree.fragments[static_cast<std::size_t>(at)].parent) {
    if (enclosing.size() == innermost) {
      ++result.outer;
    } else {
      enclosing.push_back(at);
    }
  }
  // Back from the last token to the one that entered each loop, counting
  // the rounds each loop went.
  struct Round {
    int loop;
    std::size_t round = 1;
    bool entered = false;  // the token that entered it lies behind
  };
  std::vector<Round> rounds;
  for (int fragment : enclosing) {
    if (tree.isLoop(fragment)) rounds.push_back({fragment});
  }
  std::size_t open = rounds.size();
  for (std::size_t i = matchedLines.size() - 1; i > 0 && open > 0; --i) {
    const std::size_t before = matchedLines[i - 1];
    const std::size_t after = matchedLines[i];
    for (Round& loop : rounds) {
      if (!loop.entered && !tree.holds(loop.loop, before)) {
        loop.entered = true;
        --open;
      }
    }
    if (after > before || before >= sd.size()) continue;
    const int loop = tree.innermostLoopHolding(after, before);
    for (Round& counted : rounds) {
      if (counted.loop == loop && !counted.entered) ++counted.round;
    }
  }
  for (auto fragment = enclosing.rbegin(); fragment != enclosing.rend(); ++fragment) {
    const Fragment& f = tree.fragments[static_cast<std::size_t>(*fragment)];
    SDFragmentAround& out = around.emplace_back();
    out.kind = std::string(kFragments[f.keywords].kind);
    out.label = bareLabel(f.label);
    for (const Round& loop : rounds) {
      if (loop.loop == *fragment) out.round = loop.round;
    }
  }
  return result;
}

}  // namespace quallo
