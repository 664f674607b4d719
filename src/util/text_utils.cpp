#include "util/text_utils.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace quallo {

int replaceAll(std::string& text, std::string_view sought, std::string_view replacement) {
  // Taking the first occurrence again and again is the same as scanning once
  // while keeping what has been scanned free of occurrences: the first
  // occurrence in the whole text is always the one that the scan completes
  // first. A replacement is fed back in front of the rest of the input so that
  // occurrences it forms with the text around it are found too. This keeps
  // the work linear where restarting from the front would be quadratic.
  if (sought.empty() || text.find(sought) == std::string::npos) return 0;
  if (sought.size() == 1) {
    // One character: a replacement cannot form a new occurrence with the text
    // around it (it does not hold the character), so a single pass does. The
    // blanks of every test description line and chart statement go this way.
    const char soughtChar = sought.front();
    if (replacement.empty()) {
      const auto kept = std::remove(text.begin(), text.end(), soughtChar);
      const int count = static_cast<int>(text.end() - kept);
      text.erase(kept, text.end());
      return count;
    }
    std::string done;
    done.reserve(text.size() + (replacement.size() > 1 ? text.size() : 0));
    int count = 0;
    for (char c : text) {
      if (c == soughtChar) {
        done.append(replacement);
        ++count;
      } else {
        done.push_back(c);
      }
    }
    text = std::move(done);
    return count;
  }
  std::string done;
  done.reserve(text.size());
  std::string pending;  // replacement characters still to be scanned, last first
  std::size_t next = 0;
  int count = 0;
  while (next < text.size() || !pending.empty()) {
    if (!pending.empty()) {
      done.push_back(pending.back());
      pending.pop_back();
    } else {
      done.push_back(text[next++]);
    }
    if (done.size() >= sought.size() &&
        std::string_view(done).substr(done.size() - sought.size()) == sought) {
      done.resize(done.size() - sought.size());
      pending.append(replacement.rbegin(), replacement.rend());
      ++count;
    }
  }
  text = std::move(done);
  return count;
}

std::string normalizePath(const std::string& path, const std::string& separator) {
  if (path.empty()) return path;
  const std::string into = separator.empty() ? "\\" : separator;
  std::string result = path;
  for (const char* from : {"\\", "/"}) {
    if (into != from) replaceAll(result, from, into);
  }
  replaceAll(result, "\"", "");
  return result;
}

std::string normalizedPathCopy(const std::string& path) { return normalizePath(path); }

std::string lastNameComponent(const std::string& name) {
  std::string::size_type colon = name.rfind(':');
  std::string afterColon = colon == std::string::npos ? name : name.substr(colon + 1);
  std::string::size_type point = afterColon.rfind('.');
  return point == std::string::npos ? afterColon : afterColon.substr(point + 1);
}

std::string contextPart(const std::string& fullName) {
  std::string::size_type point = fullName.rfind('.');
  return point == std::string::npos ? fullName : fullName.substr(0, point);
}

std::string namePart(const std::string& fullName) {
  std::string::size_type point = fullName.rfind('.');
  return point == std::string::npos ? fullName : fullName.substr(point + 1);
}

std::string_view cutField(std::string_view& rest, char separator) {
  const std::size_t at = rest.find(separator);
  if (at == std::string_view::npos) return rest;
  std::string_view field = rest.substr(0, at);
  rest.remove_prefix(at + 1);
  return field;
}

int readDecimal(std::string_view text) {
  std::size_t at = 0;
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (at < text.size() && isSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) {
      value = static_cast<long long>(INT_MAX) + 1;  // clamped; the rest cannot change it
    }
  }
  if (negative) return value > INT_MAX ? INT_MIN : -static_cast<int>(value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

namespace {

constexpr std::size_t kLineBlockSize = 64 * 1024;

}  // namespace

LineReader::LineReader(std::istream& in, CarriageReturn carriageReturn)
    : in_(in),
      block_(new char[kLineBlockSize]),
      cutCarriageReturn_(carriageReturn == CarriageReturn::Cut) {}

bool LineReader::fillBlock() {
  begin_ = end_ = 0;
  if (!in_.read(block_.get(), kLineBlockSize) && in_.gcount() == 0) return false;
  end_ = static_cast<std::size_t>(in_.gcount());
  return end_ > 0;
}

bool LineReader::next(std::string_view& line) {
  bool spanning = false;
  spanning_.clear();
  for (;;) {
    if (begin_ == end_ && !fillBlock()) {
      // The end of the input: a last line without a line feed still counts.
      if (!spanning) return false;
      line = cut(spanning_);
      return true;
    }
    const char* start = block_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const void* feed = std::memchr(start, '\n', available);
    if (feed != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
      begin_ += length + 1;
      if (spanning) {
        spanning_.append(start, length);
        line = cut(spanning_);
      } else {
        line = cut(std::string_view(start, length));
      }
      return true;
    }
    spanning_.append(start, available);
    spanning = true;
    begin_ = end_;
  }
}

}  // namespace quallo
