#include "sdverify/sd_matching.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "sdverify/sd_description.h"
#include "sdverify/sd_step_table.h"

namespace quallo {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Matches one token. Written as nested calls, the matching would nest one
// call per line passed over and per operand tried, as deep as the description
// is long; here a loop walks the cursor and an explicit stack holds the tries
// still pending (an operand tried inside, or the part after a BREAK_END),
// each of which, when the token fails inside it, moves the cursor on from
// where that failure left it.
//
// Where the token stands nowhere ahead for a while, the walk takes the step
// table's skips (sd_step_table.h) instead of walking line by line: a chain of
// skips is taken as far as the next line that equals the token, and no
// further than the first line that was stood on before (below).
//
// A malformed description can bring the matching back to a line in the same
// situation (a LOOP_OPERAND_END whose begin line is missing sends the cursor
// to line 0; a loop body that holds the token only where no path reaches it
// is entered again and again), and then it would never end. So every line
// stood on is remembered while the try that was innermost at the time is
// pending. Reaching such a line again repeats an earlier situation, maybe
// with more tries on top: the innermost pending try fails there and its skip
// runs as usual, or, with no try pending, the token does not fit. The lines
// stood on inside a try are forgotten once that try has failed. A chain of
// skips taken in one move stood on the lines of the chain (the lines of the
// operands tried on the way were forgotten again when those tries failed),
// and is remembered as such.
class TokenMatch {
 public:
  TokenMatch(const SDLines& lines, const SDLineIndex& index, const SDStepTable& steps,
             const std::string& token)
      : lines_(lines), index_(index), steps_(steps), token_(token) {}

  bool run(std::size_t& cursor) {
    const std::size_t count = lines_.size();
    for (;;) {
      if (cursor >= count) {
        if (!failInnermostTry(cursor)) return false;
        continue;
      }
      if (!steps_.isStop(cursor)) {
        // As far as the first line stood on, then as far as the token.
        std::size_t to = steps_.lastOnChain(cursor, firstStoodOnFrom(cursor));
        if (to != cursor) to = steps_.lastOnChain(cursor, std::min(to, nextOccurrence(cursor)));
        if (to != cursor) {
          remember({cursor, to, true});
          cursor = to;
          continue;
        }
      }
      if (standsOnOpenLine(cursor)) {
        if (!failInnermostTry(cursor)) return false;
        continue;
      }
      remember({cursor, cursor + 1, false});
      // Before every keyword: a token may look like an operator line.
      if (lines_[cursor] == token_) {
        ++cursor;
        return true;
      }
      switch (steps_.kind(cursor)) {
        case SDLineKind::PassThrough: ++cursor; break;
        case SDLineKind::AltOperandBegin: beginTry(TryKind::AltOperand, cursor++); break;
        case SDLineKind::OptOperandBegin: beginTry(TryKind::OptOperand, cursor++); break;
        case SDLineKind::LoopOperandBegin: {
          // The body is entered only when the token stands in it somewhere;
          // otherwise the loop is left at once.
          const std::size_t begin = cursor;
          cursor = steps_.loopBodyHolds(begin, token_) ? begin + 1 : steps_.loopEnd(begin);
          break;
        }
        case SDLineKind::LoopOperandEnd:
          // Back to the body's begin line, which decides whether to go round
          // again; line 0 when there is none above.
          cursor = steps_.loopBegin(cursor);
          break;
        case SDLineKind::BreakOperandBegin: beginTry(TryKind::BreakOperand, cursor++); break;
        case SDLineKind::BreakEnd: beginTry(TryKind::AfterBreak, cursor++); break;
        case SDLineKind::Message:  // a message line other than the token
          if (!failInnermostTry(cursor)) return false;
          break;
      }
    }
  }

 private:
  enum class TryKind { AltOperand, OptOperand, BreakOperand, AfterBreak };
  struct PendingTry {
    TryKind kind;
    std::size_t line;     // the operand's begin line, or the BREAK_END line
    std::size_t stoodOn;  // how many stretches were remembered when it began
  };
  // Lines stood on, each while a try that is still pending was the innermost
  // one: the line `from` alone (to == from + 1, chain false), or the lines of
  // the chain from `from` that come before `to`.
  struct Stretch {
    std::size_t from;
    std::size_t to;
    bool chain;
    std::size_t reach = 0;  // the largest `to` of this and the earlier stretches
  };
  // Up to this many stretches are searched one by one; beyond, through sets.
  static constexpr std::size_t kListedStretches = 32;

  void beginTry(TryKind kind, std::size_t line) { tries_.push_back({kind, line, stoodOn_.size()}); }

  // The first line at or after `from` that equals the token, or the line count.
  std::size_t nextOccurrence(std::size_t from) {
    if (from < occurrenceFrom_ || from > occurrence_) {
      occurrenceFrom_ = from;
      occurrence_ = index_.firstFrom(token_, from);
    }
    return occurrence_;
  }

  void remember(Stretch stretch) {
    stretch.reach = std::max(stretch.to, stoodOn_.empty() ? 0 : stoodOn_.back().reach);
    stoodOn_.push_back(stretch);
    if (indexed_) {
      addToSets(stretch);
    } else if (stoodOn_.size() > kListedStretches) {
      indexed_ = true;
      for (const Stretch& earlier : stoodOn_) addToSets(earlier);
    }
  }

  void forgetFrom(std::size_t first) {
    while (stoodOn_.size() > first) {
      const Stretch& last = stoodOn_.back();
      if (indexed_ && last.chain) chains_.erase(last.from);
      if (indexed_ && !last.chain) linesStoodOn_.erase(last.from);
      stoodOn_.pop_back();
    }
  }

  void addToSets(const Stretch& stretch) {
    // Chains never overlap: a chain is taken only up to the first line
    // stood on.
    if (stretch.chain) {
      chains_.emplace(stretch.from, stretch.to);
    } else {
      linesStoodOn_.insert(stretch.from);
    }
  }

  bool beyondAll(std::size_t line) const {
    return stoodOn_.empty() || line >= stoodOn_.back().reach;
  }

  // Whether the cursor stood on `line` before while the tries pending now
  // were pending.
  bool standsOnOpenLine(std::size_t line) const {
    if (beyondAll(line)) return false;
    if (!indexed_) {
      for (const Stretch& stretch : stoodOn_) {
        if (stretch.from <= line && line < stretch.to &&
            (!stretch.chain || steps_.onChain(stretch.from, line))) {
          return true;
        }
      }
      return false;
    }
    if (linesStoodOn_.count(line) != 0) return true;
    auto chain = chains_.upper_bound(line);
    if (chain == chains_.begin()) return false;
    --chain;
    return line < chain->second && steps_.onChain(chain->first, line);
  }

  // A line at or before the first line from `from` on that the cursor may
  // have stood on (`from` itself when it lies inside a chain taken before),
  // or kNone.
  std::size_t firstStoodOnFrom(std::size_t from) const {
    if (beyondAll(from)) return kNone;
    std::size_t first = kNone;
    if (!indexed_) {
      for (const Stretch& stretch : stoodOn_) {
        if (stretch.to > from) first = std::min(first, std::max(stretch.from, from));
      }
      return first;
    }
    auto line = linesStoodOn_.lower_bound(from);
    if (line != linesStoodOn_.end()) first = *line;
    auto chain = chains_.upper_bound(from);
    if (chain != chains_.begin() && std::prev(chain)->second > from) return from;
    if (chain != chains_.end()) first = std::min(first, chain->first);
    return first;
  }

  // The innermost pending try has failed with the cursor at `cursor`: moves
  // the cursor on the way that try's operator says. False when no try is
  // pending, that is when the token does not fit.
  bool failInnermostTry(std::size_t& cursor) {
    if (tries_.empty()) return false;
    const PendingTry failed = tries_.back();
    tries_.pop_back();
    forgetFrom(failed.stoodOn);
    cursor = failed.kind == TryKind::AfterBreak ? steps_.enclosingFragmentEnd(cursor)
                                                : steps_.afterFailedOperand(failed.line, cursor);
    return true;
  }

  const SDLines& lines_;
  const SDLineIndex& index_;
  const SDStepTable& steps_;
  const std::string& token_;
  std::vector<PendingTry> tries_;
  std::vector<Stretch> stoodOn_;
  // The stretches again, once there are many: the single lines, and the
  // chains by their first line.
  bool indexed_ = false;
  std::set<std::size_t> linesStoodOn_;
  std::map<std::size_t, std::size_t> chains_;
  // The last answer of nextOccurrence(): no line from occurrenceFrom_ on
  // before occurrence_ equals the token.
  std::size_t occurrenceFrom_ = kNone;
  std::size_t occurrence_ = 0;
};

}  // namespace

bool matchSDMessage(const std::string& token, std::size_t& cursor, const SDDescription& sd) {
  if (cursor >= sd.size()) return false;  // also spares building the tables of a finished walk
  return TokenMatch(sd.lines(), sd.index(), sd.steps(), token).run(cursor);
}

bool operandContains(const std::string& token, std::size_t beginIndex, const SDDescription& sd) {
  if (beginIndex >= sd.size()) return false;
  return sd.steps().operandHolds(beginIndex, token);
}

}  // namespace quallo
