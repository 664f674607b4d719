#include "history/history_format.h"

namespace quallo {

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
