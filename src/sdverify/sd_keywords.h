#pragma once
// The keywords of an SD section: the line that opens it, and the interaction
// operator lines the matching interprets. A line only has to begin with its
// keyword; an operator's lines are tied together by their label, the text
// from the first "(" to the end of the line ("ALT_OPERAND_BEGIN(1)").

#include <string_view>

namespace quallo::sd_keywords {

constexpr std::string_view kSDTest = "SD_TEST";
// The parallel operator, which the matching does not know.
constexpr std::string_view kParallelBegin = "PAR_BEGIN";

// Lines the matching steps over.
constexpr std::string_view kPassThroughKeywords[] = {
    "SD_TEST",           "STRICT_BEGIN",   "STRICT_END",             "ALT_BEGIN",
    "ALT_OPERAND_END",   "ALT_END",        "OPT_BEGIN",              "OPT_OPERAND_END",
    "OPT_END",           "LOOP_BEGIN",     "LOOP_END",               "BREAK_BEGIN",
    "BREAK_OPERAND_END", "CONSIDER_BEGIN", "CONSIDER_OPERAND_BEGIN", "CONSIDER_OPERAND_END",
    "CONSIDER_END"};

constexpr std::string_view kAltOperandBegin = "ALT_OPERAND_BEGIN";
constexpr std::string_view kAltEnd = "ALT_END";
constexpr std::string_view kOptOperandBegin = "OPT_OPERAND_BEGIN";
constexpr std::string_view kOptEnd = "OPT_END";
constexpr std::string_view kLoopOperandBegin = "LOOP_OPERAND_BEGIN";
constexpr std::string_view kLoopOperandEnd = "LOOP_OPERAND_END";
constexpr std::string_view kLoopEnd = "LOOP_END";
constexpr std::string_view kBreakOperandBegin = "BREAK_OPERAND_BEGIN";
constexpr std::string_view kBreakEnd = "BREAK_END";
// An operand's end line: the begin line's kind (its text up to the first
// "_") followed by this and the label.
constexpr std::string_view kOperandEnd = "_OPERAND_END";

// The keywords that bound the fragment enclosing a break, with the begin
// keyword that opens a nested fragment of the same kind.
struct FragmentKeywords {
  std::string_view end;
  std::string_view begin;
};
constexpr FragmentKeywords kFragmentKeywords[] = {{"ALT_END", "ALT_BEGIN"},
                                                  {"OPT_END", "OPT_BEGIN"},
                                                  {"LOOP_END", "LOOP_BEGIN"},
                                                  {"CONSIDER_END", "CONSIDER_BEGIN"},
                                                  {"BREAK_END", "BREAK_BEGIN"}};
// A line that is exactly this ends the fragment enclosing a break too.
constexpr std::string_view kStrictEnd = "STRICT_END";

}  // namespace quallo::sd_keywords
