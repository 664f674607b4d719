#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <direct.h>
#include <io.h>
#include <windows.h>

#include "platform/text_encoding.h"

namespace quallo {

namespace {

// A name holding a NUL (a test case's name can) names no file: the system
// would read the name only up to it, and reach another file.
bool holdsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// True when `path` names a device rather than a file on a disk: a name in the
// system's device space ("\\.\pipe\x", "\\.\COM1"), or a last component that
// names one of the devices Windows reserves in every directory: CON, PRN, AUX,
// NUL, COM1-COM9 and LPT1-LPT9, in any case, with any extension and with
// blanks or points after the name ("aux.", "CON .xml"). Up to Windows 10 such
// a file name opens the device: a report "saved" as CON.xml goes to the
// console and is lost, and reading NUL.ver or CON.ver reads nothing or waits
// for the keyboard.
bool namesADevice(const std::string& path) {
  // "\\?\" or "\\.\" before a drive ("C:") or a share ("UNC\") is a long
  // form of a disk path.
  if (path.size() >= 4 && path.compare(0, 2, "\\\\") == 0 && (path[2] == '.' || path[2] == '?') &&
      path[3] == '\\') {
    std::string head = path.substr(4, 4);
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool drive = head.size() >= 2 && head[1] == ':' && head[0] >= 'A' && head[0] <= 'Z';
    if (!drive && head != "UNC\\") return true;
  }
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

bool isMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// True when what stands at `path` is a reparse point that stands for another
// name (a symbolic link, a junction). Other reparse points (a file of a cloud
// drive, a deduplicated file) are the files themselves.
bool isNameSurrogate(const std::string& path) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return true;  // cannot be told: taken for a link
  FindClose(search);
  // A tag the system does not tell (Wine, for a link of the Unix file
  // system beneath it) is taken for a link.
  const DWORD tag = found.dwReserved0;
  return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 || tag == 0 ||
         IsReparseTagNameSurrogate(tag);
}

// The attributes of what stands at `path`, the reparse point left out where
// it does not stand for another name (see isNameSurrogate()).
DWORD attributesOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
      path.find_first_of("*?") != std::string::npos || isNameSurrogate(path)) {
    return attributes;
  }
  return attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_REPARSE_POINT);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The attributes of an entry that is no plain file.
constexpr DWORD kNoFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

// Opens what stands at `path` itself, a link not followed, a folder too,
// shared with everyone, for `access` (FILE_READ_ATTRIBUTES reads nothing).
HANDLE openEntry(const std::string& path, DWORD access) {
  return CreateFileA(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  FileIdentity identity;
  identity.volume = info.dwVolumeSerialNumber;
  identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  identity.known = true;
  return identity;
}

// True when what was opened at a name whose attributes are `named` (those of
// the handle are `opened`) is what stands there. A system that opens what a
// link leads to even when told not to (Wine, for a link of the Unix file
// system beneath it) gives a handle of the folder the link names: removing or
// renaming through it would remove or move that folder.
bool isTheEntryItself(DWORD named, DWORD opened) {
  return named == INVALID_FILE_ATTRIBUTES || (named & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
         (opened & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Removes the link to a folder at `path`, never the folder it leads to. A
// file's link goes by DeleteFile, which a link to a folder refuses.
bool removeFolderLink(const std::string& path) {
  const DWORD named = attributesOf(path);
  constexpr DWORD kFolderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  if (named == INVALID_FILE_ATTRIBUTES || (named & kFolderLink) != kFolderLink) return false;
  const HANDLE entry = openEntry(path, DELETE | FILE_READ_ATTRIBUTES);
  if (entry == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  FILE_DISPOSITION_INFO disposition{TRUE};
  const bool removed =
      GetFileInformationByHandle(entry, &info) != 0 && isTheEntryItself(named, info.dwFileAttributes) &&
      SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition) != 0;
  CloseHandle(entry);
  return removed;
}

// `path` as the wide-character calls take it, converted as the ANSI calls
// convert it, so that both name the same file.
std::wstring wideOf(const std::string& path) {
  const int size = static_cast<int>(path.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, path.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), size, wide.data(), length);
  return wide;
}

// FileRenameInfoEx (Windows 10 1607 and later), which the MinGW headers
// declare only when built for later Windows versions alone.
const auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// Renames the file or folder open as `entry` (with the right to delete it)
// to `to`. `how` is FileRenameInfo with `replace` telling whether a file
// there is replaced, or kFileRenameInfoEx with its flags in `replace`.
bool renameThrough(HANDLE entry, const std::string& to, FILE_INFO_BY_HANDLE_CLASS how, DWORD replace) {
  const std::wstring target = wideOf(to);
  if (target.empty()) return false;
  std::vector<unsigned char> block(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
  if (how == kFileRenameInfoEx) {
    rename->Flags = replace;
  } else {
    rename->ReplaceIfExists = replace != 0;
  }
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
  std::copy(target.begin(), target.end(), rename->FileName);
  return SetFileInformationByHandle(entry, how, rename, static_cast<DWORD>(block.size())) != 0;
}

// Puts the file open as `file` in the place of `target` as the file system
// does it on Windows 10 and later: a target that a reader holds open,
// sharing its deleting, is replaced too, and the reader keeps reading the old
// file. False where the file system or an older Windows cannot.
bool renameOver(HANDLE file, const std::string& target) {
  return renameThrough(file, target, kFileRenameInfoEx,
                       FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS);
}

}  // namespace

// Windows takes the program's own form as it is: "\" is its separator, and a
// path is handed over in the ANSI code page the run's texts are in.
std::string osPath(const std::string& path) { return path; }

bool openInputFile(const std::string& path, std::ifstream& stream) {
  if (stream.is_open()) stream.close();
  if (holdsNul(path) || namesADevice(path)) return false;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  // Binary: the C runtime's text mode would end the file at the byte 0x1A and
  // drop the carriage returns; the readers handle the line ends themselves.
  stream.open(path, std::ios::in | std::ios::binary);
  return stream.is_open();
}

bool removeFile(const std::string& path) {
  if (holdsNul(path)) return false;
  const DWORD attributes = attributesOf(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return removeFolderLink(path);
  }
  return _unlink(path.c_str()) == 0;
}

bool makeDirectory(const std::string& path) { return !holdsNul(path) && _mkdir(path.c_str()) == 0; }

// The file search: an entry of any kind that the directory lists under this name.
bool fileExists(const std::string& path) {
  if (holdsNul(path)) return false;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

EntryKind entryKindOf(const std::string& path) {
  if (holdsNul(path)) return EntryKind::Missing;
  if (namesADevice(path)) return EntryKind::Other;
  DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (isMissing(GetLastError())) return EntryKind::Missing;
    // Something the attributes do not describe (Wine says so of a Unix
    // FIFO): looked at through a handle that reads nothing.
    const HANDLE entry = openEntry(path, FILE_READ_ATTRIBUTES);
    if (entry == INVALID_HANDLE_VALUE) {
      return isMissing(GetLastError()) ? EntryKind::Missing : EntryKind::Other;
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool onDisk = GetFileType(entry) == FILE_TYPE_DISK && GetFileInformationByHandle(entry, &info) != 0;
    CloseHandle(entry);
    if (!onDisk) return EntryKind::Other;
    attributes = info.dwFileAttributes;
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::Link;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::Directory;
  return EntryKind::File;
}

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

OwnFileReader::~OwnFileReader() { close(); }

void OwnFileReader::close() {
  if (handle_ != -1) CloseHandle(handleOf(handle_));
  handle_ = -1;
}

OwnFileReader::Found OwnFileReader::open(const std::string& path) {
  close();
  size_ = 0;
  identity_ = FileIdentity();
  if (holdsNul(path)) return Found::Missing;
  // A device is never opened, not even to be looked at.
  if (namesADevice(path)) return Found::NotAFile;
  const DWORD raw = GetFileAttributesA(path.c_str());
  if (raw == INVALID_FILE_ATTRIBUTES && isMissing(GetLastError())) return Found::Missing;
  const DWORD attributes = attributesOf(path);
  // A file of a cloud drive is opened as any program opens it, so that its
  // contents are fetched; only a link is never followed.
  const bool placeholder = raw != attributes;
  // Only what the name shows to be a plain file is opened for reading; a
  // link, a folder, or what the attributes do not describe, only to be
  // looked at. Shared with everyone: another run may rename or replace the
  // file meanwhile, and this reader goes on reading the file it opened.
  const bool plain = attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNoFile) == 0;
  const HANDLE file =
      plain ? CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                          (placeholder ? 0 : FILE_FLAG_OPEN_REPARSE_POINT) | FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr)
            : openEntry(path, FILE_READ_ATTRIBUTES);
  if (file == INVALID_HANDLE_VALUE) {
    if (isMissing(GetLastError())) return Found::Missing;
    // A file held by a program that shares no reading can still be looked at.
    const HANDLE entry = plain ? openEntry(path, FILE_READ_ATTRIBUTES) : INVALID_HANDLE_VALUE;
    BY_HANDLE_FILE_INFORMATION info;
    if (entry != INVALID_HANDLE_VALUE) {
      if (GetFileInformationByHandle(entry, &info) != 0) identity_ = identityOf(info);
      CloseHandle(entry);
    }
    return attributes == INVALID_FILE_ATTRIBUTES || plain ? Found::Unreadable : Found::NotAFile;
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool described = GetFileInformationByHandle(file, &info) != 0;
  if (described) identity_ = identityOf(info);
  const bool regular =
      described && GetFileType(file) == FILE_TYPE_DISK &&
      (info.dwFileAttributes & (placeholder ? FILE_ATTRIBUTE_DIRECTORY : kNoFile)) == 0;
  if (!plain || !regular) {
    CloseHandle(file);
    // A disk file whose attributes could not be read by its name.
    return regular ? Found::Unreadable : Found::NotAFile;
  }
  size_ = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  handle_ = reinterpret_cast<std::intptr_t>(file);
  return Found::File;
}

long long OwnFileReader::read(char* buffer, std::size_t size) {
  if (handle_ == -1) return -1;
  const DWORD chunk = static_cast<DWORD>((std::min<std::size_t>)(size, 1u << 30));
  DWORD count = 0;
  if (ReadFile(handleOf(handle_), buffer, chunk, &count, nullptr) == 0) return -1;
  return count;
}

namespace {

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
// written its writer holds it open, sharing no deleting, so that it cannot be
// removed; where it is closed before it is renamed, the writer's process
// runs meanwhile.
bool removeIfLeftover(const std::string& name) {
  if (processRuns(writerOf(name))) return false;
  return DeleteFileA(name.c_str()) != 0;
}

}  // namespace

bool ReplacementFile::open(const std::string& path, AtLink atLink, Writer writer) {
  abandon();
  writer_ = writer;
  if (holdsNul(path) || namesADevice(path)) return false;
  const DWORD attributes = attributesOf(path);
  // A link that is replaced is neither followed nor opened.
  const bool replacedLink = atLink == AtLink::Replace && attributes != INVALID_FILE_ATTRIBUTES &&
                            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (attributes != INVALID_FILE_ATTRIBUTES && !replacedLink) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    // A file that could not be written now (read-only, held open by another
    // program that shares it with nobody) refuses the run as it did before
    // it was replaced in one step; opening it for writing changes nothing.
    const DWORD how = atLink == AtLink::Replace ? FILE_FLAG_OPEN_REPARSE_POINT : FILE_ATTRIBUTE_NORMAL;
    const HANDLE existing =
        CreateFileA(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, how, nullptr);
    if (existing == INVALID_HANDLE_VALUE) return false;
    CloseHandle(existing);
  }
  // Another program opens the file by its name to write it, as its C runtime
  // does, sharing reading and writing but no deleting: the handle kept here
  // has no right to delete it then, and shares no deleting either, so that no
  // sweep of this run takes the file for a leftover.
  const bool other = writer == Writer::OtherProgram;
  const DWORD access = other ? GENERIC_WRITE : GENERIC_WRITE | DELETE;
  const DWORD share = other ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  const std::string temporary = path + "." + std::to_string(GetCurrentProcessId()) + ".part";
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 2 && file == INVALID_HANDLE_VALUE; ++attempt) {
    file = CreateFileA(temporary.c_str(), access, share, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
  HANDLE file = handleOf(handle_);
  handle_ = -1;
  bool done = !temporary_.empty();
  if (done && writer_ == Writer::OtherProgram) {
    // The other program has ended: the file is held again, now with the
    // right to rename it.
    // A scanner that reads each new file, or a program whose handles the
    // system closes a moment after its end, may still hold it: that is
    // waited out, for up to two seconds.
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    for (int wait = 0; wait < 100; ++wait) {
      file = CreateFileA(temporary_.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
      Sleep(20);
    }
  }
  done = done && file != INVALID_HANDLE_VALUE && (!flushToDisk || FlushFileBuffers(file) != 0);
  // Renamed while still held, so that no sweep takes it in between, and over
  // a target that a reader holds (sharing its deleting), where the file
  // system can; the rename then reaches the disk with the file's next flush.
  const bool renamed = done && renameOver(file, target_);
  if (renamed && flushToDisk) FlushFileBuffers(file);
  if (file != INVALID_HANDLE_VALUE) done = CloseHandle(file) != 0 && done;
  const DWORD how = MOVEFILE_REPLACE_EXISTING | (flushToDisk ? MOVEFILE_WRITE_THROUGH : 0);
  if (done && !renamed && MoveFileExA(temporary_.c_str(), target_.c_str(), how) == 0) {
    // No file takes the place of a link to a folder in one step: the link
    // goes first, and the file follows.
    done = GetLastError() == ERROR_ACCESS_DENIED && removeFolderLink(target_) &&
           MoveFileExA(temporary_.c_str(), target_.c_str(), how) != 0;
  }
  if (!done && !temporary_.empty()) DeleteFileA(temporary_.c_str());
  temporary_.clear();
  return done;
}

void ReplacementFile::abandon() {
  buffer_ = std::string();
  if (handle_ != -1) {
    CloseHandle(handleOf(handle_));
    handle_ = -1;
  }
  // The temporary file goes whether it is held here or was only named to
  // another program.
  if (!temporary_.empty()) DeleteFileA(temporary_.c_str());
  temporary_.clear();
}

void removeLeftoverReplacements(const std::string& directory) {
  if (holdsNul(directory)) return;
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

bool moveFileOver(const std::string& from, const std::string& to) {
  if (holdsNul(from) || holdsNul(to)) return false;
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool renameFileAside(const std::string& from, const std::string& to, const FileIdentity& expected) {
  if (holdsNul(from) || holdsNul(to) || namesADevice(from) || namesADevice(to)) return false;
  // Renamed through a handle of what stands at `from`, once it is known to
  // be the expected file: nothing that takes its place meanwhile is moved.
  const DWORD named = attributesOf(from);
  const HANDLE entry = openEntry(from, DELETE | FILE_READ_ATTRIBUTES);
  if (entry == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool described = GetFileInformationByHandle(entry, &info) != 0;
  // Without replacing, the rename fails where `to` exists.
  const bool renamed = (!expected.known || (described && identityOf(info) == expected)) &&
                       isTheEntryItself(named, described ? info.dwFileAttributes : 0) &&
                       renameThrough(entry, to, FileRenameInfo, FALSE);
  CloseHandle(entry);
  return renamed;
}

std::string absolutePath(const std::string& path) {
  if (holdsNul(path)) return std::string();
  const DWORD length = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return std::string();
  std::string absolute(length, '\0');
  const DWORD written = GetFullPathNameA(path.c_str(), length, absolute.data(), nullptr);
  if (written == 0 || written >= length) return std::string();
  absolute.resize(written);
  return absolute;
}

std::string fileNameBytesForAddress(const std::string& name) { return toUtf8(name); }

std::string fileNameForAddressOf(const std::string& name) { return name; }

std::string loaderFileName(const std::string& address) {
  auto startsWith = [&address](const std::string& prefix) {
    if (address.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      const char c = address[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
    }
    return true;
  };
  // The path starts with the drive letter after the "/".
  for (const std::string prefix : {"file://localhost/", "file:///", "file:/"}) {
    if (startsWith(prefix)) return address.substr(prefix.size());
  }
  return address;
}

FileIdentity loaderFileIdentity(const std::string& name) {
  if (holdsNul(name) || namesADevice(name)) return FileIdentity();
  // The loader opens the name read as UTF-8 and, where that finds nothing or
  // the name is no UTF-8, the name as it is, in the ANSI code page.
  constexpr DWORD kAccess = FILE_READ_ATTRIBUTES;
  constexpr DWORD kLooked = FILE_FLAG_BACKUP_SEMANTICS;  // a folder too; links followed
  HANDLE file = INVALID_HANDLE_VALUE;
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.c_str(), -1, nullptr, 0);
  if (length > 0) {
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, wide.data(), length);
    file = CreateFileW(wide.c_str(), kAccess, kShareAll, nullptr, OPEN_EXISTING, kLooked, nullptr);
  }
  if (file == INVALID_HANDLE_VALUE) {
    file = CreateFileA(name.c_str(), kAccess, kShareAll, nullptr, OPEN_EXISTING, kLooked, nullptr);
  }
  if (file == INVALID_HANDLE_VALUE) return FileIdentity();
  BY_HANDLE_FILE_INFORMATION info;
  const FileIdentity identity =
      GetFileInformationByHandle(file, &info) != 0 ? identityOf(info) : FileIdentity();
  CloseHandle(file);
  return identity;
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
