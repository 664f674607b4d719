// The system facts that are the same on every OS.

#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quallo {
namespace {

TEST(UtcTimeText, WritesTheMomentInIso8601) {
  const struct {
    std::int64_t millis;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {999, "1970-01-01T00:00:00Z"},
      {-1, "1969-12-31T23:59:59Z"},
      {951782400000, "2000-02-29T00:00:00Z"},
      {4107542399000, "2100-02-28T23:59:59Z"},
      {1797594645123, "2026-12-18T11:50:45Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(utcTimeText(c.millis), c.text) << c.millis;
}

}  // namespace
}  // namespace quallo
