#include "sdverify/sd_position.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "sdverify/sd_matching.h"
#include "sdverify/sd_step_table.h"
#include "util/run_error.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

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
    auto [at, added] = ids_.try_emplace(key, nodes_.size());
    if (added) nodes_.push_back({parent, kind, line});
    return at->second;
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
  std::unordered_map<std::uint64_t, std::size_t> ids_;
};

}  // namespace

std::vector<std::string> allowedSDTokens(std::size_t cursor, const SDDescription& sd) {
  const std::size_t count = sd.size();
  std::vector<std::string> allowed;
  if (cursor >= count) return allowed;
  const SDStepTable& steps = sd.steps();

  struct Walk {
    std::size_t line;
    std::size_t tries;
    bool pastLoop;  // went a way at a loop's begin line that some tokens do not go
  };
  PendingTries tries;
  std::unordered_set<std::uint64_t> stoodOn;  // line and pending tries
  std::unordered_set<std::string_view> sure;  // tokens whose line came before any loop
  std::vector<std::size_t> toMatch;           // lines met past a loop
  std::vector<Walk> walks{{cursor, 0, false}};
  while (!walks.empty()) {
    Walk walk = walks.back();
    walks.pop_back();
    for (;;) {
      if (walk.line >= count) {
        if (!tries.fail(walk.tries, walk.line, steps)) break;
        continue;
      }
      // A walk that comes back to where it or another walk stood goes on as
      // that one did, or round in a circle: the matching then fails the
      // innermost try, and so does this walk.
      const std::uint64_t where = (static_cast<std::uint64_t>(walk.line) << 32) ^ walk.tries;
      if (!stoodOn.insert(where).second) {
        if (!tries.fail(walk.tries, walk.line, steps)) break;
        continue;
      }
      const std::size_t line = walk.line;
      try {
        switch (steps.kind(line)) {
          case SDLineKind::PassThrough: ++walk.line; continue;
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
          case SDLineKind::LoopOperandBegin:
            // The tokens the body does not hold leave the loop; the others
            // enter it.
            walks.push_back({steps.loopEnd(line), walk.tries, true});
            walk.pastLoop = true;
            ++walk.line;
            continue;
          case SDLineKind::LoopOperandEnd: walk.line = steps.loopBegin(line); continue;
          case SDLineKind::Message: break;
        }
      } catch (const RunError&) {
        break;  // a token that comes here cannot be matched
      }
      const std::string& token = sd[line];
      if (!token.empty()) {
        if (!walk.pastLoop) {
          if (sure.insert(token).second) allowed.push_back(token);
        } else {
          toMatch.push_back(line);
        }
      }
      if (!tries.fail(walk.tries, walk.line, steps)) break;
    }
  }

  std::unordered_set<std::string_view> tried;
  for (std::size_t line : toMatch) {
    const std::string& token = sd[line];
    if (sure.count(token) != 0 || !tried.insert(token).second) continue;
    std::size_t at = cursor;
    try {
      if (matchSDMessage(token, at, sd)) allowed.push_back(token);
    } catch (const RunError&) {
      // an operator line without its label on the way: not taken
    }
  }
  std::vector<std::pair<std::size_t, std::string>> byFirstLine;
  byFirstLine.reserve(allowed.size());
  for (std::string& token : allowed) {
    byFirstLine.emplace_back(sd.index().firstFrom(token, 0), std::move(token));
  }
  std::sort(byFirstLine.begin(), byFirstLine.end());
  allowed.clear();
  for (auto& [first, token] : byFirstLine) allowed.push_back(std::move(token));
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
  std::unordered_map<int, std::size_t> rounds;
  std::unordered_set<int> entered;  // loops whose entering token lies behind
  std::size_t looping = 0;
  for (int fragment : enclosing) {
    if (tree.isLoop(fragment)) {
      rounds[fragment] = 1;
      ++looping;
    }
  }
  for (std::size_t i = matchedLines.size() - 1; i > 0 && entered.size() < looping; --i) {
    const std::size_t before = matchedLines[i - 1];
    const std::size_t after = matchedLines[i];
    for (const auto& loop : rounds) {
      if (entered.count(loop.first) == 0 && !tree.holds(loop.first, before)) entered.insert(loop.first);
    }
    if (after > before || before >= sd.size()) continue;
    const int loop = tree.innermostLoopHolding(after, before);
    if (loop >= 0 && rounds.count(loop) != 0 && entered.count(loop) == 0) ++rounds[loop];
  }
  for (auto fragment = enclosing.rbegin(); fragment != enclosing.rend(); ++fragment) {
    const Fragment& f = tree.fragments[static_cast<std::size_t>(*fragment)];
    SDFragmentAround& out = around.emplace_back();
    out.kind = std::string(kFragments[f.keywords].kind);
    out.label = bareLabel(f.label);
    if (tree.isLoop(*fragment)) out.round = rounds[*fragment];
  }
  return result;
}

}  // namespace quallo
