#include "platform/files.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <direct.h>
#include <io.h>
#include <windows.h>

#include "platform/text_encoding.h"

namespace quallo {

namespace {

// True when the last component of `path` names one of the devices that
// Windows reserves in every directory: CON, PRN, AUX, NUL, COM1-COM9 and
// LPT1-LPT9, in any case, with any extension and with blanks or points after
// the name ("aux.", "CON .xml"). Up to Windows 10 such a file name opens the
// device: a report "saved" as CON.xml goes to the console and is lost, and
// reading NUL.ver or CON.ver reads nothing or waits for the keyboard.
bool namesADevice(const std::string& path) {
  const std::string::size_type start = path.find_last_of("\\/:");
  std::string name = path.substr(start == std::string::npos ? 0 : start + 1);
  name = name.substr(0, name.find('.'));
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL") return true;
  return name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) &&
         name[3] >= '1' && name[3] <= '9';
}

}  // namespace

// Windows takes the program's own form as it is: "\" is its separator, and a
// path is handed over in the ANSI code page the run's texts are in.
std::string osPath(const std::string& path) { return path; }

bool openInputFile(const std::string& path, std::ifstream& stream) {
  if (stream.is_open()) stream.close();
  // A name holding a NUL (a test case's name can) names no file: the system
  // would read the name only up to it, and open another file.
  if (path.find('\0') != std::string::npos) return false;
  if (namesADevice(path)) return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  // Binary: the C runtime's text mode would end the file at the byte 0x1A and
  // drop the carriage returns; the readers handle the line ends themselves.
  stream.open(path, std::ios::in | std::ios::binary);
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

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// True when the process `id` runs: a file it named after itself is still
// being written. A process that cannot be opened for want of rights runs.
bool processRuns(DWORD id) {
  if (id == GetCurrentProcessId()) return false;  // this run's own files are never leftovers
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool runs = GetExitCodeProcess(process, &code) != 0 && code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

// The process id in a replacement file's name "<target>.<id>.part".
DWORD writerOf(const std::string& name) {
  const std::string::size_type end = name.size() - 5;  // before ".part"
  const std::string::size_type point = name.rfind('.', end - 1);
  return static_cast<DWORD>(std::strtoul(name.c_str() + point + 1, nullptr, 10));
}

// Removes the replacement file `name` when it is a leftover. While it is
// written its writer holds it open, shared with nobody, so that it cannot be
// removed; between its closing and its renaming, the writer's process runs.
bool removeIfLeftover(const std::string& name) {
  if (processRuns(writerOf(name))) return false;
  return DeleteFileA(name.c_str()) != 0;
}

}  // namespace

bool ReplacementFile::open(const std::string& path) {
  abandon();
  if (namesADevice(path)) return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    // A file that could not be written now (read-only, held open by another
    // program that shares it with nobody) refuses the run as it did before
    // it was replaced in one step; opening it for writing changes nothing.
    const HANDLE existing =
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing == INVALID_HANDLE_VALUE) return false;
    CloseHandle(existing);
  }
  const std::string temporary = path + "." + std::to_string(GetCurrentProcessId()) + ".part";
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 2 && file == INVALID_HANDLE_VALUE; ++attempt) {
    file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    // A leftover of a killed run whose process id was this one's.
    if (file == INVALID_HANDLE_VALUE &&
        (GetLastError() != ERROR_FILE_EXISTS || !removeIfLeftover(temporary))) {
      return false;
    }
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  target_ = path;
  temporary_ = temporary;
  handle_ = reinterpret_cast<std::intptr_t>(file);
  failed_ = false;
  return true;
}

bool ReplacementFile::writeOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>((std::min<std::size_t>)(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (WriteFile(handleOf(handle_), bytes.data(), chunk, &written, nullptr) == 0 || written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool ReplacementFile::finish(bool flushToDisk) {
  const HANDLE file = handleOf(handle_);
  handle_ = -1;
  bool done = !flushToDisk || FlushFileBuffers(file) != 0;
  // A file open without shared deleting cannot be moved: it is closed first.
  done = CloseHandle(file) != 0 && done;
  const DWORD how = MOVEFILE_REPLACE_EXISTING | (flushToDisk ? MOVEFILE_WRITE_THROUGH : 0);
  done = done && MoveFileExA(temporary_.c_str(), target_.c_str(), how) != 0;
  if (!done) DeleteFileA(temporary_.c_str());
  temporary_.clear();
  return done;
}

void ReplacementFile::abandon() {
  buffer_ = std::string();
  if (handle_ != -1) {
    CloseHandle(handleOf(handle_));
    handle_ = -1;
    DeleteFileA(temporary_.c_str());
  }
  temporary_.clear();
}

void removeLeftoverReplacements(const std::string& directory) {
  std::string prefix = directory;
  if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/') prefix += '\\';
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((prefix + "*.part").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && isReplacementName(found.cFileName)) {
      names.push_back(found.cFileName);
    }
  } while (FindNextFileA(search, &found) != 0);
  FindClose(search);
  for (const std::string& name : names) removeIfLeftover(prefix + name);
}

// Without MOVEFILE_REPLACE_EXISTING the move fails where `to` exists.
bool renameFileAside(const std::string& from, const std::string& to) {
  if (namesADevice(to)) return false;
  return MoveFileExA(from.c_str(), to.c_str(), 0) != 0;
}

std::string fileNameBytesForAddress(const std::string& name) { return toUtf8(name); }

std::string fileNameForAddressOf(const std::string& name) { return name; }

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
