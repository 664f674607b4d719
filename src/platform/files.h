#pragma once
// File operations of the platform. Every path given here is in the program's
// own form: "\" separates directories (paths are normalised before they get
// here). This layer alone turns such a path into the form the OS expects.
//
// A path that holds a NUL byte names no file (a test case can be named so,
// and the OS would read the name only up to the NUL, which names another
// file): every function here fails for it, or finds nothing, without
// opening, creating, renaming or removing anything.

#include <cstdint>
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

// Removes the file at `path`. False when there was none or it stays; a
// directory of that name is left alone. A symbolic link is removed itself.
bool removeFile(const std::string& path);

// Creates the directory `path`, one level only: its parent must exist.
// False when it could not be created (it exists already, or no parent).
bool makeDirectory(const std::string& path);

// True when there is an entry of any kind (file or directory) at `path`.
bool fileExists(const std::string& path);

// What stands at `path` itself, a symbolic link not followed (on Windows
// any reparse point counts as a link).
enum class EntryKind { Missing, File, Directory, Link, Other };
EntryKind entryKindOf(const std::string& path);

// Which file a name led to: equal identities are the same file, whatever
// its name is now. A default identity is no file's.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool known = false;
  bool operator==(const FileIdentity& other) const {
    return known && other.known && volume == other.volume && index == other.index;
  }
};

// Reads the files this program keeps for itself (histories, the style file
// it placed) without ever going through what another program may have put
// in their place: only a regular file that stands at the name itself is
// opened. A symbolic link, a pipe, a device or a directory there is
// NotAFile and is never opened, so that nothing outside the folder is read,
// a pipe cannot hold the run and a device is not read without end.
//
//   OwnFileReader reader;
//   if (reader.open(path) == OwnFileReader::Found::File)
//     while ((n = reader.read(buffer, sizeof buffer)) > 0) ...
class OwnFileReader {
 public:
  enum class Found { File, Missing, NotAFile, Unreadable };

  OwnFileReader() = default;
  ~OwnFileReader();
  OwnFileReader(const OwnFileReader&) = delete;
  OwnFileReader& operator=(const OwnFileReader&) = delete;

  // Opens `path` for reading. File when a regular file was opened; Missing
  // when nothing is there; NotAFile as above; Unreadable when the file is
  // there but cannot be opened (no right, held by another program). The
  // identity of what stands there is known in every case but Missing.
  Found open(const std::string& path);

  // Reads up to `size` bytes into `buffer`: the number read, 0 at the end,
  // -1 when reading failed or nothing is open.
  long long read(char* buffer, std::size_t size);

  // The file's size when it was opened.
  std::uint64_t size() const { return size_; }

  // Which file was found at the name (see FileIdentity).
  const FileIdentity& identity() const { return identity_; }

  void close();

 private:
  std::intptr_t handle_ = -1;
  std::uint64_t size_ = 0;
  FileIdentity identity_;
};

// Reads the whole file at `path` into `contents`. False when it cannot be
// opened (as openInputFile) or read to its end.
bool readWholeFile(const std::string& path, std::string& contents);

// A file written aside and put in the place of another in one step, for files
// that a reader must find whole: the old contents or the new ones, at
// whatever instant the program stops. The bytes go to a temporary file beside
// the target, "<target>.<process id>.part" (no name a caller picks up ends
// so), which is renamed over the target once complete. While it is written
// the temporary file is held so that no other run takes it for a leftover.
//
//   ReplacementFile file;
//   if (!file.open(path)) ...;         // nothing at `path` has changed
//   file.write(bytes); ...
//   if (!file.commit(flush)) ...;      // `path` is as it was
//
// A file that is dropped before commit() (an error, an exception) leaves
// `path` as it was and its temporary file removed.
class ReplacementFile {
 public:
  // What becomes of a symbolic link at the target. A report is written
  // through it, as opening its name would: the file the link leads to is
  // replaced. The files the program keeps for itself are never reached
  // through a link: the link itself, or a pipe or a device node in their
  // place, is replaced by a regular file.
  enum class AtLink { WriteThrough, Replace };
  // Who writes the bytes: this program through write(), or another program
  // (the XSLT processor) that is handed temporaryPath() and writes the file
  // itself before commit().
  enum class Writer { ThisProgram, OtherProgram };

  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Begins the replacement of `path`. False, with nothing changed, when the
  // file there could not be replaced now: a directory of that name, an
  // existing file that cannot be opened for writing (no right; on Windows
  // held open by another program, or a name reserved for a device), or a
  // temporary file that cannot be created beside it (missing or unwritable
  // folder, a path too long). With AtLink::WriteThrough a symbolic link is
  // written through (the file it leads to is replaced), and a device or a
  // pipe there is no file to replace and is written directly, as opening it
  // would; with AtLink::Replace each of them is replaced by the new file.
  // Writer::OtherProgram always makes a temporary file, even for a device.
  bool open(const std::string& path, AtLink atLink = AtLink::WriteThrough,
            Writer writer = Writer::ThisProgram);

  // The temporary file that another program is to write (Writer::
  // OtherProgram), in the OS's form; empty when nothing is open.
  const std::string& temporaryPath() const { return temporary_; }

  // Appends `bytes`. False once a write has failed; the file can then only
  // be dropped.
  bool write(std::string_view bytes);

  // Puts the file in place of the target. With `flushToDisk` it reaches the
  // disk before the rename (and the rename after it), so that a power cut
  // keeps the old or the new file as well; that costs milliseconds per file.
  // False when anything failed: the target is then as it was (a device
  // written directly keeps what reached it) and the temporary file is gone.
  bool commit(bool flushToDisk);

  // Drops the file: the target stays as it was.
  void abandon();

 private:
  // The OS's half: makes the temporary file beside `target` (POSIX, with
  // the rights `keptMode` when not 0); hands bytes to the file; puts the
  // complete file in place.
  bool createTemporary(const std::string& target, unsigned keptMode);
  bool writeOut(std::string_view bytes);
  bool finish(bool flushToDisk);

  std::string target_;     // what is replaced, in the OS's form
  std::string temporary_;  // empty when the target is written directly
  std::intptr_t handle_ = -1;  // the OS's handle of what is written, -1 when none
  std::string buffer_;         // bytes not yet handed to the OS
  bool failed_ = false;
  Writer writer_ = Writer::ThisProgram;
};

// Replaces the file at `path` with `contents` through a ReplacementFile.
// False when it failed: `path` is then as it was and no temporary file is left.
bool replaceFileContents(const std::string& path, std::string_view contents, bool flushToDisk,
                         ReplacementFile::AtLink atLink = ReplacementFile::AtLink::WriteThrough);

// True when `fileName` (a name without directory) is that of a ReplacementFile
// of an XML file, a page or a style file: "<name>.xml.<digits>.part",
// "<name>.html.<digits>.part", "<name>.css.<digits>.part".
bool isReplacementName(std::string_view fileName);

// Removes from `directory` every ReplacementFile of an XML file, a page or a
// style file that a run left when it was killed: those that no running
// program holds. A missing directory has none.
void removeLeftoverReplacements(const std::string& directory);

// Renames what stands at `from` (a file, a link itself, a pipe, a folder)
// to `to` when nothing has that name yet. With `expected` known, only when
// what stands at `from` is still that file: a file that another run put
// there since it was read is left in place. False when it failed, `to`
// exists, or `from` is no longer `expected`; both are then left as they
// were.
bool renameFileAside(const std::string& from, const std::string& to,
                     const FileIdentity& expected = FileIdentity());

// Renames the file at `from` to `to`, in one step, replacing a file that
// stands at `to`. False when it failed; both are then as they were.
bool moveFileOver(const std::string& from, const std::string& to);

// The bytes by which an address (a file:// URL, a link between two pages)
// spells the file name `name`: on POSIX the name's own bytes, which the file
// system keeps as they are, whatever their encoding; on Windows the name in
// UTF-8, since Windows holds file names in Unicode and reads `name` in the
// ANSI code page.
std::string fileNameBytesForAddress(const std::string& name);

// The name to store a file under that an address made from the UTF-8 form of
// the program's text `name` finds: on POSIX that UTF-8 form (toUtf8()), since
// the file system keeps the bytes it is given; on Windows `name` itself,
// which the OS holds in Unicode.
std::string fileNameForAddressOf(const std::string& name);

// The file name that the XML library's file loader (the one the XSLT
// processor reads documents with) opens for `address`, a file address or a
// path: "file://localhost/", "file:///" and "file:/" taken off as the loader
// takes them off (on Windows together with the "/" before the drive letter).
std::string loaderFileName(const std::string& address);

// The identity of the file that the loader opens under `name` (as
// loaderFileName() gives it; on Windows in UTF-8, as the loader reads it),
// links followed as opening follows them; unknown when nothing is there.
FileIdentity loaderFileIdentity(const std::string& name);

// `path` made absolute against the current directory, its separators as
// they are; empty where the system cannot tell the current directory.
std::string absolutePath(const std::string& path);

// The file address ("file:///...") of the absolute path `path`, by which
// the XSLT processor writes a further output document under exactly that
// name: each byte of the name as fileNameBytesForAddress() gives it but
// letters, digits, "-._~" and the separators ("/") escaped, so that the
// processor, which reads the address as a URI and decodes it before it
// opens the file, finds the name whatever it holds ("%", blanks, quotes,
// bytes that are no UTF-8 on POSIX).
std::string fileAddressOf(const std::string& path);

// The full path of the running program file, in the program's own form
// ("\" separators), or an empty text when the OS cannot tell it.
std::string executablePath();

}  // namespace quallo
