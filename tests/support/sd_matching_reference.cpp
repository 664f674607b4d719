// The line-by-line SD matching kept as the reference (sd_matching_reference.h):
// the code of matchSDMessage() before it had its step table, with the
// description handed to it.
#include "sd_matching_reference.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sdverify/sd_description.h"
#include "sdverify/sd_keywords.h"
#include "util/run_error.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

using namespace sd_keywords;

bool isPassThrough(std::string_view line) {
  for (std::string_view keyword : kPassThroughKeywords) {
    if (startsWith(line, keyword)) return true;
  }
  return false;
}

// The label that ties the lines of one operator together: the text from the
// first "(" to the end of the line.
std::string labelOf(const std::string& line) {
  std::string::size_type open = line.find('(');
  if (open == std::string::npos) {
    throw RunError("SD operator line without a label: " + line);
  }
  return line.substr(open);
}

std::string joined(std::string_view keyword, const std::string& label) {
  std::string text(keyword);
  text += label;
  return text;
}

bool containsInOperand(const SDLines& lines, const SDLineIndex& index,
                       const std::string& token, std::size_t begin) {
  if (begin >= lines.size()) return false;
  const std::string& beginLine = lines[begin];
  const std::string label = labelOf(beginLine);
  const std::string endLine =
      beginLine.substr(0, beginLine.find('_')) + std::string(kOperandEnd) + label;
  // A token that reads like the end line meets the end line first.
  if (endLine == token) return false;
  return index.firstFrom(token, begin + 1) < index.firstFrom(endLine, begin + 1);
}

// The skip after a break whose continuation failed: from `at` to the line that
// ends the fragment enclosing the break (an end line of a kind whose depth is
// 0, or a line that is exactly "STRICT_END"), or to the end of the lines.
std::size_t skipEnclosingFragment(const SDLines& lines, std::size_t at) {
  int depth[std::size(kFragmentKeywords)] = {};
  for (; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    if (line == kStrictEnd) return at;
    // No keyword is a prefix of another, so a line begins with one at most.
    for (std::size_t kind = 0; kind < std::size(kFragmentKeywords); ++kind) {
      if (startsWith(line, kFragmentKeywords[kind].end)) {
        if (depth[kind] == 0) return at;
        --depth[kind];
      } else if (startsWith(line, kFragmentKeywords[kind].begin)) {
        ++depth[kind];
      }
    }
  }
  return lines.size();
}

// Matches one token. Written as nested calls, the matching would nest one
// call per line passed over and per operand tried, as deep as the description
// is long; here a loop walks the cursor and an explicit stack holds the tries
// still pending (an operand tried inside, or the part after a BREAK_END),
// each of which, when the token fails inside it, moves the cursor on from
// where that failure left it.
//
// A malformed description can bring the matching back to a line in the same
// situation (a LOOP_OPERAND_END whose begin line is missing sends the cursor
// to line 0; a loop body that holds the token only where no path reaches it
// is entered again and again), and then it would never end. So every line
// stood on is remembered together with the innermost try pending at the
// time. Reaching a line again while that try is still pending (so is every
// try below it) repeats an earlier situation, maybe with more tries on top:
// the innermost pending try fails there and its skip runs as usual, or, with
// no try pending, the token does not fit. Lines stood on inside a try are
// forgotten once that try has failed.
class TokenMatch {
 public:
  TokenMatch(const SDLines& lines, const SDLineIndex& index, const std::string& token)
      : lines_(lines), index_(index), token_(token), tryPending_{true} {}

  bool run(std::size_t& cursor) {
    const std::size_t count = lines_.size();
    for (;;) {
      if (cursor >= count || standsOnOpenLine(cursor)) {
        if (!failInnermostTry(cursor)) return false;
        continue;
      }
      stoodOn_[cursor] = innermostTry();
      const std::string& line = lines_[cursor];
      if (line == token_) {  // before every keyword: a token may look like an operator line
        ++cursor;
        return true;
      }
      if (isPassThrough(line)) {
        ++cursor;
      } else if (startsWith(line, kAltOperandBegin)) {
        beginTry(TryKind::AltOperand, cursor++);
      } else if (startsWith(line, kOptOperandBegin)) {
        beginTry(TryKind::OptOperand, cursor++);
      } else if (startsWith(line, kLoopOperandBegin)) {
        // The body is entered only when the token stands in it somewhere;
        // otherwise the loop is left at once.
        const std::string label = labelOf(line);
        const std::size_t begin = cursor++;
        if (!containsInOperand(lines_, index_, token_, begin)) {
          cursor = index_.firstFrom(joined(kLoopEnd, label), cursor);
        }
      } else if (startsWith(line, kLoopOperandEnd)) {
        // Back to the body's begin line, which decides whether to go round
        // again; line 0 when there is none above.
        const std::string label = labelOf(line);
        std::size_t begin = cursor == 0
                                ? std::string::npos
                                : index_.lastUpTo(joined(kLoopOperandBegin, label), cursor - 1);
        cursor = begin == std::string::npos ? 0 : begin;
      } else if (startsWith(line, kBreakOperandBegin)) {
        beginTry(TryKind::BreakOperand, cursor++);
      } else if (startsWith(line, kBreakEnd)) {
        beginTry(TryKind::AfterBreak, cursor++);
      } else if (!failInnermostTry(cursor)) {  // a message line other than the token
        return false;
      }
    }
  }

 private:
  enum class TryKind { AltOperand, OptOperand, BreakOperand, AfterBreak };
  struct PendingTry {
    TryKind kind;
    std::size_t line;  // the operand's begin line, or the BREAK_END line
    std::size_t id;    // index into tryPending_
  };

  std::size_t innermostTry() const { return tries_.empty() ? 0 : tries_.back().id; }

  bool standsOnOpenLine(std::size_t cursor) const {
    auto found = stoodOn_.find(cursor);
    return found != stoodOn_.end() && tryPending_[found->second];
  }

  void beginTry(TryKind kind, std::size_t line) {
    tries_.push_back({kind, line, tryPending_.size()});
    tryPending_.push_back(true);
  }

  // The innermost pending try has failed with the cursor at `cursor`: moves
  // the cursor on the way that try's operator says. False when no try is
  // pending, that is when the token does not fit.
  bool failInnermostTry(std::size_t& cursor) {
    if (tries_.empty()) return false;
    const PendingTry failed = tries_.back();
    tries_.pop_back();
    tryPending_[failed.id] = false;
    switch (failed.kind) {
      case TryKind::AltOperand: {
        // On to the alternative's next operand, or its end.
        const std::string label = labelOf(lines_[failed.line]);
        cursor = std::min(index_.firstFrom(joined(kAltOperandBegin, label), cursor),
                          index_.firstFrom(joined(kAltEnd, label), cursor));
        break;
      }
      case TryKind::OptOperand:
        cursor = index_.firstFrom(joined(kOptEnd, labelOf(lines_[failed.line])), cursor);
        break;
      case TryKind::BreakOperand:
        cursor = index_.firstFrom(joined(kBreakEnd, labelOf(lines_[failed.line])), cursor);
        break;
      case TryKind::AfterBreak:
        cursor = skipEnclosingFragment(lines_, cursor);
        break;
    }
    return true;
  }

  const SDLines& lines_;
  const SDLineIndex& index_;
  const std::string& token_;
  std::vector<PendingTry> tries_;
  // For each try begun for this token, by id, whether it is still pending;
  // id 0 stands for "no try" and stays pending.
  std::vector<bool> tryPending_;
  // Line to the innermost try pending when the cursor last stood on it.
  std::unordered_map<std::size_t, std::size_t> stoodOn_;
};

}  // namespace

bool matchSDMessageReference(const std::string& token, std::size_t& cursor,
                             const SDDescription& sd) {
  if (cursor >= sd.size()) return false;
  return TokenMatch(sd.lines(), sd.index(), token).run(cursor);
}

}  // namespace quallo
