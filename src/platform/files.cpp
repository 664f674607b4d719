// The file operations that are the same on every OS, built on its half.

#include "platform/files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace quallo {

bool readWholeFile(const std::string& path, std::string& contents) {
  std::ifstream stream;
  if (!openInputFile(path, stream)) return false;
  // One read of the size the file has, then whatever it grew by meanwhile.
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  stream.seekg(0, std::ios::beg);
  contents.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  stream.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  contents.resize(static_cast<std::size_t>(stream.gcount()));
  if (stream.eof() || stream.bad()) return !stream.bad();
  contents.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  return !stream.bad();
}

namespace {

// Bytes are handed to the OS in pieces of this size: the XML writer gives a
// few kilobytes at a time, and a report can run to hundreds of megabytes.
constexpr std::size_t kWriteBlock = 1 << 16;

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

ReplacementFile::~ReplacementFile() { abandon(); }

bool ReplacementFile::write(std::string_view bytes) {
  if (failed_ || handle_ == -1 || writer_ == Writer::OtherProgram) return false;
  if (buffer_.size() + bytes.size() < kWriteBlock) {
    buffer_.append(bytes);
    return true;
  }
  if (!buffer_.empty()) {
    failed_ = !writeOut(buffer_);
    buffer_.clear();
  }
  if (!failed_ && bytes.size() >= kWriteBlock) {
    failed_ = !writeOut(bytes);
  } else {
    buffer_.append(bytes);
  }
  return !failed_;
}

bool ReplacementFile::commit(bool flushToDisk) {
  // The other program has written the temporary file and ended.
  if (writer_ == Writer::OtherProgram) return !temporary_.empty() && finish(flushToDisk);
  if (handle_ == -1) return false;
  if (!failed_ && !buffer_.empty()) failed_ = !writeOut(buffer_);
  buffer_ = std::string();
  if (failed_) {
    abandon();
    return false;
  }
  return finish(flushToDisk);
}

bool replaceFileContents(const std::string& path, std::string_view contents, bool flushToDisk,
                         ReplacementFile::AtLink atLink) {
  ReplacementFile file;
  return file.open(path, atLink) && file.write(contents) && file.commit(flushToDisk);
}

bool isReplacementName(std::string_view fileName) {
  constexpr std::string_view kEnd = ".part";
  if (!endsWith(fileName, kEnd)) return false;
  fileName.remove_suffix(kEnd.size());
  const std::size_t point = fileName.rfind('.');
  if (point == std::string_view::npos || point + 1 == fileName.size()) return false;
  for (char c : fileName.substr(point + 1)) {
    if (c < '0' || c > '9') return false;
  }
  fileName = fileName.substr(0, point);
  // The bare extension is no name a report or the style file is given.
  return (fileName.size() > 4 && (endsWith(fileName, ".xml") || endsWith(fileName, ".css"))) ||
         (fileName.size() > 5 && endsWith(fileName, ".html"));
}

std::string fileAddressOf(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name = fileNameBytesForAddress(path);
  std::replace(name.begin(), name.end(), '\\', '/');
  // "/a" and "C:/a" below the empty host, "//server/share" with its host.
  std::string address = name.rfind("//", 0) == 0 ? "file:" : name.rfind('/', 0) == 0 ? "file://" : "file:///";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0xF];
    }
  }
  return address;
}

}  // namespace quallo
