#include "history/history_format.h"

#include <algorithm>
#include <initializer_list>

#include "verify/departure.h"

namespace quallo {

namespace {

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), value) != words.end();
}

bool isChartKind(std::string_view value) { return value == "state" || value == "transition"; }

// The largest number of 18 digits, as isCount() takes them.
constexpr std::size_t kLargestCount = 999999999999999999u;

}  // namespace

const char* restartReason(HistoryState state) {
  switch (state) {
    case HistoryState::Unreadable:
      return "unreadable";
    case HistoryState::Foreign:
      return "foreign";
    case HistoryState::Newer:
      return "newer";
    case HistoryState::Inconsistent:
      return "inconsistent";
    case HistoryState::Kept:
    case HistoryState::Missing:
      break;
  }
  return "";
}

bool isCount(std::string_view value) {
  return !value.empty() && value.size() <= 18 &&
         std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isModelKind(std::string_view value) {
  return isOneOf(value, {"sd", "flowchart", "statechart", "code", "none", "unsupported", "parallel"});
}

bool isLeftModelSound(const LeftModelSummary& left) {
  if (!isOneOf(left.reason, {"rejected", "unfinished", "short", "unreachable", "no-termination"}) ||
      (!left.assertion.empty() && !isCount(left.assertion)) ||
      (left.accepted && !isCount(left.accepted->assertion)) || (left.at && !isChartKind(left.at->kind)) ||
      left.unreported > kLargestCount || left.more > kLargestCount || left.outerFragments > kLargestCount ||
      left.allowed.size() > kAllowedKept || left.within.size() > kFragmentsKept) {
    return false;
  }
  for (const ModelFragment& fragment : left.within) {
    if (!isOneOf(fragment.kind, {"alt", "opt", "loop", "break", "strict", "consider"}) ||
        (!fragment.round.empty() && !isCount(fragment.round))) {
      return false;
    }
  }
  // An entry that names a chart element is a chart test's; any other is a
  // progress token of an SD test.
  return std::all_of(left.allowed.begin(), left.allowed.end(), [](const AllowedNext& allowed) {
    return allowed.place.element.empty() || isChartKind(allowed.place.kind);
  });
}

bool isPageAddress(std::string_view address) {
  // A page's address goes into the pages' links as it is: nothing but a
  // relative path to an HTML file may pass, never a scheme ("javascript:")
  // or an address that leaves for another host.
  constexpr std::string_view kSuffix = ".html";
  if (address.size() < kSuffix.size() || address.substr(address.size() - kSuffix.size()) != kSuffix ||
      address.front() == '/') {
    return false;
  }
  auto isHex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  };
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    if (c == '%') {
      if (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2])) return false;
      i += 2;
    } else if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~' || c == '/')) {
      return false;
    }
  }
  return true;
}

}  // namespace quallo
