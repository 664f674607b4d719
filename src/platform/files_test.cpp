// The file operations that behave alike on every OS, run against each OS's
// half.

#include "platform/files.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quallo
