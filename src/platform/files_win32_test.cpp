#include "platform/files.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>
#include <gtest/gtest.h>

#include "temp_dir.h"

namespace quallo {
namespace {

using test::ownForm;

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
  const std::string content("line\r\nnul\0\x1A after \xFF end\r\n", 25);
  test::writeFile(dir.file("sub/data.txt"), content);
  std::ifstream stream;
  ASSERT_TRUE(openInputFile(ownForm(dir.file("sub/data.txt")), stream));
  EXPECT_EQ(readAll(stream), content);
}

TEST(OpenInputFile, FailsForAMissingFileAndForADirectory) {
  test::ScopedTempDir dir;
  test::writeFile(dir.file("sub/data.txt"), "x");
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

TEST(ExecutablePath, NamesTheRunningProgramFile) {
  const std::string path = executablePath();
  ASSERT_GT(path.size(), 4u);
  EXPECT_EQ(path.substr(path.size() - 4), ".exe");
  EXPECT_EQ(path.find('/'), std::string::npos);
  EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace quallo
