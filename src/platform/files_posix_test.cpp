/*
 * Runs the POSIX file operations against real links, pipes, device nodes and permission bits,
 * which a portable test could not set up. The tests share no state: those that make files do so
 * below a ScopedTempDir of their own. Most calls get their path through ownForm, while the checks
 * look at the plain path with lstat, stat or the test helpers, so the path conversion is exercised
 * along with the operation. Replacements are followed from open through write to commit, and then
 * both the target and what lies around it are checked. The last tests cover the conversions
 * between paths, file addresses and the running program's name.
 */
#include "platform/files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "temp_dir.h"

namespace quallo {
namespace {

using test::ownForm;

// Reads from the stream's current position to its end. Stream buffer iterators skip no whitespace
// and do not stop at a NUL, so the result can be compared byte for byte.
std::string readAll(std::ifstream& stream) {
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

TEST(OsPath, TurnsEveryBackslashIntoASlash) {
  const struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"name.txt", "name.txt"},
      {"dir\\sub\\name.txt", "dir/sub/name.txt"},
      {"\\tmp\\x\\", "/tmp/x/"},
      {"\\\\twice", "//twice"},
      {"/already/os", "/already/os"},
  };
  for (const auto& c : cases) EXPECT_EQ(osPath(c.path), c.expected) << c.path;
}

TEST(OpenInputFile, ReadsEveryByteThroughAPathInOwnForm) {
  test::ScopedTempDir dir;
  // The length is given because the literal holds a NUL at index 9; without it the string would
  // end after "nul". The 15 bytes are 6 for "line\r\n", 3 for "nul", then the NUL, 0xFF and the 4
  // of " end".
  const std::string content("line\r\nnul\0\xFF end", 15);
  test::writeFile(dir.file("sub/data.txt"), content);
  test::writeFile(dir.file("other.txt"), "other");

  std::ifstream stream;
  ASSERT_TRUE(openInputFile(ownForm(dir.file("other.txt")), stream));
  // The same stream opens the next file even though it is still open.
  ASSERT_TRUE(openInputFile(ownForm(dir.file("sub/data.txt")), stream));
  EXPECT_EQ(readAll(stream), content);
}

TEST(OpenInputFile, FailsForAMissingFileAndForADirectory) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("sub/data.txt"), "x");
  // Three different refusals: stat finds nothing, stat finds a directory, and stat fails because a
  // regular file stands where the path needs a folder.
  for (const std::string& path : {dir.file("missing.txt"), dir.file("sub"), dir.file("sub/data.txt/x")}) {
    std::ifstream stream;
    EXPECT_FALSE(openInputFile(ownForm(path), stream)) << path;
    EXPECT_FALSE(stream.is_open()) << path;
  }
}

TEST(RemoveFile, RemovesAFileOnce) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("gone.txt"), "x");
  EXPECT_TRUE(removeFile(ownForm(dir.file("gone.txt"))));
  EXPECT_FALSE(test::pathExists(dir.file("gone.txt")));
  EXPECT_FALSE(removeFile(ownForm(dir.file("gone.txt"))));
}

TEST(RemoveFile, LeavesADirectoryAlone) {
  test::ScopedTempDir dir;
  // The directory is left empty on purpose: remove() would delete an empty one, whereas unlink
  // refuses it.
  ASSERT_TRUE(makeDirectory(dir.file("empty")));
  EXPECT_FALSE(removeFile(ownForm(dir.file("empty"))));
  EXPECT_TRUE(test::pathExists(dir.file("empty")));
}

TEST(MakeDirectory, CreatesOneLevelOnly) {
  test::ScopedTempDir dir;
  EXPECT_TRUE(makeDirectory(ownForm(dir.file("first"))));
  EXPECT_TRUE(makeDirectory(ownForm(dir.file("first/second"))));
  EXPECT_TRUE(test::pathExists(dir.file("first/second")));

  // mkdir reports an existing directory as a failure, and it makes no missing parents, so
  // "missing" must not appear either.
  EXPECT_FALSE(makeDirectory(ownForm(dir.file("first"))));
  EXPECT_FALSE(makeDirectory(ownForm(dir.file("missing/child"))));
  EXPECT_FALSE(test::pathExists(dir.file("missing")));
}

TEST(FileExists, TellsAnyEntryFromNone) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("sub/file.txt"), "");
  EXPECT_TRUE(fileExists(ownForm(dir.file("sub/file.txt"))));
  EXPECT_TRUE(fileExists(ownForm(dir.file("sub"))));
  EXPECT_FALSE(fileExists(ownForm(dir.file("sub/missing.txt"))));
  EXPECT_FALSE(fileExists(ownForm(dir.file("sub/file.txt/below"))));
}

TEST(ReplacementFile, WritesThroughALinkAndIntoADeviceAsOpeningWould) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("real/report.xml"), "old");
  ASSERT_TRUE(makeDirectory(ownForm(dir.file("out"))));
  // A relative link is resolved from the folder it stands in, so "../real" leads from out/ to its
  // neighbour real/.
  ASSERT_EQ(symlink("../real/report.xml", dir.file("out/report.xml").c_str()), 0);
  ReplacementFile linked;
  ASSERT_TRUE(linked.open(ownForm(dir.file("out/report.xml"))));
  ASSERT_TRUE(linked.write("new") && linked.commit(false));
  struct stat info;
  ASSERT_EQ(lstat(dir.file("out/report.xml").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(test::readFile(dir.file("real/report.xml")), "new");
  // The temporary file is made beside the resolved target, not beside the link, so real/ is where
  // a leftover would show.
  EXPECT_EQ(test::listTree(dir.file("real")), std::vector<std::string>{"report.xml"});

  ReplacementFile null;
  // A device is written directly, without a temporary file. commit(true) still succeeds because
  // finish() only closes the descriptor in that case and skips the flush.
  ASSERT_TRUE(null.open("/dev/null"));
  EXPECT_TRUE(null.write("x") && null.commit(true));
  ReplacementFile full;
  ASSERT_TRUE(full.open("/dev/full"));
  // Writes to /dev/full fail for lack of space. Only the pair is checked, so the failure may
  // surface in either call.
  EXPECT_FALSE(full.write(std::string(200000, 'x')) && full.commit(false));
}

TEST(ReplacementFile, KeepsTheRightsOfThePreviousFile) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("report.xml"), "old");
  // 0640 differs from the 0644 that a new file gets under the common umask 022, so the check below
  // notices if the old rights are not carried over.
  ASSERT_EQ(chmod(dir.file("report.xml").c_str(), 0640), 0);
  ASSERT_TRUE(replaceFileContents(ownForm(dir.file("report.xml")), "new", false));
  struct stat info;
  ASSERT_EQ(stat(dir.file("report.xml").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(test::readFile(dir.file("report.xml")), "new");
}

// A non-blocking open for writing fails at once on a pipe nobody reads; a blocking one would hang
// the test. For the circle, realpath fails with an error other than ENOENT, so open() gives up
// instead of replacing the link.
TEST(ReplacementFile, RefusesAPipeWithoutAReaderAndACircleOfLinksAtOnce) {
  test::ScopedTempDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe.xml").c_str(), 0600), 0);
  ASSERT_EQ(symlink("b.xml", dir.file("a.xml").c_str()), 0);
  ASSERT_EQ(symlink("a.xml", dir.file("b.xml").c_str()), 0);
  for (const char* name : {"pipe.xml", "a.xml"}) {
    ReplacementFile file;
    EXPECT_FALSE(file.open(ownForm(dir.file(name)))) << name;
  }
}

TEST(ReplacementFile, RefusesAFileWithoutTheRightToWriteIt) {
  // Root passes the permission check, so the file would open for writing and the refusal could not
  // be seen.
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  test::ScopedTempDir dir;
  test::writeFile(dir.file("report.xml"), "old");
  ASSERT_EQ(chmod(dir.file("report.xml").c_str(), 0444), 0);
  ReplacementFile file;
  // The rename itself needs rights on the folder only; the refusal comes from open() first trying
  // the existing file for writing.
  EXPECT_FALSE(file.open(ownForm(dir.file("report.xml"))));
  EXPECT_EQ(test::readFile(dir.file("report.xml")), "old");
}

TEST(LoaderFileName, TakesOffTheFilePrefixesAsTheLoaderDoes) {
  const struct {
    const char* address;
    const char* name;
  } cases[] = {
      {"/tmp/out/history/a.xml", "/tmp/out/history/a.xml"},
      {"file:///tmp/a.xml", "/tmp/a.xml"},
      {"FILE:///C:/out/a.xml", "/C:/out/a.xml"},
      {"file://localhost/tmp/a.xml", "/tmp/a.xml"},
      {"file:/tmp/a.xml", "/tmp/a.xml"},
      {"history/a%25b.xml", "history/a%25b.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(loaderFileName(c.address), c.name) << c.address;
}

// The files the program keeps for itself: whatever another program put in
// their place is replaced or passed over, never followed, waited for or read.
TEST(ReplacementFile, ReplacesALinkPipeOrDeviceNodeOfItsOwnFilesWithoutFollowingIt) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("elsewhere/passwd"), "root:x:0:0\n");
  ASSERT_TRUE(makeDirectory(ownForm(dir.file("out"))));
  ASSERT_EQ(symlink("../elsewhere/passwd", dir.file("out/quallo-report.css").c_str()), 0);
  // Following this link would give a read without end, so a mistake here shows as a hang or a huge
  // file.
  ASSERT_EQ(symlink("/dev/zero", dir.file("out/zero.xml").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("out/pipe.xml").c_str(), 0600), 0);
  for (const char* name : {"quallo-report.css", "zero.xml", "pipe.xml"}) {
    SCOPED_TRACE(name);
    OwnFileReader reader;
    EXPECT_EQ(reader.open(ownForm(dir.file(std::string("out/") + name))), OwnFileReader::Found::NotAFile);
    // With AtLink::Replace the rename puts the new file over the entry itself, so neither a link's
    // target nor a pipe's reader matters.
    EXPECT_TRUE(replaceFileContents(ownForm(dir.file(std::string("out/") + name)), "ours", false,
                                    ReplacementFile::AtLink::Replace));
    struct stat info;
    ASSERT_EQ(lstat(dir.file(std::string("out/") + name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(test::readFile(dir.file(std::string("out/") + name)), "ours");
  }
  EXPECT_EQ(test::readFile(dir.file("elsewhere/passwd")), "root:x:0:0\n");
  OwnFileReader device;
  EXPECT_EQ(device.open("/dev/null"), OwnFileReader::Found::NotAFile);
  EXPECT_EQ(entryKindOf("/dev/null"), EntryKind::Other);
}

TEST(RenameFileAside, MovesALinkOrAPipeItself) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("elsewhere/h.xml"), "theirs");
  ASSERT_EQ(symlink("elsewhere", dir.file("history").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("pipe.xml").c_str(), 0600), 0);
  ASSERT_EQ(entryKindOf(ownForm(dir.file("history"))), EntryKind::Link);
  EXPECT_TRUE(renameFileAside(ownForm(dir.file("history")), ownForm(dir.file("history.unused"))));
  EXPECT_TRUE(renameFileAside(ownForm(dir.file("pipe.xml")), ownForm(dir.file("pipe.xml.unreadable"))));
  EXPECT_EQ(entryKindOf(ownForm(dir.file("history.unused"))), EntryKind::Link);
  EXPECT_EQ(entryKindOf(ownForm(dir.file("pipe.xml.unreadable"))), EntryKind::Other);
  // The folder behind the link still holds its file, so only the link was moved.
  EXPECT_EQ(test::listTree(dir.file("elsewhere")), std::vector<std::string>{"h.xml"});
}

TEST(ExecutablePath, NamesTheRunningProgramInOwnForm) {
  const std::string path = executablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.find('/'), std::string::npos) << path;
  EXPECT_EQ(path.front(), '\\') << path;

  // Checked against the name we were started by, not the /proc entry the code reads.
  struct stat running;
  struct stat named;
  // program_invocation_name is the name as given at the start, so a relative one must still lead
  // to the program from the current directory.
  ASSERT_EQ(stat(program_invocation_name, &running), 0) << program_invocation_name;
  ASSERT_EQ(stat(osPath(path).c_str(), &named), 0) << path;
  // Device and inode number together identify a file, so the two names may be spelled differently
  // or pass through links.
  EXPECT_EQ(named.st_dev, running.st_dev);
  EXPECT_EQ(named.st_ino, running.st_ino);
}

// The address by which the page processor writes a further page names the
// file itself, whatever its name holds, and a relative path becomes one
// below the current directory.
TEST(FileAddress, NamesTheFileWhateverItsNameHolds) {
  // Escaping works byte by byte, whatever the encoding: 0xFC alone becomes %FC, and the pair 0xC3
  // 0xA4 becomes %C3%A4. A percent sign is escaped too, so "%41" turns into "%2541" and cannot be
  // read back as "A". The literal is split before "e" because the hex escape would otherwise take
  // that letter in as a digit.
  const struct {
    const char* path;
    const char* address;
  } cases[] = {
      {"/tmp/out/tc1.part", "file:///tmp/out/tc1.part"},
      {"/tmp/my out%41/'a' \"b\" #1?x", "file:///tmp/my%20out%2541/%27a%27%20%22b%22%20%231%3Fx"},
      {"/tmp/Gr\xFC\xDF" "e/\xC3\xA4", "file:///tmp/Gr%FC%DFe/%C3%A4"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.address, fileAddressOf(c.path)) << c.path;
  const std::string here = std::filesystem::current_path().string();
  EXPECT_EQ(here + "/out/tc1.part", absolutePath("out/tc1.part"));
  EXPECT_EQ("/abs/tc1.part", absolutePath("/abs/tc1.part"));
}

}  // namespace
}  // namespace quallo
