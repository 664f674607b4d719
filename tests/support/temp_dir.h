#pragma once
// Test helpers: a directory of its own for each test, and small file utilities.

#include <cstdint>
#include <string>
#include <vector>

namespace quallo::test {

// A fresh, empty directory below the system's temporary directory, removed
// with everything in it when the object goes out of scope.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  // The directory's path with "/" separators and no trailing separator.
  const std::string& path() const { return path_; }
  // path() + "/" + `name`.
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// Writes `content` to `path` byte for byte, creating missing parent directories.
void writeFile(const std::string& path, const std::string& content);
// The bytes of the file at `path`; an empty text when it cannot be read.
std::string readFile(const std::string& path);
bool pathExists(const std::string& path);
// `path` in the program's own form (every "/" a "\"), as callers hand paths
// to the platform layer.
std::string ownForm(std::string path);
// Copies the directory tree `from` into the existing directory `to`.
void copyTree(const std::string& from, const std::string& to);
// Every regular file below `root`, as sorted relative paths with "/" separators;
// an empty directory is listed with a trailing "/".
std::vector<std::string> listTree(const std::string& root);
// Reads the whole of the regular file at `path` (a path in the program's
// own form) through an OwnFileReader into `contents`, at most `limit`
// bytes. False when it is not such a file, cannot be read, or is larger
// than `limit`.
bool readOwnFile(const std::string& path, std::string& contents, std::uint64_t limit);

}  // namespace quallo::test
