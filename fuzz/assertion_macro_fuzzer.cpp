// Feeds the assertion macro parser with one statement and checks that its two
// forms agree: the views lie inside the statement, and the parse assigns
// exactly what the view found.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "execlog/assertion_macro.h"
#include "execlog/run_table.h"

namespace {

void checkInside(std::string_view statement, const std::optional<std::string_view>& part) {
  // An absent or empty part has no characters to place, and an empty view may hold a null pointer,
  // so its address is not compared.
  if (!part || part->empty()) return;
  // A part may end exactly at the statement's end, hence the strict comparison.
  if (part->data() < statement.data() ||
      part->data() + part->size() > statement.data() + statement.size()) {
    __builtin_trap();
  }
}

// A part the view did not find must have left its field alone, so the preset word is expected
// there.
void checkAssigned(const std::optional<std::string_view>& found, const std::string& assigned) {
  const std::string expected = found ? std::string(*found) : std::string("untouched");
  if (assigned != expected) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // This copy owns the characters that the statement and all its views point into, so it has to
  // outlive them.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string_view statement(text);
  const quallo::AssertionCallView view = quallo::viewAssertionCall(statement);
  checkInside(statement, view.sdiName);
  checkInside(statement, view.msgId);
  checkInside(statement, view.callMessage);

  // Presets each field with a marker, which tells a field left alone from one assigned an empty
  // string.
  quallo::AssertionCall call{"untouched", "untouched", "untouched"};
  if (quallo::parseAssertionCall(statement, call) != view.accepted) __builtin_trap();
  // After a rejected statement only the return value is compared, not the fields.
  if (view.accepted) {
    checkAssigned(view.sdiName, call.sdiName);
    checkAssigned(view.msgId, call.msgId);
    checkAssigned(view.callMessage, call.callMessage);
  }
  (void)quallo::extractFirstArgument(statement, "KVT_ASSERT_NAME");
  (void)quallo::extractFirstArgument(statement, "(");
  (void)quallo::isTestCaseStart(statement);
  (void)quallo::isTestCaseEnd(statement);
  return 0;
}
