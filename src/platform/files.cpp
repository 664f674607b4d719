// The file operations that are the same on every OS, built on its half.

#include "platform/files.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace quallo
