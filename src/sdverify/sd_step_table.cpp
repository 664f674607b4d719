#include "sdverify/sd_step_table.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

#include "sdverify/sd_keywords.h"
#include "util/run_error.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

using namespace sd_keywords;

// The lines the matching acts on, with their kinds.
constexpr struct {
  std::string_view keyword;
  SDLineKind kind;
} kActingKeywords[] = {{kAltOperandBegin, SDLineKind::AltOperandBegin},
                       {kOptOperandBegin, SDLineKind::OptOperandBegin},
                       {kLoopOperandBegin, SDLineKind::LoopOperandBegin},
                       {kLoopOperandEnd, SDLineKind::LoopOperandEnd},
                       {kBreakOperandBegin, SDLineKind::BreakOperandBegin},
                       {kBreakEnd, SDLineKind::BreakEnd}};

constexpr std::size_t kFragmentKinds = std::size(kFragmentKeywords);

constexpr std::uint32_t kNoLabel = std::numeric_limits<std::uint32_t>::max();

SDLineKind classify(std::string_view line) {
  for (std::string_view keyword : kPassThroughKeywords) {
    if (startsWith(line, keyword)) return SDLineKind::PassThrough;
  }
  for (const auto& acting : kActingKeywords) {
    if (startsWith(line, acting.keyword)) return acting.kind;
  }
  return SDLineKind::Message;
}

bool hasLabel(const std::string& line) { return line.find('(') != std::string::npos; }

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

// How a line changes the depth of each fragment kind: -1 for an end line,
// +1 for a begin line (a line begins with one keyword at most).
void fragmentDeltas(std::string_view line, int (&delta)[kFragmentKinds]) {
  for (std::size_t kind = 0; kind < kFragmentKinds; ++kind) {
    delta[kind] = startsWith(line, kFragmentKeywords[kind].end)     ? -1
                  : startsWith(line, kFragmentKeywords[kind].begin) ? 1
                                                                    : 0;
  }
}

}  // namespace

SDStepTable::SDStepTable(const SDLines& lines, const SDLineIndex& index)
    : lines_(lines), index_(index) {
  const std::size_t count = lines.size();
  if (count >= std::numeric_limits<std::uint32_t>::max()) {
    throw RunError("SD description too long for its step table");
  }
  kind_.resize(count);
  loopPartner_.assign(count, 0);
  loopBodyEnd_.assign(count, 0);
  for (std::size_t at = 0; at < count; ++at) {
    const std::string& line = lines[at];
    const SDLineKind lineKind = classify(line);
    kind_[at] = static_cast<std::uint8_t>(lineKind);
    if (lineKind == SDLineKind::LoopOperandBegin) {
      if (!hasLabel(line)) {
        loopPartner_[at] = kNoLabel;
        continue;
      }
      const std::string label = labelOf(line);
      loopPartner_[at] =
          static_cast<std::uint32_t>(index.firstFrom(joined(kLoopEnd, label), at + 1));
      loopBodyEnd_[at] =
          static_cast<std::uint32_t>(index.firstFrom(joined(kLoopOperandEnd, label), at + 1));
    } else if (lineKind == SDLineKind::LoopOperandEnd) {
      if (!hasLabel(line)) {
        loopPartner_[at] = kNoLabel;
        continue;
      }
      const std::size_t begin =
          at == 0 ? std::string::npos
                  : index.lastUpTo(joined(kLoopOperandBegin, labelOf(line)), at - 1);
      loopPartner_[at] = begin == std::string::npos ? 0 : static_cast<std::uint32_t>(begin);
    }
  }

  // The break skip from a line stops at the first end line of a kind whose
  // balance (begin lines minus end lines above it) equals the balance at the
  // start, since the depth counted from the start is that difference; or at
  // a "STRICT_END". Walking up from the bottom, each kind keeps the nearest
  // end line below for each balance.
  fragmentEnd_.assign(count + 1, static_cast<std::uint32_t>(count));
  int balance[kFragmentKinds] = {};
  int lowest[kFragmentKinds] = {};
  int highest[kFragmentKinds] = {};
  int delta[kFragmentKinds];
  for (const std::string& line : lines) {
    fragmentDeltas(line, delta);
    for (std::size_t kind = 0; kind < kFragmentKinds; ++kind) {
      balance[kind] += delta[kind];
      lowest[kind] = std::min(lowest[kind], balance[kind]);
      highest[kind] = std::max(highest[kind], balance[kind]);
    }
  }
  std::vector<std::uint32_t> nearestEnd[kFragmentKinds];
  for (std::size_t kind = 0; kind < kFragmentKinds; ++kind) {
    nearestEnd[kind].assign(static_cast<std::size_t>(highest[kind] - lowest[kind]) + 1,
                            static_cast<std::uint32_t>(count));
  }
  std::uint32_t nearestStrictEnd = static_cast<std::uint32_t>(count);
  for (std::size_t at = count; at-- > 0;) {
    fragmentDeltas(lines[at], delta);
    std::uint32_t end = nearestStrictEnd;
    if (lines[at] == kStrictEnd) end = nearestStrictEnd = static_cast<std::uint32_t>(at);
    for (std::size_t kind = 0; kind < kFragmentKinds; ++kind) {
      balance[kind] -= delta[kind];  // now the balance above this line
      std::uint32_t& nearest =
          nearestEnd[kind][static_cast<std::size_t>(balance[kind] - lowest[kind])];
      if (delta[kind] < 0) nearest = static_cast<std::uint32_t>(at);
      end = std::min(end, nearest);
    }
    fragmentEnd_[at] = end;
  }

  // The skips, from the bottom up: an operand's skip needs where the walk of
  // its first line ends, the end of that line's chain.
  skip_.resize(count + 1);
  jump_.resize(count + 1);
  std::vector<std::uint32_t> chainEnd(count + 1);
  std::vector<std::uint32_t> depth(count + 1);  // skips to the chain's end
  skip_[count] = jump_[count] = chainEnd[count] = static_cast<std::uint32_t>(count);
  depth[count] = 0;
  for (std::size_t at = count; at-- > 0;) {
    std::size_t target = at;
    switch (kind(at)) {
      case SDLineKind::PassThrough: target = at + 1; break;
      case SDLineKind::AltOperandBegin:
      case SDLineKind::OptOperandBegin:
      case SDLineKind::BreakOperandBegin:
      case SDLineKind::BreakEnd: {
        // The operand, or the part after the break, fails where the chain of
        // its first line ends, if that is a message line or the end.
        if (kind(at) != SDLineKind::BreakEnd && !hasLabel(lines[at])) break;
        const std::size_t failedAt = chainEnd[at + 1];
        if (failedAt < count && kind(failedAt) != SDLineKind::Message) break;
        // The target lies after the failing line, since the lines it can be
        // begin with a keyword, which a message line does not: the step
        // looks at no line at or after its target.
        target = kind(at) == SDLineKind::BreakEnd ? enclosingFragmentEnd(failedAt)
                                                  : afterFailedOperand(at, failedAt);
        break;
      }
      case SDLineKind::LoopOperandBegin:
        // The token is looked for in the body up to its end line, which must
        // come before the LOOP_END for the step to look at no line at or
        // after its target.
        if (loopPartner_[at] != kNoLabel && loopBodyEnd_[at] <= loopPartner_[at]) {
          target = loopPartner_[at];
        }
        break;
      case SDLineKind::LoopOperandEnd:
      case SDLineKind::Message: break;
    }
    skip_[at] = static_cast<std::uint32_t>(target);
    if (target == at) {
      jump_[at] = chainEnd[at] = static_cast<std::uint32_t>(at);
      depth[at] = 0;
      continue;
    }
    chainEnd[at] = chainEnd[target];
    depth[at] = depth[target] + 1;
    // Jumps of lengths 1, 1, 3, 1, 1, 3, 7, ... along the chain (skew binary
    // numbers): any line of the chain is reached in logarithmic steps.
    const std::uint32_t parentJump = jump_[target];
    jump_[at] = depth[target] - depth[parentJump] == depth[parentJump] - depth[jump_[parentJump]]
                    ? jump_[parentJump]
                    : static_cast<std::uint32_t>(target);
  }
}

bool SDStepTable::operandHolds(std::size_t beginLine, const std::string& token) const {
  const std::string& beginText = lines_[beginLine];
  const std::string label = labelOf(beginText);
  const std::string endLine =
      beginText.substr(0, beginText.find('_')) + std::string(kOperandEnd) + label;
  // A token that reads like the end line meets the end line first.
  if (endLine == token) return false;
  return index_.firstFrom(token, beginLine + 1) < index_.firstFrom(endLine, beginLine + 1);
}

bool SDStepTable::loopBodyHolds(std::size_t beginLine, const std::string& token) const {
  if (loopPartner_[beginLine] == kNoLabel) labelOf(lines_[beginLine]);  // throws
  // A token that reads like the end line stands there first, so is not held.
  return index_.firstFrom(token, beginLine + 1) < loopBodyEnd_[beginLine];
}

std::size_t SDStepTable::loopEnd(std::size_t beginLine) const {
  if (loopPartner_[beginLine] == kNoLabel) labelOf(lines_[beginLine]);  // throws
  return loopPartner_[beginLine];
}

std::size_t SDStepTable::loopBegin(std::size_t endLine) const {
  if (loopPartner_[endLine] == kNoLabel) labelOf(lines_[endLine]);  // throws
  return loopPartner_[endLine];
}

std::size_t SDStepTable::afterFailedOperand(std::size_t beginLine, std::size_t failedAt) const {
  const std::string label = labelOf(lines_[beginLine]);
  switch (kind(beginLine)) {
    case SDLineKind::AltOperandBegin:
      return std::min(index_.firstFrom(joined(kAltOperandBegin, label), failedAt),
                      index_.firstFrom(joined(kAltEnd, label), failedAt));
    case SDLineKind::OptOperandBegin: return index_.firstFrom(joined(kOptEnd, label), failedAt);
    default: return index_.firstFrom(joined(kBreakEnd, label), failedAt);
  }
}

std::size_t SDStepTable::lastOnChain(std::size_t from, std::size_t bound) const {
  std::size_t at = from;
  while (skip_[at] != at && skip_[at] <= bound) at = jump_[at] <= bound ? jump_[at] : skip_[at];
  return at;
}

}  // namespace quallo
