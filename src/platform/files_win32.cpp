#include "platform/files.h"

#include <string>
#include <vector>

#include <direct.h>
#include <io.h>
#include <windows.h>

namespace quallo {

// Windows takes the program's own form as it is: "\" is its separator, and a
// path is handed over in the ANSI code page the run's texts are in.
std::string osPath(const std::string& path) { return path; }

bool openInputFile(const std::string& path, std::ifstream& stream) {
  if (stream.is_open()) stream.close();
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  // Binary: the C runtime's text mode would end the file at the byte 0x1A and
  // drop the carriage returns; the readers handle the line ends themselves.
  stream.open(path, std::ios::in | std::ios::binary);
  return stream.is_open();
}

bool openOutputFile(const std::string& path, std::ofstream& stream) {
  if (stream.is_open()) stream.close();
  stream.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  return stream.is_open();
}

bool removeFile(const std::string& path) { return _unlink(path.c_str()) == 0; }

bool makeDirectory(const std::string& path) { return _mkdir(path.c_str()) == 0; }

// The file search: an entry of any kind that the directory lists under this name.
bool fileExists(const std::string& path) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

std::string executablePath() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A full buffer holds a truncated name.
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace quallo
