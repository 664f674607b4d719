// matchSDMessage() held to the line-by-line walk it replaced, on generated
// descriptions and tokens: the result, the cursor and whether it throws must
// agree for every token.
#include "sd_matching_reference.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdverify/sd_description.h"
#include "sdverify/sd_matching.h"
#include "sdverify/sd_position.h"
#include "sdverify/sd_step_table.h"
#include "util/run_error.h"

namespace quallo {
namespace {

// Tokens compared in one run of the test. Under the sanitizers the build is
// unoptimised and every step several times slower: a tenth of the tokens.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr long kTokens = 1'200'000;
#else
constexpr long kTokens = 120'000;
#endif

const char* const kMessages[] = {"A", "B", "C", "D", "E", "F"};
const char* const kLabels[] = {"(1)", "(2)", "(3)", "(4)"};
const char* const kKinds[] = {"ALT", "OPT", "LOOP", "BREAK", "CONSIDER"};
const char* const kOperatorParts[] = {"_BEGIN", "_OPERAND_BEGIN", "_OPERAND_END", "_END"};

// Descriptions of three sorts: well-formed nested operators with faults
// mixed in now and then, loops whose bodies hold many option blocks (the
// shape that long logs go round), and lines drawn at random from the
// keywords, labels and messages.
class DescriptionGenerator {
 public:
  explicit DescriptionGenerator(std::uint64_t seed) : random_(seed) {}

  SDLines next() {
    lines_.clear();
    const int sort = below(10);
    if (sort < 5) {
      faultRate_ = below(3) == 0 ? 0 : 1 + below(8);
      fragment(0, 4 + below(40));
    } else if (sort < 7) {
      loopOfBlocks();
    } else {
      soup(1 + below(40));
    }
    return lines_;
  }

  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  std::string message() { return kMessages[below(6)]; }

 private:
  std::string label() {
    // Mostly a label of its own, so that nested operators pair as meant;
    // sometimes one of a few, so that they pair with the wrong lines.
    if (below(4) == 0) return kLabels[below(4)];
    return "(" + std::to_string(labelNumber_++) + ")";
  }

  void put(std::string line) {
    if (below(100) < faultRate_) {
      const int fault = below(5);
      if (fault == 0) return;                                     // a line missing
      if (fault == 1) line = line.substr(0, line.find('('));      // its label missing
      if (fault == 2) lines_.push_back(strayOperatorLine());      // a stray operator line
      if (fault == 3) lines_.push_back(line);                     // a line twice
      if (fault == 4) lines_.push_back("STRICT_END");             // a fragment ended early
    }
    lines_.push_back(std::move(line));
  }

  std::string strayOperatorLine() {
    return std::string(kKinds[below(5)]) + kOperatorParts[below(4)] + kLabels[below(4)];
  }

  // A sequence of messages and operators, nested up to a few levels.
  void fragment(int depth, int items) {
    for (int item = 0; item < items; ++item) {
      const int what = depth > 3 ? 0 : below(9);
      const std::string l = label();
      switch (what) {
        case 0:
        case 1:
        case 2: put(message()); break;
        case 3:
          put("STRICT_BEGIN");
          fragment(depth + 1, 1 + below(3));
          put("STRICT_END");
          break;
        case 4: {
          put("ALT_BEGIN" + l);
          for (int operand = 1 + below(3); operand > 0; --operand) {
            put("ALT_OPERAND_BEGIN" + l);
            fragment(depth + 1, below(3));
            put("ALT_OPERAND_END" + l);
          }
          put("ALT_END" + l);
          break;
        }
        case 5:
        case 6: {
          const char* kind = what == 5 ? "OPT" : "LOOP";
          put(std::string(kind) + "_BEGIN" + l);
          put(std::string(kind) + "_OPERAND_BEGIN" + l);
          fragment(depth + 1, below(4));
          put(std::string(kind) + "_OPERAND_END" + l);
          put(std::string(kind) + "_END" + l);
          break;
        }
        case 7:
          put("BREAK_BEGIN" + l);
          put("BREAK_OPERAND_BEGIN" + l);
          fragment(depth + 1, below(3));
          put("BREAK_OPERAND_END" + l);
          put("BREAK_END" + l);
          break;
        default:
          put("CONSIDER_BEGIN" + l);
          put("CONSIDER_OPERAND_BEGIN" + l);
          fragment(depth + 1, below(3));
          put("CONSIDER_OPERAND_END" + l);
          put("CONSIDER_END" + l);
          break;
      }
    }
  }

  void loopOfBlocks() {
    faultRate_ = below(4) == 0 ? 1 : 0;
    put(message());
    put("LOOP_BEGIN(L)");
    put("LOOP_OPERAND_BEGIN(L)");
    for (int block = 5 + below(60); block > 0; --block) {
      const std::string l = label();
      if (below(8) == 0) put(message());
      put("OPT_BEGIN" + l);
      put("OPT_OPERAND_BEGIN" + l);
      for (int inside = below(3); inside >= 0; --inside) put(below(6) == 0 ? "G" : message());
      put("OPT_OPERAND_END" + l);
      put("OPT_END" + l);
    }
    put(message());
    put("LOOP_OPERAND_END(L)");
    put("LOOP_END(L)");
    put(message());
  }

  void soup(int count) {
    for (int line = 0; line < count; ++line) {
      const int what = below(20);
      if (what < 7) {
        lines_.push_back(message());
      } else if (what < 17) {
        lines_.push_back(std::string(kKinds[below(5)]) + kOperatorParts[below(4)] +
                         (below(10) == 0 ? "" : kLabels[below(2)]));
      } else if (what < 18) {
        lines_.push_back(below(2) == 0 ? "STRICT_END" : "STRICT_BEGIN");
      } else if (what < 19) {
        lines_.push_back("SD_TEST");
      } else {
        lines_.push_back("");
      }
    }
  }

  std::mt19937_64 random_;
  SDLines lines_;
  int faultRate_ = 0;  // per cent of the lines put with a fault
  int labelNumber_ = 10;
};

struct Outcome {
  bool matched = false;
  bool threw = false;
  std::size_t cursor = 0;
  bool operator==(const Outcome& other) const {
    return matched == other.matched && threw == other.threw && cursor == other.cursor;
  }
};

template <typename Match>
Outcome outcomeOf(Match match, const std::string& token, std::size_t cursor,
                  const SDDescription& sd) {
  Outcome outcome;
  try {
    outcome.matched = match(token, cursor, sd);
  } catch (const RunError&) {
    outcome.threw = true;
  }
  outcome.cursor = cursor;
  return outcome;
}

const char* said(const Outcome& outcome) {
  return outcome.threw ? "threw" : outcome.matched ? "true" : "false";
}

std::string describe(const SDLines& lines, const std::string& token, std::size_t cursor,
                     const Outcome& fast, const Outcome& reference) {
  std::ostringstream text;
  text << "token \"" << token << "\" from cursor " << cursor << ": matchSDMessage " << said(fast)
       << " at " << fast.cursor << ", the reference " << said(reference) << " at "
       << reference.cursor << "\ndescription:\n";
  for (std::size_t at = 0; at < lines.size(); ++at) text << "  " << at << ": " << lines[at] << "\n";
  return text.str();
}

TEST(MatchSDMessage, AgreesWithTheLineByLineWalkOnGeneratedDescriptions) {
  DescriptionGenerator generator(20261217);
  long tokens = 0;
  long matched = 0;
  long threw = 0;
  while (tokens < kTokens) {
    const SDDescription sd(generator.next());
    const SDLines& lines = sd.lines();
    for (int walk = 0; walk < 40; ++walk) {
      const int lineCount = static_cast<int>(lines.size());
      std::size_t cursor =
          generator.below(3) == 0 ? static_cast<std::size_t>(generator.below(lineCount + 1)) : 0;
      for (int step = 0; step < 40; ++step) {
        std::string token;
        const int what = generator.below(10);
        if (what < 4 || lines.empty()) {
          token = generator.message();
        } else if (what < 7) {
          token = lines[static_cast<std::size_t>(generator.below(static_cast<int>(lines.size())))];
        } else if (what < 9) {
          const std::size_t near = cursor + static_cast<std::size_t>(generator.below(6));
          token = near < lines.size() ? lines[near] : "A";
        } else {
          token = "Z";
        }
        if (token.empty()) token = "A";  // the report never matches an empty token
        const Outcome fast = outcomeOf(matchSDMessage, token, cursor, sd);
        const Outcome reference = outcomeOf(matchSDMessageReference, token, cursor, sd);
        ++tokens;
        ASSERT_TRUE(fast == reference) << describe(lines, token, cursor, fast, reference);
        cursor = fast.cursor;
        matched += fast.matched;
        threw += fast.threw;
        if (fast.threw || (!fast.matched && generator.below(2) == 0)) break;
      }
    }
  }
  // The generated walks must exercise both outcomes and the throwing lines.
  EXPECT_GT(matched, tokens / 10);
  EXPECT_GT(tokens - matched - threw, tokens / 10);
  EXPECT_GT(threw, 100);
}

// allowedSDTokens() held to trying every token of the description's message
// lines from the same cursor, on the same generated descriptions.
TEST(AllowedSDTokens, AreTheTokensThatMatchFromTheCursor) {
  DescriptionGenerator generator(20270104);
  long cursors = 0;
  long allowedSeen = 0;
  while (cursors < kTokens / 40) {
    const SDDescription sd(generator.next());
    const SDLines& lines = sd.lines();
    std::vector<std::string> tokens;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      if (sd.steps().kind(line) != SDLineKind::Message || lines[line].empty()) continue;
      if (std::find(tokens.begin(), tokens.end(), lines[line]) == tokens.end()) tokens.push_back(lines[line]);
    }
    for (int walk = 0; walk < 10; ++walk) {
      std::size_t cursor =
          static_cast<std::size_t>(generator.below(static_cast<int>(lines.size()) + 1));
      // Now and then from where a token left a walk from the start.
      if (walk % 2 == 0 && !lines.empty()) {
        std::size_t at = 0;
        const std::string token = lines[static_cast<std::size_t>(generator.below(static_cast<int>(lines.size())))];
        if (outcomeOf(matchSDMessage, token.empty() ? "A" : token, at, sd).matched) cursor = at;
      }
      std::vector<std::string> expected;
      for (const std::string& token : tokens) {
        if (outcomeOf(matchSDMessage, token, cursor, sd).matched) expected.push_back(token);
      }
      // In the order of each token's first line: the order they were gathered in.
      const std::vector<std::string> allowed = allowedSDTokens(cursor, sd);
      ++cursors;
      allowedSeen += static_cast<long>(allowed.size());
      std::ostringstream text;
      text << "from cursor " << cursor << "\ndescription:\n";
      for (std::size_t at = 0; at < lines.size(); ++at) text << "  " << at << ": " << lines[at] << "\n";
      ASSERT_EQ(expected, allowed) << text.str();
    }
  }
  EXPECT_GT(allowedSeen, cursors);  // more than one token allowed on average
}

}  // namespace
}  // namespace quallo
