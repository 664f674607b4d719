#include "platform/files.h"

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace quallo {

std::string osPath(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

bool openInputFile(const std::string& path, std::ifstream& stream) {
  // A stream that is still open would refuse the new file.
  if (stream.is_open()) stream.close();
  const std::string name = osPath(path);
  // Opening a directory succeeds on POSIX; only the reads fail later.
  struct stat info;
  if (stat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  stream.open(name, std::ios::in | std::ios::binary);
  return stream.is_open();
}

bool openOutputFile(const std::string& path, std::ofstream& stream) {
  if (stream.is_open()) stream.close();
  stream.open(osPath(path), std::ios::out | std::ios::trunc | std::ios::binary);
  return stream.is_open();
}

bool removeFile(const std::string& path) {
  // unlink rather than remove(): a directory must never go by this call.
  return unlink(osPath(path).c_str()) == 0;
}

bool makeDirectory(const std::string& path) { return mkdir(osPath(path).c_str(), 0777) == 0; }

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(osPath(path).c_str(), &info) == 0;
}

std::string executablePath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink truncates silently; a full buffer may hold only part of the path.
    if (static_cast<size_t>(length) < buffer.size()) {
      std::string result(buffer.data(), static_cast<size_t>(length));
      std::replace(result.begin(), result.end(), '/', '\\');
      return result;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace quallo
