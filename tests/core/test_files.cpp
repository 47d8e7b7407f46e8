/*
 * Tests the files helpers, each test in its own TempFolder that is removed afterwards. Reads of
 * missing paths give empty bytes, and writes keep binary data exactly and truncate old content.
 * Create and remove calls report false when the target already exists or is missing, and no parent
 * folders are made. replaceFile keeps the file mode and leaves no extra entry behind. A program
 * folder override drives every path derived from it, and an empty override goes back to the
 * executable's folder.
 */
#include "core/files.h"
#include "core/files_testing.h"
#include "core/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

using test::TempFolder;

TEST(Files, ReadFileGivesEmptyForMissingFileAndFolder) {
  TempFolder dir;
  EXPECT_EQ(files::readFile(dir / "missing.jpg"), "");
  EXPECT_EQ(files::readFile(dir.path()), "");
  // `out` starts as "stale" so the test proves readFileInto clears it on failure as well as
  // returning ENOENT.
  Bytes out = "stale";
  EXPECT_EQ(files::readFileInto(dir / "missing.jpg", out), ENOENT);
  EXPECT_EQ(out, "");
}

TEST(Files, WriteFileCreatesTruncatesAndKeepsEveryByte) {
  TempFolder dir;
  const Bytes path = dir / "temp_image1.jpg";
  // The length is passed explicitly because the data holds a NUL byte, which a C-string
  // constructor would stop at. The CR LF pair is there to show that no text translation happens.
  const Bytes binary("\xFF\xD8\x00\r\n\x1A\xBF\xCD", 8);
  // The first write is three copies long and the second is one copy. A later read of exactly one
  // copy shows the second write truncated the file instead of leaving the old tail.
  ASSERT_TRUE(files::writeFile(path, binary + binary + binary));
  ASSERT_TRUE(files::writeFile(path, binary));
  EXPECT_EQ(files::readFile(path), binary);
  // Writing empty content still succeeds and leaves an existing, empty file.
  ASSERT_TRUE(files::writeFile(path, ""));
  EXPECT_TRUE(files::exists(path));
  EXPECT_EQ(files::readFile(path), "");
  EXPECT_FALSE(files::writeFile(dir / "no-such-folder/x.jpg", binary));
}

TEST(Files, ExistsRemoveAndCreateFolder) {
  TempFolder dir;
  const Bytes file = dir / "a.gif";
  const Bytes folder = dir / "images";
  EXPECT_TRUE(files::exists(dir.path()));
  EXPECT_FALSE(files::exists(file));

  EXPECT_TRUE(files::createFolder(folder));
  EXPECT_TRUE(files::exists(folder));
  EXPECT_FALSE(files::createFolder(folder));  // already there
  // The parent folder is missing, so creation fails and no parent is made along the way.
  EXPECT_FALSE(files::createFolder(dir / "missing/images"));
  EXPECT_FALSE(files::exists(dir / "missing"));

  ASSERT_TRUE(files::writeFile(file, "GIF89a"));
  EXPECT_TRUE(files::exists(file));
  EXPECT_TRUE(files::removeFile(file));
  EXPECT_FALSE(files::exists(file));
  EXPECT_FALSE(files::removeFile(file));    // gone already: nothing happens
  EXPECT_FALSE(files::removeFile(folder));  // folders are not deleted
  EXPECT_TRUE(files::exists(folder));
}

TEST(Files, SetHiddenSystemLeavesTheFileAlone) {
  TempFolder dir;
  const Bytes path = dir / "config.ini";
  ASSERT_TRUE(files::writeFile(path, "[a]\r\nb=c\r\n"));
  // Success is reported, the content is unchanged, and the folder still lists only this file, so
  // no side file was created.
  EXPECT_TRUE(files::setHiddenSystem(path));
  EXPECT_EQ(files::readFile(path), "[a]\r\nb=c\r\n");
  EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});
}

TEST(Files, ReplaceFileKeepsPermissionsAndLeavesNoTemporaryFile) {
  TempFolder dir;
  const Bytes path = dir / "config.ini";
  ASSERT_TRUE(files::writeFile(path, "old"));
  // A non-default mode is set first, so a replacement that made a new file with default
  // permissions would show up in the mode check.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(files::replaceFile(path, "new contents"));
  EXPECT_EQ(files::readFile(path), "new contents");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // Masking with 07777 keeps the permission and special bits and drops the file-type bits of
  // st_mode.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.entries(), std::set<std::string>{"config.ini"});
  EXPECT_FALSE(files::replaceFile(dir / "missing/config.ini", "x"));
}

// An empty override gives the real folder, which must be a prefix of the /proc/self/exe path and
// must not end in '/'. With the override "/tmp/qv", each derived path is that folder plus one
// fixed part.
TEST(Files, ProgramFolderAndThePlacesInIt) {
  files::setProgramFolderForTesting("");
  const Bytes real = files::programFolder();
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
  ASSERT_GT(n, 0);
  // The slash is part of the comparison, so a folder "/a/b" does not match an executable at
  // "/a/bc/exe".
  EXPECT_EQ(real + "/", Bytes(exe, static_cast<size_t>(n)).substr(0, real.size() + 1));
  EXPECT_NE(real.back(), '/');

  files::setProgramFolderForTesting("/tmp/qv");
  EXPECT_EQ(files::programFolder(), "/tmp/qv");
  EXPECT_EQ(files::settingsPath(), "/tmp/qv/config.ini");
  EXPECT_EQ(files::tempPictureFolder(), "/tmp/qv/images");
  EXPECT_EQ(files::tempPicturePath("temp_image1.jpg"), "/tmp/qv/images/temp_image1.jpg");

  // Restores the real folder, so later tests do not see "/tmp/qv".
  files::setProgramFolderForTesting("");
  EXPECT_EQ(files::programFolder(), real);
}

}  // namespace
}  // namespace qv
