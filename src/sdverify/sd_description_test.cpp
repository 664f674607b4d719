#include "sdverify/sd_description.h"

#include <string>

#include <gtest/gtest.h>

namespace quallo {
namespace {

TEST(SDDescriptionTable, EntriesAreReplacedAndReleased) {
  fillSDDescription(1, {"A", "", "B"});
  fillSDDescription(2, {"C"});
  ASSERT_NE(nullptr, findSDDescription(1));
  EXPECT_EQ((SDDescription{"A", "", "B"}), *findSDDescription(1));
  EXPECT_EQ(nullptr, findSDDescription(3));
  EXPECT_EQ(nullptr, findSDLineIndex(3));

  // Reading a test case's file again starts its description over.
  SDDescription& lines = createSDDescription(1);
  EXPECT_TRUE(lines.empty());
  lines.push_back("D");
  EXPECT_EQ(SDDescription{"D"}, *findSDDescription(1));
  EXPECT_EQ((SDDescription{"C"}), *findSDDescription(2));

  releaseSDDescriptions();
  EXPECT_EQ(nullptr, findSDDescription(1));
  EXPECT_EQ(nullptr, findSDDescription(2));
}

TEST(SDLineIndex, FindsTheNearestLineWithAText) {
  const SDDescription lines = {"A", "LOOP_END(1)", "B", "A", "LOOP_END(1)", "", "A"};
  const SDLineIndex index(lines);
  const struct {
    const char* text;
    std::size_t at;
    std::size_t firstFrom;
    std::size_t lastUpTo;
  } cases[] = {
      {"A", 0, 0, 0},
      {"A", 1, 3, 0},
      {"A", 4, 6, 3},
      {"A", 6, 6, 6},
      {"A", 7, 7, 6},  // from the line count on: none
      {"LOOP_END(1)", 2, 4, 1},
      {"LOOP_END(1", 0, 7, std::string::npos},  // whole lines only
      {"", 0, 5, std::string::npos},
      {"C", 0, 7, std::string::npos},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.at));
    EXPECT_EQ(c.firstFrom, index.firstFrom(c.text, c.at));
    EXPECT_EQ(c.lastUpTo, index.lastUpTo(c.text, c.at));
  }
}

}  // namespace
}  // namespace quallo
