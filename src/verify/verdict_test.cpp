#include "report/verification_results.h"

#include <string>

#include <gtest/gtest.h>

namespace quallo {
namespace {

TEST(ExtractProgress, RoundsThePercentageHalfUp) {
  const struct {
    const char* text;
    const char* numerator;
    const char* denominator;
    const char* percentage;
  } cases[] = {
      {"m - progress 1/3", "1", "3", "33"},
      {"m - progress 2/3 - no:1,2", "2", "3", "67"},
      {"m - progress 1/8", "1", "8", "13"},
      {"m - progress 4/4", "4", "4", "100"},
      {"m - progress 0/7", "0", "7", "0"},
      {"m - progress 5/4", "5", "4", "125"},
      {"m - progress 2/0", "2", "0", "keep"},  // no percentage of nothing
      {"m - progress x/y", "x", "y", "keep"},
      {"m - progress 3", "keep", "keep", "keep"},
      {"m -progress 1/2", "keep", "keep", "keep"},
      {"m - progress 2147483647/2147483647", "2147483647", "2147483647", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string numerator = "keep";
    std::string denominator = "keep";
    std::string percentage = "keep";
    extractProgress(c.text, numerator, denominator, percentage);
    EXPECT_EQ(c.numerator, numerator);
    EXPECT_EQ(c.denominator, denominator);
    EXPECT_EQ(c.percentage, percentage);
  }
}

}  // namespace
}  // namespace quallo
