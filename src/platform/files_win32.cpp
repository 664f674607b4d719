#include "platform/files.h"

#include <algorithm>
#include <string>
#include <vector>

#include <direct.h>
#include <io.h>
#include <windows.h>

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
  if (namesADevice(path)) return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  // Binary: the C runtime's text mode would end the file at the byte 0x1A and
  // drop the carriage returns; the readers handle the line ends themselves.
  stream.open(path, std::ios::in | std::ios::binary);
  return stream.is_open();
}

bool openOutputFile(const std::string& path, std::ofstream& stream) {
  if (stream.is_open()) stream.close();
  // Such a name is no file that could be created.
  if (namesADevice(path)) return false;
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

bool replaceFileContents(const std::string& path, std::string_view contents, bool flushToDisk) {
  if (namesADevice(path)) return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  const std::string temporary = path + "." + std::to_string(GetCurrentProcessId()) + ".part";
  const HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool done = true;
  while (done && !contents.empty()) {
    const DWORD chunk = static_cast<DWORD>((std::min<std::size_t>)(contents.size(), 1u << 30));
    DWORD written = 0;
    done = WriteFile(file, contents.data(), chunk, &written, nullptr) != 0 && written > 0;
    contents.remove_prefix(written);
  }
  done = done && (!flushToDisk || FlushFileBuffers(file) != 0);
  done = CloseHandle(file) != 0 && done;
  const DWORD how = MOVEFILE_REPLACE_EXISTING | (flushToDisk ? MOVEFILE_WRITE_THROUGH : 0);
  done = done && MoveFileExA(temporary.c_str(), path.c_str(), how) != 0;
  if (!done) {
    DeleteFileA(temporary.c_str());
    return false;
  }
  return true;
}

// Without MOVEFILE_REPLACE_EXISTING the move fails where `to` exists.
bool renameFileAside(const std::string& from, const std::string& to) {
  if (namesADevice(to)) return false;
  return MoveFileExA(from.c_str(), to.c_str(), 0) != 0;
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
