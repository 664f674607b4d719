#pragma once
// What the SD matching knows about the lines of one description before it
// sees a token: what kind of line each is, where its operator's other lines
// are, and where the walk of a token goes from each line when the token is
// nowhere near.
//
// Most of what the walk of one token meets does not depend on the token, as
// long as no line there equals it: a pass-through line is stepped over, an
// operand is tried and fails at its first message line and the walk goes on
// at its operator's next operand or end, a loop whose body does not hold the
// token is left. For each line the table holds that step's target, the
// line's skip. From a line, its skip, that line's skip and so on form a
// chain, which ends at a stop line, whose step depends on the token in other
// ways or leads backwards: a message line, a LOOP_OPERAND_END, an operator
// line whose label is missing, an operand whose walk reaches another stop
// line before a message line, a loop whose LOOP_END comes before its body's
// end line. A token that stands on no line between a chain's first line
// and one of its later lines, skipped parts included, is walked from the one
// to the other standing on the chain's lines alone (and on lines of operands
// it tries and leaves again), in the chain's order; the matching then takes
// the whole stretch in one move, in a number of steps that grows with the
// logarithm of its length.
//
// An SD description builds its table on first use (SDDescription::steps() in
// sdverify/sd_description.h); the matching reads it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sdverify/sd_description.h"

namespace quallo {

// What a line makes the matching do, by the keyword it begins with.
enum class SDLineKind : std::uint8_t {
  PassThrough,  // stepped over
  AltOperandBegin,
  OptOperandBegin,
  LoopOperandBegin,
  LoopOperandEnd,
  BreakOperandBegin,
  BreakEnd,
  Message,  // no keyword: a token expected here
};

class SDStepTable {
 public:
  // Builds the table of `lines`, looking lines up through `index` (the index
  // of the same lines); both must outlive the table and stay unchanged.
  // Throws RunError for a description of 2^32 - 1 lines or more.
  SDStepTable(const SDLines& lines, const SDLineIndex& index);

  SDLineKind kind(std::size_t line) const { return static_cast<SDLineKind>(kind_[line]); }

  // The loop begin or other operand begin line at `beginLine`: whether a line
  // equal to `token` stands after it and before its operand's end line (its
  // kind, the begin line's text up to its first "_", + "_OPERAND_END" + its
  // label), nested operators included; the end of the description ends the
  // search too. Throws RunError when the begin line has no label.
  bool operandHolds(std::size_t beginLine, const std::string& token) const;

  // operandHolds() for the LOOP_OPERAND_BEGIN at `beginLine`, with one
  // look-up.
  bool loopBodyHolds(std::size_t beginLine, const std::string& token) const;

  // The end line of the body of the loop whose LOOP_OPERAND_BEGIN is
  // `beginLine` (its LOOP_OPERAND_END), or the line count.
  std::size_t loopBodyEnd(std::size_t beginLine) const { return loopBodyEnd_[beginLine]; }

  // The LOOP_END line of the loop whose LOOP_OPERAND_BEGIN is `beginLine`,
  // the first after it; the line count when there is none. Throws
  // RunError when the begin line has no label.
  std::size_t loopEnd(std::size_t beginLine) const;

  // Where a LOOP_OPERAND_END at `endLine` sends the walk back to: the last
  // LOOP_OPERAND_BEGIN with its label above it, or line 0 when there is none.
  // Throws RunError when the end line has no label.
  std::size_t loopBegin(std::size_t endLine) const;

  // Where the walk goes on after the token failed at `failedAt` inside the
  // operand of the ALT_, OPT_ or BREAK_OPERAND_BEGIN line at `beginLine`: the
  // first line from `failedAt` on that is the alternative's next
  // ALT_OPERAND_BEGIN or its ALT_END, the option's OPT_END or the break's
  // BREAK_END (same label); the line count when there is none. Throws
  // RunError when the begin line has no label.
  std::size_t afterFailedOperand(std::size_t beginLine, std::size_t failedAt) const;

  // Where the skip after a break whose continuation failed at `at` (a line,
  // or the line count) ends: the first line from `at` on that ends the
  // fragment enclosing the break (an end line of a kind whose depth, counted
  // from `at`, is 0, or a line that is exactly "STRICT_END"), or the line
  // count.
  std::size_t enclosingFragmentEnd(std::size_t at) const { return fragmentEnd_[at]; }

  // Whether `line` (a line, or the line count) is a stop line. The line
  // count is one.
  bool isStop(std::size_t line) const { return skip_[line] == line; }

  // The line's skip: the target of its step for a token that does not stand
  // between the line and the skip; a line after `line`, or the line count.
  // `line` itself for a stop line.
  std::size_t skip(std::size_t line) const { return skip_[line]; }

  // The last line of the chain from `from` that is not after `bound`: `from`
  // itself when it is a stop line or its skip is after `bound`. Needs
  // `from` <= `bound`.
  std::size_t lastOnChain(std::size_t from, std::size_t bound) const;

  // Whether `line` stands on the chain from `from`.
  bool onChain(std::size_t from, std::size_t line) const {
    return line >= from && lastOnChain(from, line) == line;
  }

 private:
  const SDLines& lines_;
  const SDLineIndex& index_;
  // Indexed by line; the line count has an entry too where it may be asked.
  std::vector<std::uint8_t> kind_;
  // For a LOOP_OPERAND_BEGIN its LOOP_END, for a LOOP_OPERAND_END the begin
  // line it leads back to, kNoLabel when the line has no label; 0 for other
  // lines.
  std::vector<std::uint32_t> loopPartner_;
  // For a LOOP_OPERAND_BEGIN the end line of its body (the line count when
  // there is none); 0 for other lines.
  std::vector<std::uint32_t> loopBodyEnd_;
  std::vector<std::uint32_t> skip_;
  // A line further along the chain than the skip (the line itself on a stop
  // line), placed so that following jumps and skips reaches any line of a
  // chain in a number of steps that grows with the logarithm of the chain's
  // length.
  std::vector<std::uint32_t> jump_;
  std::vector<std::uint32_t> fragmentEnd_;
};

}  // namespace quallo
