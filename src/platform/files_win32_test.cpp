#include "platform/files.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>
#include <gtest/gtest.h>

#include "platform/windows_text.h"
#include "temp_dir.h"

namespace quallo {
namespace {

using test::ownForm;

// Takes the bytes straight from the stream buffer, so any translation seen in the result comes
// from how the stream was opened.
std::string readAll(std::ifstream& stream) {
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

TEST(OsPath, KeepsThePathAsItIs) {
  for (const std::string path : {"", "C:\\out\\tc1.xml", "out\\x y\\\xE9.txt", "\\\\server\\share\\a"})
    EXPECT_EQ(osPath(path), path);
}

TEST(OpenInputFile, ReadsEveryByteInBinaryMode) {
  // Text mode would end the file at 0x1A and turn CR LF into LF.
  test::ScopedTempDir dir;
  // The NUL inside makes the explicit length necessary: 11 bytes up to and including 0x1A, then 14
  // more that text mode would never deliver.
  const std::string content("line\r\nnul\0\x1A after \xFF end\r\n", 25);
  test::writeFile(dir.file("sub/data.txt"), content);
  std::ifstream stream;
  ASSERT_TRUE(openInputFile(ownForm(dir.file("sub/data.txt")), stream));
  EXPECT_EQ(readAll(stream), content);
}

TEST(OpenInputFile, FailsForAMissingFileAndForADirectory) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("sub/data.txt"), "x");
  // The missing file has no attributes to read; "sub" has them, with the directory bit set.
  for (const std::string& path : {dir.file("missing.txt"), dir.file("sub")}) {
    std::ifstream stream;
    EXPECT_FALSE(openInputFile(ownForm(path), stream)) << path;
  }
}

TEST(ReplacementFile, WritesBytesAsTheyAre) {
  test::ScopedTempDir dir;
  ReplacementFile file;
  ASSERT_TRUE(file.open(ownForm(dir.file("out.xml"))));
  ASSERT_TRUE(file.write("a\nb\x1A") && file.commit(false));
  EXPECT_EQ(test::readFile(dir.file("out.xml")), "a\nb\x1A");
}

// Up to Windows 10 these names open a device in every directory; they are
// refused on every Windows, for reading and for writing.
TEST(OpenFiles, RefuseTheNamesOfDevices) {
  test::ScopedTempDir dir;
  for (const char* name : {"CON.xml", "nul.html", "Aux", "aux.", "com1.xml", "LPT9.ver", "CON .xml", "prn.a.b"}) {
    ReplacementFile out;
    EXPECT_FALSE(out.open(ownForm(dir.file(name)))) << name;
    std::ifstream in;
    EXPECT_FALSE(openInputFile(ownForm(dir.file(name)), in)) << name;
  }
  for (const char* name : {"console.xml", "COM10.xml", "LPT0.xml", "nul2.xml", "xcon.xml"}) {
    ReplacementFile out;
    EXPECT_TRUE(out.open(ownForm(dir.file(name)))) << name;
  }
}

// Nothing of a device is read or looked at, and a name in the system's device
// space is a device whatever its last part; the long forms of disk paths are
// disk paths.
TEST(OwnFiles, TakeDeviceNamesForNoFile) {
  test::ScopedTempDir dir;
  for (const std::string& path : {ownForm(dir.file("CON.xml")), ownForm(dir.file("nul")),
                                  ownForm(dir.file("com3.css")), std::string("\\\\.\\pipe\\quallo-history"),
                                  std::string("\\\\?\\GLOBALROOT\\Device\\quallo")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(entryKindOf(path), EntryKind::Other);
    OwnFileReader reader;
    EXPECT_EQ(reader.open(path), OwnFileReader::Found::NotAFile);
    EXPECT_FALSE(reader.identity().known);
  }
  const std::string longForm = "\\\\?\\" + ownForm(dir.file("history.xml"));
  ASSERT_TRUE(replaceFileContents(longForm, "kept", false, ReplacementFile::AtLink::Replace));
  EXPECT_EQ(entryKindOf(longForm), EntryKind::File);
  std::string contents;
  EXPECT_TRUE(test::readOwnFile(longForm, contents, 100));
  EXPECT_EQ(contents, "kept");
}

// The identity is the file's own: every name of one file (a hard link) gives
// the same one, another file another, and a folder has one too.
TEST(OwnFileReader, KnowsAFileWhateverItsName) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("a.xml"), "a");
  test::writeFile(dir.file("b.xml"), "b");
  test::writeFile(dir.file("sub/c.xml"), "c");
  ASSERT_TRUE(
      CreateHardLinkA(ownForm(dir.file("a2.xml")).c_str(), ownForm(dir.file("a.xml")).c_str(), nullptr));
  OwnFileReader a, a2, b, sub;
  ASSERT_EQ(a.open(ownForm(dir.file("a.xml"))), OwnFileReader::Found::File);
  ASSERT_EQ(a2.open(ownForm(dir.file("a2.xml"))), OwnFileReader::Found::File);
  ASSERT_EQ(b.open(ownForm(dir.file("b.xml"))), OwnFileReader::Found::File);
  ASSERT_EQ(sub.open(ownForm(dir.file("sub"))), OwnFileReader::Found::NotAFile);
  EXPECT_EQ(a.identity(), a2.identity());
  EXPECT_FALSE(a.identity() == b.identity());
  EXPECT_TRUE(sub.identity().known);
  EXPECT_FALSE(sub.identity() == a.identity());
  EXPECT_EQ(a.size(), 1u);
}

// A file held by a program that shares no reading is there and unreadable,
// and still known by its identity; a name without a file or without a folder
// is missing.
TEST(OwnFileReader, TellsAHeldFileFromAMissingOne) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("history.xml"), "<History/>");
  const std::string path = ownForm(dir.file("history.xml"));
  OwnFileReader before;
  ASSERT_EQ(before.open(path), OwnFileReader::Found::File);
  const FileIdentity identity = before.identity();
  before.close();
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  OwnFileReader reader;
  EXPECT_EQ(reader.open(path), OwnFileReader::Found::Unreadable);
  EXPECT_EQ(reader.identity(), identity);
  EXPECT_EQ(reader.read(nullptr, 0), -1);
  CloseHandle(held);
  for (const std::string& missing : {dir.file("other.xml"), dir.file("none/history.xml")}) {
    EXPECT_EQ(reader.open(ownForm(missing)), OwnFileReader::Found::Missing) << missing;
    EXPECT_FALSE(reader.identity().known);
  }
}

// A reader shares the file with everyone: another run renames it aside
// meanwhile, or replaces it where the file system replaces a file that is
// open (Windows 10 and later on NTFS; not Wine, nor FAT), and each reader goes
// on reading the file it opened. Where the replacement cannot be made, it
// fails with the file as it was and nothing left beside it.
TEST(OwnFileReader, LetsAnotherRunRenameOrReplaceTheFileItReads) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("history.xml"), "first");
  const std::string path = ownForm(dir.file("history.xml"));
  OwnFileReader first;
  ASSERT_EQ(first.open(path), OwnFileReader::Found::File);
  const bool replaced = replaceFileContents(path, "second", false, ReplacementFile::AtLink::Replace);
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"history.xml"});
  EXPECT_EQ(test::readFile(dir.file("history.xml")), replaced ? "second" : "first");
  OwnFileReader second;
  ASSERT_EQ(second.open(path), OwnFileReader::Found::File);
  ASSERT_TRUE(renameFileAside(path, ownForm(dir.file("history.xml.aside")), second.identity()));
  for (OwnFileReader* reader : {&first, &second}) {
    char buffer[16];
    const long long count = reader->read(buffer, sizeof buffer);
    ASSERT_GT(count, 0);
    const char* expected = reader == &first || !replaced ? "first" : "second";
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(count)), expected);
    EXPECT_EQ(reader->read(buffer, sizeof buffer), 0);
  }
  EXPECT_EQ(entryKindOf(path), EntryKind::Missing);
}

// Only what was read is renamed aside: a file that another run put in its
// place since is left there, and so is one that a program holds without
// sharing its deleting. A folder is renamed like a file.
TEST(RenameFileAside, MovesOnlyWhatWasRead) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("history.xml"), "old");
  const std::string path = ownForm(dir.file("history.xml"));
  const std::string aside = ownForm(dir.file("history.xml.aside"));
  OwnFileReader reader;
  ASSERT_EQ(reader.open(path), OwnFileReader::Found::File);
  const FileIdentity old = reader.identity();
  reader.close();
  ASSERT_TRUE(replaceFileContents(path, "new", false));
  ASSERT_EQ(reader.open(path), OwnFileReader::Found::File);
  const FileIdentity current = reader.identity();
  reader.close();

  EXPECT_FALSE(renameFileAside(path, aside, old));
  EXPECT_EQ(test::readFile(dir.file("history.xml")), "new");
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(renameFileAside(path, aside, current));
  CloseHandle(held);
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"history.xml"});
  EXPECT_TRUE(renameFileAside(path, aside, current));
  EXPECT_EQ(test::readFile(dir.file("history.xml.aside")), "new");

  test::writeFile(dir.file("folder/inner.xml"), "x");
  ASSERT_EQ(reader.open(ownForm(dir.file("folder"))), OwnFileReader::Found::NotAFile);
  EXPECT_FALSE(renameFileAside(ownForm(dir.file("folder")), aside, reader.identity()));
  EXPECT_TRUE(renameFileAside(ownForm(dir.file("folder")), ownForm(dir.file("moved")), reader.identity()));
  EXPECT_EQ(test::listTree(dir.path()), (std::vector<std::string>{"history.xml.aside", "moved/inner.xml"}));
}

// The processor opens the page's temporary file by its name, as its C
// runtime does, and writes it; the run puts it in place once it has ended.
TEST(ReplacementFile, PutsInPlaceWhatAnotherProgramWrote) {
  for (bool flush : {false, true}) {
    SCOPED_TRACE(flush);
    test::ScopedTempDir dir;
    test::writeFile(dir.file("tc1.html"), "old page");
    ReplacementFile page;
    ASSERT_TRUE(page.open(ownForm(dir.file("tc1.html")), ReplacementFile::AtLink::WriteThrough,
                          ReplacementFile::Writer::OtherProgram));
    const std::string temporary = page.temporaryPath();
    EXPECT_FALSE(page.write("x"));
    std::FILE* other = std::fopen(temporary.c_str(), "wb");
    ASSERT_NE(other, nullptr);
    std::fputs("<html>new page</html>", other);
    ASSERT_EQ(std::fclose(other), 0);
    // The run's own sweep does not take it for a leftover.
    removeLeftoverReplacements(ownForm(dir.path()));
    EXPECT_EQ(test::readFile(dir.file("tc1.html")), "old page");
    ASSERT_TRUE(page.commit(flush));
    EXPECT_EQ(test::readFile(dir.file("tc1.html")), "<html>new page</html>");
    EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"tc1.html"});
  }
}

// A page dropped before commit() (the processor failed, an exception on the
// way) leaves the old page and no temporary file, by abandon() or by going
// out of scope.
TEST(ReplacementFile, DropsWhatAnotherProgramWroteWhenAbandoned) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("tc1.html"), "old page");
  for (bool viaAbandon : {true, false}) {
    ReplacementFile page;
    ASSERT_TRUE(page.open(ownForm(dir.file("tc1.html")), ReplacementFile::AtLink::Replace,
                          ReplacementFile::Writer::OtherProgram));
    std::FILE* other = std::fopen(page.temporaryPath().c_str(), "wb");
    ASSERT_NE(other, nullptr);
    std::fputs("<html>cut", other);
    std::fclose(other);
    if (viaAbandon) {
      page.abandon();
      EXPECT_FALSE(page.commit(false));
    }
  }
  EXPECT_EQ(test::readFile(dir.file("tc1.html")), "old page");
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"tc1.html"});
}

bool runsUnderWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

bool showsALink(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A link `name` in `folder` to `target` (a name in the same folder), where
// this system lets the test make one: a symbolic link where Windows grants
// it (developer mode, or the right to make links); under Wine, whose links
// are those of the Unix file system beneath it and which shows only links to
// folders, one that the host's ln makes. Removed at the end, as it was made.
class TestLink {
 public:
  TestLink(const std::string& folder, const std::string& name, const std::string& target, bool toFolder)
      : folder_(folder), path_(folder + "\\" + name), name_(name) {
    const DWORD flags =
        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (toFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    // Wine 8 reports a link made that it did not make.
    if (CreateSymbolicLinkA(path_.c_str(), target.c_str(), flags) && showsALink(path_)) return;
    if (!toFolder || !runsUnderWine()) return;
    onHost("ln -s " + target + " " + name, [this] { return showsALink(path_); });
    byHost_ = showsALink(path_);
  }
  ~TestLink() {
    if (byHost_) onHost("rm -f " + name_, [this] { return !showsALink(path_); });
  }
  bool made() const { return byHost_ || showsALink(path_); }
  const std::string& path() const { return path_; }

 private:
  // Wine starts a Unix program without a process to wait for: what it does
  // is waited for instead.
  void onHost(std::string command, const std::function<bool()>& done) {
    const std::string program = "Z:\\bin\\" + command.substr(0, command.find(' '));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(),
                        &startup, &child)) {
      return;
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    for (int wait = 0; wait < 250 && !done(); ++wait) Sleep(20);
  }

  std::string folder_, path_, name_;
  bool byHost_ = false;
};

// True when the system opens a link itself when told not to follow it, as
// Windows does; Wine opens the folder it leads to.
bool opensLinksThemselves(const std::string& link) {
  const HANDLE entry =
      CreateFileA(link.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info;
  const bool itself = entry != INVALID_HANDLE_VALUE && GetFileInformationByHandle(entry, &info) != 0 &&
                      (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (entry != INVALID_HANDLE_VALUE) CloseHandle(entry);
  return itself;
}

// A link to a folder in the place of a file of the program's own is looked
// at, never followed: it is no file to read or write through, and it is
// replaced, removed or renamed aside itself. Where the system cannot reach
// the link itself (Wine), it stays, and the folder it leads to is never
// removed or moved in its stead. The folder is empty, as one that a removal
// meant for the link would take.
TEST(FolderLink, IsHandledItselfAndNeverFollowed) {
  const struct {
    const char* what;
    std::function<bool(const std::string& link, const std::string& aside)> handle;
    EntryKind atName, atAside;
  } cases[] = {
      {"replaced",
       [](const std::string& link, const std::string&) {
         ReplacementFile file;
         return file.open(link, ReplacementFile::AtLink::Replace) && file.write("<History/>") &&
                file.commit(false);
       },
       EntryKind::File, EntryKind::Missing},
      {"removed", [](const std::string& link, const std::string&) { return removeFile(link); },
       EntryKind::Missing, EntryKind::Missing},
      {"renamed aside",
       [](const std::string& link, const std::string& aside) {
         OwnFileReader reader;
         return reader.open(link) == OwnFileReader::Found::NotAFile &&
                renameFileAside(link, aside, reader.identity());
       },
       EntryKind::Missing, EntryKind::Link},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScopedTempDir dir;
    ASSERT_TRUE(makeDirectory(ownForm(dir.file("linked"))));
    TestLink link(ownForm(dir.path()), "tc1.xml", "linked", true);
    if (!link.made()) GTEST_SKIP() << "this system lets the test make no link to a folder";
    EXPECT_EQ(entryKindOf(link.path()), EntryKind::Link);
    std::string contents;
    EXPECT_FALSE(test::readOwnFile(link.path(), contents, 100));
    ReplacementFile through;
    EXPECT_FALSE(through.open(link.path()));  // written through, it is a folder

    const std::string aside = ownForm(dir.file("tc1.xml.aside"));
    const bool itself = opensLinksThemselves(link.path());
    EXPECT_EQ(c.handle(link.path(), aside), itself);
    EXPECT_EQ(entryKindOf(link.path()), itself ? c.atName : EntryKind::Link);
    EXPECT_EQ(entryKindOf(aside), itself ? c.atAside : EntryKind::Missing);
    EXPECT_EQ(entryKindOf(ownForm(dir.file("linked"))), EntryKind::Directory);
    EXPECT_EQ(test::listTree(dir.file("linked")), std::vector<std::string>{});
  }
}

// A link to a file (which Windows, not Wine, shows) is replaced itself; the
// file it leads to keeps its bytes.
TEST(FileLink, IsReplacedItselfAndNeverFollowed) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("elsewhere.xml"), "not ours");
  TestLink link(ownForm(dir.path()), "tc1.xml", "elsewhere.xml", false);
  if (!link.made()) GTEST_SKIP() << "this system lets the test make no link to a file";
  EXPECT_EQ(entryKindOf(link.path()), EntryKind::Link);
  OwnFileReader reader;
  EXPECT_EQ(reader.open(link.path()), OwnFileReader::Found::NotAFile);
  ASSERT_TRUE(replaceFileContents(link.path(), "<History/>", false, ReplacementFile::AtLink::Replace));
  EXPECT_EQ(entryKindOf(link.path()), EntryKind::File);
  EXPECT_EQ(test::readFile(dir.file("tc1.xml")), "<History/>");
  EXPECT_EQ(test::readFile(dir.file("elsewhere.xml")), "not ours");
}

TEST(ReplacementFile, RefusesAFileHeldOpenByAnotherProgram) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("report.xml"), "old");
  const std::string path = ownForm(dir.file("report.xml"));
  // Another program reads the report and shares it with nobody.
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  {
    ReplacementFile file;
    EXPECT_FALSE(file.open(path));
  }
  CloseHandle(held);
  EXPECT_EQ(test::readFile(dir.file("report.xml")), "old");
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"report.xml"});

  // Once it is let go, the report is replaced.
  ReplacementFile file;
  ASSERT_TRUE(file.open(path));
  ASSERT_TRUE(file.write("new") && file.commit(true));
  EXPECT_EQ(test::readFile(dir.file("report.xml")), "new");
}

// The second call for "one" fails because the first has created it, and "two/three" fails because
// the missing parent is not created on the way.
TEST(MakeDirectoryAndRemoveFile, WorkOneLevelAndLeaveDirectoriesAlone) {
  test::ScopedTempDir dir;
  EXPECT_TRUE(makeDirectory(ownForm(dir.file("one"))));
  EXPECT_FALSE(makeDirectory(ownForm(dir.file("one"))));
  EXPECT_FALSE(makeDirectory(ownForm(dir.file("two/three"))));
  EXPECT_FALSE(removeFile(ownForm(dir.file("one"))));
  EXPECT_TRUE(test::pathExists(dir.file("one")));
  test::writeFile(dir.file("f.txt"), "x");
  EXPECT_TRUE(removeFile(ownForm(dir.file("f.txt"))));
  EXPECT_FALSE(removeFile(ownForm(dir.file("f.txt"))));
}

TEST(FileExists, FindsFilesAndDirectoriesByTheirName) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("sub/data.txt"), "x");
  EXPECT_TRUE(fileExists(ownForm(dir.file("sub"))));
  EXPECT_TRUE(fileExists(ownForm(dir.file("sub/data.txt"))));
  EXPECT_FALSE(fileExists(ownForm(dir.file("sub/other.txt"))));
  EXPECT_FALSE(fileExists(ownForm(dir.file("missing/data.txt"))));
}

// The loader takes the "/" before the drive letter off with the prefix.
TEST(LoaderFileName, StartsAtTheDriveLetter) {
  const struct {
    const char* address;
    const char* name;
  } cases[] = {
      {"file:///C:/out/tc1.xml", "C:/out/tc1.xml"},
      {"FILE://LocalHost/C:/out/tc1.xml", "C:/out/tc1.xml"},
      {"file:/C:/out/tc1.xml", "C:/out/tc1.xml"},
      {"C:\\out\\tc1.xml", "C:\\out\\tc1.xml"},
      {"tc1.xml", "tc1.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(loaderFileName(c.address), c.name) << c.address;
}

// The loader reads a name as UTF-8 and falls back on the ANSI code page: both
// spellings of a name lead to its file; a folder has an identity too.
TEST(LoaderFileIdentity, IsThatOfTheFileTheLoaderOpens) {
  test::ScopedTempDir dir;
  const std::string ansi = ownForm(dir.path()) + "\\Pr\xFC" "fung.xml";
  ASSERT_TRUE(replaceFileContents(ansi, "<TestResult/>", false));
  OwnFileReader reader;
  ASSERT_EQ(reader.open(ansi), OwnFileReader::Found::File);
  EXPECT_EQ(loaderFileIdentity(ansiToUtf8(ansi)), reader.identity());
  EXPECT_EQ(loaderFileIdentity(ansi), reader.identity());
  ASSERT_EQ(reader.open(ownForm(dir.path())), OwnFileReader::Found::NotAFile);
  EXPECT_EQ(loaderFileIdentity(ownForm(dir.path())), reader.identity());
  EXPECT_FALSE(loaderFileIdentity(ownForm(dir.file("missing.xml"))).known);
}

TEST(ExecutablePath, NamesTheRunningProgramFile) {
  const std::string path = executablePath();
  // Guards the substr below, whose start would wrap around for a path shorter than four
  // characters.
  ASSERT_GT(path.size(), 4u);
  EXPECT_EQ(path.substr(path.size() - 4), ".exe");
  EXPECT_EQ(path.find('/'), std::string::npos);
  // A truncated name would not lead to an existing file.
  EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The address by which the page processor writes a further page names the
// file itself: the drive or the server, the separators turned, the name in
// UTF-8 with what an address must escape escaped; a relative path becomes
// one below the current directory.
TEST(FileAddress, NamesTheFileWhateverItsNameHolds) {
  const struct {
    const char* path;
    const char* address;
  } cases[] = {
      {"C:\\work\\out\\tc1.part", "file:///C%3A/work/out/tc1.part"},
      {"C:\\my out%41\\'a' #1\\tc1.part", "file:///C%3A/my%20out%2541/%27a%27%20%231/tc1.part"},
      {"\\\\server\\share\\tc1.part", "file://server/share/tc1.part"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.address, fileAddressOf(c.path)) << c.path;
  const std::string absolute = absolutePath("out\\tc1.part");
  ASSERT_GT(absolute.size(), 3u);
  EXPECT_EQ(':', absolute[1]);
  EXPECT_EQ(absolute.size() - 13, absolute.rfind("\\out\\tc1.part"));
}

}  // namespace
}  // namespace quallo
