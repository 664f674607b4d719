// The file operations that behave alike on every OS, run against each OS's
// half.

#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace quallo {
namespace {

// The contents follow one another on the same path, so a short text also replaces a long one: the
// second round writes "first" over 300000 bytes. The empty text never enters the write loop but
// must still leave a file. The listing proves that the ".part" file is gone after every
// replacement.
TEST(ReplaceFileContents, LeavesTheNewFileWholeAndNothingBeside) {
  test::ScopedTempDir dir;
  const std::string path = test::ownForm(dir.file("history.xml"));
  for (bool flush : {false, true}) {
    for (const std::string& contents :
         {std::string("first"), std::string(), std::string(300000, 'x')}) {
      ASSERT_TRUE(replaceFileContents(path, contents, flush));
      EXPECT_EQ(test::readFile(dir.file("history.xml")), contents);
      EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"history.xml"});
    }
  }
}

TEST(ReplaceFileContents, FailsWithoutTouchingWhatIsThere) {
  test::ScopedTempDir dir;
  // A directory of that name stays a directory; a missing folder gets no file.
  test::writeFile(dir.file("taken/inner"), "x");
  // Refused by the directory check, before a temporary file is made.
  EXPECT_FALSE(replaceFileContents(test::ownForm(dir.file("taken")), "new", false));
  // The temporary file would lie beside the target, so creating it already fails here.
  EXPECT_FALSE(replaceFileContents(test::ownForm(dir.file("missing/history.xml")), "new", false));
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"taken/inner"});
}

// The temporary file is the only thing beside the target while it is
// written; the target keeps its old bytes until commit().
TEST(ReplacementFile, KeepsTheOldFileWholeUntilTheNewOneIsPutInPlace) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("report.xml"), "old");
  const std::string path = test::ownForm(dir.file("report.xml"));
  // Pieces below, across and above the block the bytes are handed over in.
  std::string expected;
  ReplacementFile file;
  ASSERT_TRUE(file.open(path));
  for (std::size_t size : {0u, 1u, 4000u, 65535u, 65536u, 200000u, 7u}) {
    const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
    ASSERT_TRUE(file.write(piece));
    expected += piece;
  }
  EXPECT_EQ(test::readFile(dir.file("report.xml")), "old");
  const std::vector<std::string> files = test::listTree(dir.path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(isReplacementName(files[1])) << files[1];
  ASSERT_TRUE(file.commit(false));
  EXPECT_EQ(test::readFile(dir.file("report.xml")), expected);
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"report.xml"});
  // Once put in place, the file is done with.
  EXPECT_FALSE(file.write("more"));
  EXPECT_FALSE(file.commit(false));
}

TEST(ReplacementFile, DroppedBeforeCommitLeavesTheOldFileAndNothingBeside) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("report.xml"), "old");
  const std::string path = test::ownForm(dir.file("report.xml"));
  {
    ReplacementFile file;
    ASSERT_TRUE(file.open(path));
    ASSERT_TRUE(file.write(std::string(100000, 'n')));
  }  // an exception on the way, say
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"report.xml"});
  ReplacementFile file;
  ASSERT_TRUE(file.open(path));
  ASSERT_TRUE(file.write("new"));
  file.abandon();
  EXPECT_FALSE(file.commit(false));
  EXPECT_EQ(test::readFile(dir.file("report.xml")), "old");
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"report.xml"});
}

TEST(ReplacementFile, RefusesWhatCannotBeReplacedAndChangesNothing) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("taken.xml/inner"), "x");
  for (const std::string& path : {dir.file("taken.xml"), dir.file("missing/report.xml")}) {
    ReplacementFile file;
    EXPECT_FALSE(file.open(test::ownForm(path))) << path;
    EXPECT_FALSE(file.write("x"));
  }
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"taken.xml/inner"});
}

TEST(IsReplacementName, TakesOnlyTheTemporaryFilesOfReportsPagesAndStyleFiles) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {
      {"Ctx.xml.1234.part", true},
      {"a.xml.1.part", true},
      {"quallo-report.css.1234.part", true},
      {"quallo-report.css", false},
      {".css.1234.part", false},
      {"Ctx.xml", false},
      {"Ctx.xml.part", false},
      {"Ctx.xml..part", false},
      {"Ctx.xml.12a4.part", false},
      {"Ctx.html.1234.part", true},
      {"Ctx.part2.html.1234.part", true},
      {"a.html.7.part", true},
      {".html.1234.part", false},
      {"Ctx.htm.1234.part", false},
      {".xml.1234.part", false},
      {"download.part", false},
      {"Ctx.xml.1234.part.xml", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isReplacementName(c.name), c.taken) << c.name;
}

// A killed run leaves its temporary files; the next sweep removes them, and
// leaves alone a file that a running writer holds and every other file.
TEST(RemoveLeftoverReplacements, RemovesWhatNoRunningWriterHolds) {
  test::ScopedTempDir dir;
  for (const char* name : {"Ctx.xml.999999999.part", "history/tc1.xml.4000000000.part",
                           "quallo-report.css.999999999.part", "Ctx.html.999999999.part"}) {
    test::writeFile(dir.file(name), "<TestResult");
  }
  for (const char* name : {"Ctx.xml", "notes.part", "Ctx.htm.999999999.part"}) {
    test::writeFile(dir.file(name), "kept");
  }
  ReplacementFile written;
  ASSERT_TRUE(written.open(test::ownForm(dir.file("tc1.xml"))));
  ASSERT_TRUE(written.write("<TestResult/>"));

  removeLeftoverReplacements(test::ownForm(dir.path()));
  removeLeftoverReplacements(test::ownForm(dir.file("history")));
  removeLeftoverReplacements(test::ownForm(dir.file("missing")));
  std::vector<std::string> left = test::listTree(dir.path());
  ASSERT_EQ(left.size(), 5u);
  EXPECT_EQ(left[2], "history/");
  EXPECT_TRUE(isReplacementName(left[4])) << left[4];  // the one being written

  ASSERT_TRUE(written.commit(false));
  EXPECT_EQ(test::listTree(dir.path()),
            (std::vector<std::string>{"Ctx.htm.999999999.part", "Ctx.xml", "history/", "notes.part",
                                      "tc1.xml"}));
}

// The steps build on each other: "a" must outlive the refused rename to be moved to "c", and the
// last call fails because "a" is then gone.
TEST(RenameFileAside, NeverReplacesAFile) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("a"), "old");
  test::writeFile(dir.file("b"), "kept");
  EXPECT_FALSE(renameFileAside(test::ownForm(dir.file("a")), test::ownForm(dir.file("b"))));
  EXPECT_EQ(test::readFile(dir.file("b")), "kept");
  EXPECT_TRUE(renameFileAside(test::ownForm(dir.file("a")), test::ownForm(dir.file("c"))));
  EXPECT_EQ(test::readFile(dir.file("c")), "old");
  EXPECT_FALSE(test::pathExists(dir.file("a")));
  EXPECT_FALSE(renameFileAside(test::ownForm(dir.file("a")), test::ownForm(dir.file("d"))));
}

TEST(ReadWholeFile, ReadsEveryByte) {
  test::ScopedTempDir dir;
  // The literal is split because "c" is a hex digit and would be read as part of the \x1a escape.
  const std::string bytes(
      "a\0b\r\n\x1a"
      "c",
      7);
  test::writeFile(dir.file("f"), bytes);
  std::string read;
  ASSERT_TRUE(readWholeFile(test::ownForm(dir.file("f")), read));
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(readWholeFile(test::ownForm(dir.file("none")), read));
  EXPECT_FALSE(readWholeFile(test::ownForm(dir.path()), read));
}

// A name with a NUL in it is not read up to the NUL: the file "tc" is not
// the file of a test case named "tc\0" "1".
TEST(OpenInputFile, OpensNoFileForANameHoldingANul) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("tc"), "another file\n");
  std::ifstream stream;
  ASSERT_TRUE(openInputFile(test::ownForm(dir.file("tc")), stream));
  EXPECT_FALSE(openInputFile(test::ownForm(dir.file("tc")) + std::string("\0" "1", 2), stream));
  EXPECT_FALSE(stream.is_open());
}

// Every operation refuses a name holding a NUL, which the OS would read up
// to the NUL only: a test case named "t\0c" must not touch the file "t",
// nor the folder "d" for "d\0x".
TEST(FileOperations, TouchNoFileForANameHoldingANul) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("t"), "keep");
  test::writeFile(dir.file("d/inner"), "keep");
  test::writeFile(dir.file("d/x.xml.1.part"), "a leftover that stays");
  const std::string nul("\0", 1);
  const std::string file = test::ownForm(dir.file("t")) + nul + "c";
  const std::string folder = test::ownForm(dir.file("d")) + nul + "x";
  const std::string other = test::ownForm(dir.file("u"));

  EXPECT_FALSE(fileExists(file));
  EXPECT_EQ(entryKindOf(file), EntryKind::Missing);
  EXPECT_FALSE(removeFile(file));
  EXPECT_FALSE(makeDirectory(test::ownForm(dir.file("e")) + nul + "x"));
  std::string read;
  EXPECT_FALSE(test::readOwnFile(file, read, 100));
  OwnFileReader reader;
  EXPECT_EQ(reader.open(file), OwnFileReader::Found::Missing);
  ReplacementFile replaced;
  EXPECT_FALSE(replaced.open(file));
  EXPECT_FALSE(replaced.open(file, ReplacementFile::AtLink::Replace, ReplacementFile::Writer::OtherProgram));
  EXPECT_FALSE(replaceFileContents(file, "new", false));
  EXPECT_FALSE(renameFileAside(file, other));
  EXPECT_FALSE(renameFileAside(test::ownForm(dir.file("t")), other + nul + "x"));
  removeLeftoverReplacements(folder);
  EXPECT_EQ(test::listTree(dir.path()), (std::vector<std::string>{"d/inner", "d/x.xml.1.part", "t"}));
  EXPECT_EQ(test::readFile(dir.file("t")), "keep");
}

// What stands at a name, the link itself not followed.
TEST(OwnFileReader, ReadsOnlyARegularFileAtTheNameItself) {
  test::ScopedTempDir dir;
  const std::string bytes("history\0\r\n", 10);
  test::writeFile(dir.file("h.xml"), bytes);
  test::writeFile(dir.file("folder/inner"), "x");
  OwnFileReader reader;
  ASSERT_EQ(reader.open(test::ownForm(dir.file("h.xml"))), OwnFileReader::Found::File);
  EXPECT_EQ(reader.size(), bytes.size());
  EXPECT_TRUE(reader.identity().known);
  char buffer[4];
  std::string read;
  for (long long count; (count = reader.read(buffer, sizeof buffer)) > 0;) read.append(buffer, count);
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(reader.read(buffer, sizeof buffer), 0);

  EXPECT_EQ(reader.open(test::ownForm(dir.file("none.xml"))), OwnFileReader::Found::Missing);
  EXPECT_EQ(reader.read(buffer, sizeof buffer), -1);
  EXPECT_EQ(reader.open(test::ownForm(dir.file("folder"))), OwnFileReader::Found::NotAFile);
  EXPECT_EQ(entryKindOf(test::ownForm(dir.file("folder"))), EntryKind::Directory);
  EXPECT_EQ(entryKindOf(test::ownForm(dir.file("h.xml"))), EntryKind::File);
  EXPECT_EQ(entryKindOf(test::ownForm(dir.file("none.xml"))), EntryKind::Missing);

  // Whole, within a limit; a file larger than the limit is not read.
  EXPECT_TRUE(test::readOwnFile(test::ownForm(dir.file("h.xml")), read, bytes.size()));
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(test::readOwnFile(test::ownForm(dir.file("h.xml")), read, bytes.size() - 1));
}

TEST(RenameFileAside, MovesOnlyTheFileThatWasRead) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("h.xml"), "damaged");
  OwnFileReader read;
  ASSERT_EQ(read.open(test::ownForm(dir.file("h.xml"))), OwnFileReader::Found::File);
  const FileIdentity damaged = read.identity();
  read.close();
  // Another run put a good history in its place meanwhile.
  ASSERT_TRUE(replaceFileContents(test::ownForm(dir.file("h.xml")), "good", false));
  EXPECT_FALSE(renameFileAside(test::ownForm(dir.file("h.xml")), test::ownForm(dir.file("h.xml.unreadable")),
                               damaged));
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"h.xml"});
  EXPECT_EQ(test::readFile(dir.file("h.xml")), "good");

  ASSERT_EQ(read.open(test::ownForm(dir.file("h.xml"))), OwnFileReader::Found::File);
  const FileIdentity good = read.identity();
  read.close();
  EXPECT_TRUE(renameFileAside(test::ownForm(dir.file("h.xml")), test::ownForm(dir.file("h.xml.kept")), good));
  EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"h.xml.kept"});
}

// The page's processor writes the file itself; only a complete file that
// is committed takes the old one's place.
TEST(ReplacementFile, LeavesTheTemporaryFileToAnotherProgram) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("page.html"), "old page");
  const std::string path = test::ownForm(dir.file("page.html"));
  for (bool commit : {false, true}) {
    ReplacementFile page;
    ASSERT_TRUE(page.open(path, ReplacementFile::AtLink::Replace, ReplacementFile::Writer::OtherProgram));
    ASSERT_FALSE(page.temporaryPath().empty());
    EXPECT_TRUE(isReplacementName(page.temporaryPath().substr(page.temporaryPath().find_last_of("\\/") + 1)));
    EXPECT_FALSE(page.write("not through this program"));
    {
      std::ofstream other(page.temporaryPath(), std::ios::binary | std::ios::trunc);
      other << "new page";
    }
    EXPECT_EQ(test::readFile(dir.file("page.html")), "old page");
    if (commit) {
      ASSERT_TRUE(page.commit(true));
    } else {
      page.abandon();
    }
    EXPECT_EQ(test::readFile(dir.file("page.html")), commit ? "new page" : "old page");
    EXPECT_EQ(test::listTree(dir.path()), std::vector<std::string>{"page.html"});
  }
}

}  // namespace
}  // namespace quallo
