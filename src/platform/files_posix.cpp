#include "platform/files.h"

#include <algorithm>
#include <string>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text_encoding.h"

namespace quallo {

std::string osPath(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

bool openInputFile(const std::string& path, std::ifstream& stream) {
  // A stream that is still open would refuse the new file.
  if (stream.is_open()) stream.close();
  // A name holding a NUL (a test case's name can) names no file: the system
  // would read the name only up to it, and open another file.
  if (path.find('\0') != std::string::npos) return false;
  const std::string name = osPath(path);
  // Opening a directory succeeds on POSIX; only the reads fail later.
  struct stat info;
  if (stat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  stream.open(name, std::ios::in | std::ios::binary);
  return stream.is_open();
}

namespace {

// A name holding a NUL names no file: the system would read it only up to
// the NUL, and act on another file.
bool namesNoFile(const std::string& path) { return path.find('\0') != std::string::npos; }

FileIdentity identityOf(const struct stat& info) {
  FileIdentity identity;
  identity.volume = static_cast<std::uint64_t>(info.st_dev);
  identity.index = static_cast<std::uint64_t>(info.st_ino);
  identity.known = true;
  return identity;
}

}  // namespace

bool removeFile(const std::string& path) {
  if (namesNoFile(path)) return false;
  // unlink rather than remove(): a directory must never go by this call.
  return unlink(osPath(path).c_str()) == 0;
}

bool makeDirectory(const std::string& path) {
  return !namesNoFile(path) && mkdir(osPath(path).c_str(), 0777) == 0;
}

bool fileExists(const std::string& path) {
  struct stat info;
  return !namesNoFile(path) && stat(osPath(path).c_str(), &info) == 0;
}

EntryKind entryKindOf(const std::string& path) {
  struct stat info;
  if (namesNoFile(path) || lstat(osPath(path).c_str(), &info) != 0) return EntryKind::Missing;
  if (S_ISLNK(info.st_mode)) return EntryKind::Link;
  if (S_ISDIR(info.st_mode)) return EntryKind::Directory;
  if (S_ISREG(info.st_mode)) return EntryKind::File;
  return EntryKind::Other;
}

OwnFileReader::~OwnFileReader() { close(); }

void OwnFileReader::close() {
  if (handle_ != -1) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

OwnFileReader::Found OwnFileReader::open(const std::string& path) {
  close();
  size_ = 0;
  identity_ = FileIdentity();
  if (namesNoFile(path)) return Found::Missing;
  const std::string name = osPath(path);
  struct stat named;
  if (lstat(name.c_str(), &named) != 0) return errno == ENOENT || errno == ENOTDIR ? Found::Missing : Found::Unreadable;
  identity_ = identityOf(named);
  if (!S_ISREG(named.st_mode)) return Found::NotAFile;
  // O_NOFOLLOW and O_NONBLOCK: whatever was put at the name since the look
  // is neither followed nor waited for; only the same regular file is read.
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return errno == ELOOP ? Found::NotAFile : Found::Unreadable;
  struct stat opened;
  if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(descriptor);
    return Found::NotAFile;
  }
  identity_ = identityOf(opened);
  size_ = static_cast<std::uint64_t>(opened.st_size);
  handle_ = descriptor;
  return Found::File;
}

long long OwnFileReader::read(char* buffer, std::size_t size) {
  if (handle_ == -1) return -1;
  for (;;) {
    const ssize_t count = ::read(static_cast<int>(handle_), buffer, size);
    if (count >= 0) return count;
    if (errno != EINTR) return -1;
  }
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

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks the open file `descriptor` for this process alone; with `wait` false
// only when nobody holds it. A file system without locks cannot tell whether
// a file is held: the writer goes on, and a sweep leaves the file alone.
enum class Lock { Taken, Held, Unsupported };
Lock lockFile(int descriptor, bool wait) {
  for (;;) {
    if (flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return Lock::Taken;
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Lock::Held : Lock::Unsupported;
  }
}

// Removes the replacement file `name` when it is a leftover: a plain file
// that no running writer holds locked. True when it was removed.
bool removeIfLeftover(const std::string& name) {
  const int descriptor = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat opened;
  struct stat named;
  // Still the file that was locked: a writer may have renamed it meanwhile.
  const bool leftover = fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
                        lockFile(descriptor, false) == Lock::Taken &&
                        lstat(name.c_str(), &named) == 0 && sameFile(opened, named);
  const bool removed = leftover && unlink(name.c_str()) == 0;
  close(descriptor);
  return removed;
}

// Creates the temporary file `name` for this process and locks it. A sweep of
// another run may remove a file it finds unlocked in the instant between the
// two; the file is then made again.
int createLockedFile(const std::string& name) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int descriptor =
        open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor < 0) {
      // A leftover of a killed run whose process id was this one's.
      if (errno == EEXIST && removeIfLeftover(name)) continue;
      return -1;
    }
    struct stat opened;
    struct stat named;
    if (lockFile(descriptor, true) != Lock::Held && fstat(descriptor, &opened) == 0 &&
        lstat(name.c_str(), &named) == 0 && sameFile(opened, named)) {
      return descriptor;
    }
    close(descriptor);
  }
  return -1;
}

}  // namespace

bool ReplacementFile::open(const std::string& path, AtLink atLink, Writer writer) {
  abandon();
  writer_ = writer;
  if (namesNoFile(path)) return false;
  std::string target = osPath(path);
  struct stat info;
  const bool present = lstat(target.c_str(), &info) == 0;
  if (present && atLink == AtLink::Replace) {
    // The link, pipe or device node itself gives way to the new file.
    if (S_ISDIR(info.st_mode)) return false;
    return createTemporary(target, S_ISREG(info.st_mode) ? info.st_mode & 07777 : 0);
  }
  if (present && S_ISLNK(info.st_mode)) {
    // Opening the path would write through the link; so does the replacement.
    // A link that leads nowhere is replaced itself; one that goes round in a
    // circle cannot be written at all.
    char* resolved = realpath(target.c_str(), nullptr);
    if (resolved != nullptr) {
      target = resolved;
      std::free(resolved);
    } else if (errno != ENOENT) {
      return false;
    }
  }
  mode_t keptMode = 0;
  if (stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return false;
    keptMode = info.st_mode & 07777;
    // A file that could not be written now refuses the run as it did before
    // it was replaced in one step; opening it for writing changes nothing.
    // Without waiting: a pipe with no reader would hold the run forever.
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    if (!S_ISREG(info.st_mode) && writer == Writer::ThisProgram) {
      fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
      target_ = target;
      handle_ = descriptor;
      failed_ = false;
      return true;
    }
    close(descriptor);
  }
  return createTemporary(target, keptMode);
}

bool ReplacementFile::createTemporary(const std::string& target, unsigned keptMode) {
  const std::string temporary = target + "." + std::to_string(getpid()) + ".part";
  const int descriptor = createLockedFile(temporary);
  if (descriptor < 0) return false;
  // The new file takes the rights the previous one had, as the previous one
  // written in place kept them.
  if (keptMode != 0) fchmod(descriptor, static_cast<mode_t>(keptMode));
  // Another program that writes the file opens it by its name; the
  // descriptor stays open, holding the lock, so that no sweep takes the
  // file for a leftover while that program writes it.
  target_ = target;
  temporary_ = temporary;
  handle_ = descriptor;
  failed_ = false;
  return true;
}

bool ReplacementFile::writeOut(std::string_view bytes) {
  return writeAll(static_cast<int>(handle_), bytes);
}

bool ReplacementFile::finish(bool flushToDisk) {
  const int descriptor = static_cast<int>(handle_);
  handle_ = -1;
  // A device or a pipe has nothing to flush.
  if (temporary_.empty()) return close(descriptor) == 0;
  bool done = !flushToDisk || fsync(descriptor) == 0;
  // Renamed while still locked, so that no sweep takes it in between.
  done = done && std::rename(temporary_.c_str(), target_.c_str()) == 0;
  done = close(descriptor) == 0 && done;
  if (!done) {
    unlink(temporary_.c_str());
    temporary_.clear();
    return false;
  }
  temporary_.clear();
  if (flushToDisk) flushDirectoryOf(target_);
  return true;
}

void ReplacementFile::abandon() {
  buffer_ = std::string();
  if (handle_ != -1) {
    if (!temporary_.empty()) unlink(temporary_.c_str());
    close(static_cast<int>(handle_));
    handle_ = -1;
  }
  temporary_.clear();
}

void removeLeftoverReplacements(const std::string& directory) {
  if (namesNoFile(directory)) return;
  const std::string folder = osPath(directory);
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing)) {
    if (isReplacementName(entry->d_name)) names.push_back(entry->d_name);
  }
  closedir(listing);
  for (const std::string& name : names) {
    removeIfLeftover(folder.empty() ? name : folder + "/" + name);
  }
}

bool moveFileOver(const std::string& from, const std::string& to) {
  if (namesNoFile(from) || namesNoFile(to)) return false;
  return std::rename(osPath(from).c_str(), osPath(to).c_str()) == 0;
}

bool renameFileAside(const std::string& from, const std::string& to, const FileIdentity& expected) {
  if (namesNoFile(from) || namesNoFile(to)) return false;
  const std::string source = osPath(from);
  const std::string target = osPath(to);
  // A hard link is made only where the name is free, in one step; the old
  // name then goes, once the link is known to hold the expected file. File
  // systems without hard links, and folders, get the check and the rename,
  // which a second program could race (the loser's file stays).
  struct stat info;
  if (link(source.c_str(), target.c_str()) == 0) {
    if (expected.known && (lstat(target.c_str(), &info) != 0 || !(identityOf(info) == expected))) {
      unlink(target.c_str());
      return false;
    }
    unlink(source.c_str());
    return true;
  }
  if (errno == EEXIST || errno == ENOENT) return false;
  if (lstat(target.c_str(), &info) == 0) return false;
  if (expected.known && (lstat(source.c_str(), &info) != 0 || !(identityOf(info) == expected))) {
    return false;
  }
  return std::rename(source.c_str(), target.c_str()) == 0;
}

std::string absolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  std::string absolute = buffer.data();
  if (absolute.empty() || absolute.back() != '/') absolute += '/';
  return absolute + path;
}

std::string fileNameBytesForAddress(const std::string& name) { return name; }

std::string fileNameForAddressOf(const std::string& name) { return toUtf8(name); }

std::string loaderFileName(const std::string& address) {
  auto startsWith = [&address](const char* prefix) {
    const std::size_t length = std::char_traits<char>::length(prefix);
    if (address.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
      const char c = address[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
    }
    return true;
  };
  // The "/" after the prefix starts the path.
  if (startsWith("file://localhost/")) return address.substr(16);
  if (startsWith("file:///")) return address.substr(7);
  if (startsWith("file:/")) return address.substr(5);
  return address;
}

FileIdentity loaderFileIdentity(const std::string& name) {
  struct stat info;
  if (namesNoFile(name) || stat(name.c_str(), &info) != 0) return FileIdentity();
  return identityOf(info);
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
