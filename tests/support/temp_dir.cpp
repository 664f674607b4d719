#include "temp_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace quallo::test {

namespace {

// A path as listTree() writes it: UTF-8 on Windows, where the names are
// UTF-16; the bytes as they are on POSIX.
fs::path named(const std::string& path) { return fs::u8path(path); }

}  // namespace

ScopedTempDir::ScopedTempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("quallo-test-" + std::to_string(random()));
    std::error_code error;
    // False both for a name already taken and for an error; either way another random name is
    // tried, up to 100 times.
    if (fs::create_directory(candidate, error)) {
      path_ = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code error;
  // Tests may leave directories without rights; give them back before removing.
  for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code ignored;
    // Rights are added before the iterator advances, because that step is what opens the
    // directory. Symbolic links are left out, since changing permissions through one would alter
    // its target, perhaps outside the tree.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, error);
}

std::string ScopedTempDir::file(const std::string& name) const { return path_ + "/" + name; }

void writeFile(const std::string& path, const std::string& content) {
  fs::path target = named(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Catches a failed open too, since writing to a stream that did not open leaves it failed.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream in(named(path), std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ownForm(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool pathExists(const std::string& path) {
  std::error_code error;
  // Looks at the link itself, so a symbolic link whose target is gone still counts as existing.
  return fs::exists(fs::symlink_status(named(path), error));
}

void copyTree(const std::string& from, const std::string& to) {
  // The contents of `from` land directly in `to`, replacing files of the same name; symbolic links
  // are copied as links.
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing |
                         fs::copy_options::copy_symlinks);
}

std::vector<std::string> listTree(const std::string& root) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code ignored;
    // Lexically: a link is listed under its own name, not where it leads.
    std::string relative = it->path().lexically_relative(root).generic_u8string();
    if (it->is_symlink(ignored) || !it->is_directory(ignored)) {
      names.push_back(relative);
    } else if (fs::is_empty(it->path(), ignored)) {
      names.push_back(relative + "/");
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool readOwnFile(const std::string& path, std::string& contents, std::uint64_t limit) {
  OwnFileReader reader;
  if (reader.open(path) != OwnFileReader::Found::File || reader.size() > limit) return false;
  contents.clear();
  contents.reserve(static_cast<std::size_t>(reader.size()));
  std::string block(std::size_t{1} << 16, '\0');
  for (;;) {
    const long long count = reader.read(block.data(), block.size());
    if (count < 0) return false;
    if (count == 0) return true;
    // A file that grows while it is read is held to the same limit.
    if (contents.size() + static_cast<std::uint64_t>(count) > limit) return false;
    contents.append(block.data(), static_cast<std::size_t>(count));
  }
}

}  // namespace quallo::test
