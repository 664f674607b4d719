#include "platform/files.h"

#include <algorithm>
#include <string>
#include <vector>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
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

namespace {

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes a rename in the directory of `name` durable; file systems that cannot
// sync a directory are left to their own order.
void flushDirectoryOf(const std::string& name) {
  const std::string::size_type slash = name.rfind('/');
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : name.substr(0, slash));
  const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

bool replaceFileContents(const std::string& path, std::string_view contents, bool flushToDisk) {
  const std::string target = osPath(path);
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return false;
  const std::string temporary = target + "." + std::to_string(getpid()) + ".part";
  const int descriptor =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (descriptor < 0) return false;
  bool done = writeAll(descriptor, contents) && (!flushToDisk || fsync(descriptor) == 0);
  done = close(descriptor) == 0 && done;
  done = done && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!done) {
    unlink(temporary.c_str());
    return false;
  }
  if (flushToDisk) flushDirectoryOf(target);
  return true;
}

bool renameFileAside(const std::string& from, const std::string& to) {
  const std::string source = osPath(from);
  const std::string target = osPath(to);
  // A hard link is made only where the name is free, in one step; the old
  // name then goes. File systems without hard links get the check and the
  // rename, which a second program could race (the loser's file stays).
  if (link(source.c_str(), target.c_str()) == 0) {
    unlink(source.c_str());
    return true;
  }
  if (errno == EEXIST || errno == ENOENT) return false;
  struct stat info;
  if (lstat(target.c_str(), &info) == 0) return false;
  return std::rename(source.c_str(), target.c_str()) == 0;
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
