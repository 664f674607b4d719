#include "execlog/assertion_macro.h"

namespace quallo {

namespace {

constexpr std::string_view kSDName = "ASSERT_SD";

// Every macro name begins with this; a statement is searched for it once.
constexpr std::string_view kNameStem = "ASSERT";

// Tested in this order: the first name that occurs anywhere in the statement
// decides, so a longer name comes before a shorter one that it contains.
constexpr std::string_view kMacroNames[] = {
    kSDName,
    "ASSERT_NAME_FATAL",
    "ASSERT_NAME",
    "ASSERT_TRUE",
    "ASSERT_FALSE",
    "ASSERT_EQUAL",
    "ASSERT_NOT_EQUAL",
    "ASSERT_PTR_EQUAL",
    "ASSERT_PTR_NOT_EQUAL",
    "ASSERT_PTR_NULL",
    "ASSERT_PTR_NOT_NULL",
    "ASSERT_CPTRSTRING_EQUAL",
    "ASSERT_CPTRSTRING_NOT_EQUAL",
    "ASSERT_STRING_EQUAL",
    "ASSERT_STRING_NOT_EQUAL",
    "ASSERT_FATAL",
    kNameStem,
};
constexpr std::size_t kNameCount = sizeof(kMacroNames) / sizeof(kMacroNames[0]);

constexpr std::size_t npos = std::string_view::npos;

struct NameFound {
  std::size_t index = kNameCount;  // into kMacroNames; kNameCount when none occurs
  std::size_t position = npos;     // of the name's first occurrence
};

// The name that decides, found in one pass over the statement instead of one
// search per name: every name begins with the stem, so each occurrence of the
// stem is tested against the names that would still win. Scanning left to
// right, the first time a name is met is its first occurrence.
NameFound findMacroName(std::string_view statement) {
  NameFound found;
  for (std::size_t at = statement.find(kNameStem); at != npos;
       at = statement.find(kNameStem, at + kNameStem.size())) {
    std::string_view rest = statement.substr(at);
    for (std::size_t index = 0; index < found.index; ++index) {
      if (rest.substr(0, kMacroNames[index].size()) == kMacroNames[index]) {
        found = {index, at};
        break;
      }
    }
    if (found.index == 0) break;  // nothing can beat the first name
  }
  return found;
}

// The first comma at or after `from` that lies outside double quotes. The scan
// starts outside; a double quote toggles the state unless a backslash stands
// right before it in the statement.
std::size_t findTopLevelComma(std::string_view statement, std::size_t from) {
  bool quoted = false;
  for (std::size_t at = from; at < statement.size(); ++at) {
    const char c = statement[at];
    if (c == '"') {
      if (at == 0 || statement[at - 1] != '\\') quoted = !quoted;
    } else if (c == ',' && !quoted) {
      return at;
    }
  }
  return npos;
}

// Where an argument that begins at `from` starts: after its blanks and one
// opening double quote.
std::size_t argumentStart(std::string_view statement, std::size_t from) {
  while (from < statement.size() && statement[from] == ' ') ++from;
  if (from < statement.size() && statement[from] == '"') ++from;
  return from;
}

// Where an argument ended by the comma at `comma` ends: before the blanks and
// one closing double quote that precede the comma. The "(" or "," that opened
// the argument stops the walk.
std::size_t argumentEndBefore(std::string_view statement, std::size_t comma) {
  std::size_t end = comma;
  while (end > 0 && statement[end - 1] == ' ') --end;
  if (end > 0 && statement[end - 1] == '"') --end;
  return end;
}

// The argument from `from`, ended by the next top-level comma or, without one,
// by the last ")" of the statement (`close`), where nothing is trimmed: a
// closing quote and blanks before that ")" stay. Without either (a call that
// is never closed, as in the last line of a log whose writer died) there is no
// end to run to, and no argument. An argument whose start meets its end is
// there and empty, as "" written before a comma or nothing before the ")";
// only one whose start lies behind its end is not found (blanks alone before
// a comma: the walk back over them ends before the skip forward began).
std::optional<std::string_view> argumentFrom(std::string_view statement, std::size_t from,
                                             std::size_t close) {
  const std::size_t start = argumentStart(statement, from);
  const std::size_t comma = findTopLevelComma(statement, from);
  if (comma == npos && close == npos) return std::nullopt;
  const std::size_t end = comma == npos ? close : argumentEndBefore(statement, comma);
  if (start <= end) return statement.substr(start, end - start);
  return std::nullopt;
}

// The position of the "(" of the call whose name is at `name`, and of the
// statement's last ")" when it stands after that "(" (npos otherwise: the call
// is never closed, and only arguments that a comma ends can be taken), or
// nullopt when the call has no "(".
struct CallBounds {
  std::size_t open;
  std::size_t close;
};
std::optional<CallBounds> callBounds(std::string_view statement, std::size_t name) {
  const std::size_t open = statement.find('(', name);
  if (open == npos) return std::nullopt;
  std::size_t close = statement.rfind(')');
  if (close != npos && close < open) close = npos;
  return CallBounds{open, close};
}

std::string_view withoutLeadingQuotes(std::string_view text) {
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  return text;
}

std::string_view firstArgumentAt(std::string_view statement, std::size_t name) {
  std::optional<CallBounds> bounds = callBounds(statement, name);
  if (!bounds) return {};
  return argumentFrom(statement, bounds->open + 1, bounds->close).value_or(std::string_view());
}

// The first two arguments are cut as if written as quoted strings right after
// the "(" and right before each comma: one character is dropped at each end,
// then any leading quotes go. An argument written without quotes thus loses
// its first and last character.
void viewSDCall(std::string_view statement, std::size_t name, AssertionCallView& call) {
  std::optional<CallBounds> bounds = callBounds(statement, name);
  if (!bounds) return;
  const std::size_t open = bounds->open;
  const std::size_t first = findTopLevelComma(statement, open);
  if (first == npos) return;
  if (first >= open + 3) {
    call.sdiName = withoutLeadingQuotes(statement.substr(open + 2, first - 1 - (open + 2)));
  }
  const std::size_t second = findTopLevelComma(statement, first + 1);
  if (second == npos) return;  // with two arguments only the first is taken
  if (second >= first + 3) {
    call.msgId = withoutLeadingQuotes(statement.substr(first + 2, second - 1 - (first + 2)));
  }
  call.callMessage = argumentFrom(statement, second + 1, bounds->close);
}

}  // namespace

AssertionCallView viewAssertionCall(std::string_view statement) {
  AssertionCallView call;
  const NameFound found = findMacroName(statement);
  if (found.index == kNameCount) return call;
  call.accepted = true;
  if (found.index == 0) {
    viewSDCall(statement, found.position, call);
  } else {
    call.callMessage = firstArgumentAt(statement, found.position);
  }
  return call;
}

bool parseAssertionCall(std::string_view statement, AssertionCall& call) {
  return parseAssertionCall(statement, call.sdiName, call.msgId, call.callMessage);
}

bool parseAssertionCall(std::string_view statement, std::string& sdiName, std::string& msgId,
                        std::string& callMessage) {
  const AssertionCallView found = viewAssertionCall(statement);
  if (!found.accepted) return false;
  if (found.sdiName) sdiName.assign(*found.sdiName);
  if (found.msgId) msgId.assign(*found.msgId);
  if (found.callMessage) callMessage.assign(*found.callMessage);
  return true;
}

std::string extractFirstArgument(std::string_view statement, std::string_view name) {
  const std::size_t at = statement.find(name);
  if (at == npos) return {};
  return std::string(firstArgumentAt(statement, at));
}

}  // namespace quallo
