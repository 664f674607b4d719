#pragma once
// The assertion macro parser: takes the text of one assertion statement, as
// found in a source file or as logged, and finds the macro it calls, its
// message text and, for a sequence-diagram assertion, the instance name and
// the message id. The grouping of the log uses it on every assertion line to
// tell the start and finish of a test case; the report uses it on every
// recorded assertion.
//
// The parser does not tokenise the call: it finds a macro name anywhere in the
// text, the first "(" after it, and cuts arguments at commas outside double
// quotes (a double quote right behind a backslash does not count as one).

#include <optional>
#include <string>
#include <string_view>

namespace quallo {

// The parts of one assertion call. The caller supplies the fields; the parser
// assigns only what it finds, so callers that want clean results pass them
// empty.
struct AssertionCall {
  std::string sdiName;      // ASSERT_SD: first argument, the sequence-diagram instance
  std::string msgId;        // ASSERT_SD: second argument, the message id
  std::string callMessage;  // ASSERT_SD: third argument; every other macro: first argument
};

// Parses `statement`. False when it names none of the assertion macros; the
// fields are then untouched. For an "ASSERT_SD" call (the name anywhere in the
// text, even inside a string) it returns true and assigns each field only when
// its argument is found: nothing at all when the name has no "(" after it. A
// call that is never closed (no ")" after its "(") still gives the arguments
// that a comma ends; only an argument that would run to the ")" is not found.
// An empty third argument ("" before a fourth argument's comma, or nothing
// before the ")") is found and assigns an empty text; blanks alone before a
// comma are not found, since the end moved back over them lies before the
// start moved forward over them.
// For every other macro it assigns `callMessage` the first argument
// (extractFirstArgument(), possibly empty) and leaves `sdiName` and `msgId`
// alone.
bool parseAssertionCall(std::string_view statement, AssertionCall& call);

// The same with the three fields given one by one.
bool parseAssertionCall(std::string_view statement, std::string& sdiName, std::string& msgId,
                        std::string& callMessage);

// The first argument of the call of `name` in `statement`, from its first
// occurrence: blanks and one opening double quote skipped; ended at the first
// comma outside quotes (blanks and one closing quote before it dropped) or,
// with no such comma, at the last ")" of the statement with nothing trimmed.
// Empty when the name does not occur, has no "(" after it, or the argument
// has neither a comma nor a ")" after its "(" to end it.
std::string extractFirstArgument(std::string_view statement, std::string_view name);

// What parseAssertionCall() finds, as views into the statement it was given,
// for callers that only look (the grouping of millions of log lines). A field
// that is not found stays empty (no value). Leading double quotes of
// `sdiName` and `msgId` are already removed.
struct AssertionCallView {
  bool accepted = false;
  std::optional<std::string_view> sdiName;
  std::optional<std::string_view> msgId;
  std::optional<std::string_view> callMessage;
};
AssertionCallView viewAssertionCall(std::string_view statement);

}  // namespace quallo
