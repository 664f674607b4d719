#pragma once
// File operations of the platform. Every path given here is in the program's
// own form: "\" separates directories (paths are normalised before they get
// here). This layer alone turns such a path into the form the OS expects.

#include <fstream>
#include <string>
#include <string_view>

namespace quallo {

// The name under which the OS knows `path`: on POSIX every "\" becomes "/";
// Windows takes the path as it is.
// For the few callers that hand a path to a library that opens it itself.
std::string osPath(const std::string& path);

// Opens `path` for reading, in binary mode (callers drop a carriage return
// before a line feed themselves). False when the file cannot be opened or is
// a directory, and on Windows when its name is one that Windows reserves for
// a device (CON, NUL, AUX, COM1, ... with any extension); `stream` is then
// closed.
bool openInputFile(const std::string& path, std::ifstream& stream);

// Opens `path` for writing, creating or emptying the file. False when it
// cannot be created (missing directory, no right, a directory of that name,
// and on Windows a name reserved for a device).
bool openOutputFile(const std::string& path, std::ofstream& stream);

// Removes the file at `path`. False when there was none or it stays; a
// directory of that name is left alone.
bool removeFile(const std::string& path);

// Creates the directory `path`, one level only: its parent must exist.
// False when it could not be created (it exists already, or no parent).
bool makeDirectory(const std::string& path);

// True when there is an entry of any kind (file or directory) at `path`.
bool fileExists(const std::string& path);

// Reads the whole file at `path` into `contents`. False when it cannot be
// opened (as openInputFile) or read to its end.
bool readWholeFile(const std::string& path, std::string& contents);

// Replaces the file at `path` with `contents` in one step, for files that a
// reader must find whole: the old contents or the new ones, at whatever
// instant the program stops. The bytes go to a temporary file beside it first,
// named "<path>.<process id>.part" (no report name ends so), which is then
// renamed over `path`. With `flushToDisk` the temporary file reaches the disk
// before the rename (and the directory after it), so that a power loss keeps
// one of the two as well; that costs milliseconds per file. False when it
// failed: `path` is then as it was and no temporary file is left.
bool replaceFileContents(const std::string& path, std::string_view contents, bool flushToDisk);

// Renames the file `from` to `to` when nothing has that name yet. False when
// it failed or `to` exists; both are then left as they were.
bool renameFileAside(const std::string& from, const std::string& to);

// The full path of the running program file, in the program's own form
// ("\" separators), or an empty text when the OS cannot tell it.
std::string executablePath();

}  // namespace quallo
