#include "report/assertion_results.h"

#include <string>

#include <gtest/gtest.h>

namespace quallo {
namespace {

const std::string kGuid = "0a1b2c3d-0000-4000-8000-123456789abc";

TEST(ExtractFromReportText, CutsTheMessageAndItsMarkers) {
  const struct {
    std::string text;
    const char* userMessage;
    const char* inr;
    std::string onr;
    std::string guid;
    const char* arbiterKind;
  } cases[] = {
      {"Msg1 - progress 2/5 - no:1,4 - GUID " + kGuid, "Msg1", "1", "4 - GUID " + kGuid,
       "GUID " + kGuid, ""},
      {"Msg2 - [Arbiter ASSERT: internal]", "Msg2", "", "", "", "internal"},
      {"Msg2 - [Arbiter ASSERT: external]", "Msg2", "", "", "", "external"},
      {"Msg2 - [Arbiter ASSERT: other]", "Msg2", "", "", "", "external"},
      {"plain message", "plain message", "", "", "", ""},
      {"- progress 1/2 first", "- progress 1/2 first", "", "", "", ""},  // a marker at 0 cuts nothing
      {"A - GUID short", "A", "", "", "GUID short", ""},
      {"B - no:7", "B", "7", "B - no:7", "", ""},  // no comma after "- no:"
      {"", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.userMessage, extractUserMessage(c.text));
    std::string inr = "preset";
    std::string onr = "preset";
    extractNumberPair(c.text, inr, onr);
    EXPECT_EQ(c.inr, inr);
    EXPECT_EQ(c.onr, onr);
    EXPECT_EQ(c.guid, extractGuid(c.text));
    EXPECT_EQ(c.arbiterKind, extractArbiterKind(c.text));
  }
  EXPECT_EQ(41u, extractGuid("x - GUID " + kGuid + " tail").size());
}

}  // namespace
}  // namespace quallo
