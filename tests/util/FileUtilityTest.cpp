/*
 * Checks the FileUtility helpers against a real file system and plain strings. Each test that
 * touches the disk builds its own kit::TempFolder, calls the helper on a path inside it, then
 * confirms the result through std::filesystem or by reading the file back, so the returned bool is
 * not the only evidence. Tests for failures that must be reported create an engine::LogCapture
 * before the failing call and search it afterwards. The path tests need no disk and compare text
 * only.
 */
#include "util/FileUtility.h"

#include "engine/base/Log.h"
#include "engine/tests/kit/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Lists the direct children by name, without descending. The sort is needed because
// directory_iterator gives no fixed order, and callers compare the result with a literal vector.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileUtilityCreateDirectory, MakesOneLevelAndAcceptsAnExistingDirectory) {
    kit::TempFolder folder;
    const std::string made = folder / "made";
    EXPECT_TRUE(FileUtility::createDirectory(made.c_str()));
    EXPECT_TRUE(fs::is_directory(made));
    // A second call on the same path must also succeed, so callers need not test for the folder
    // first.
    EXPECT_TRUE(FileUtility::createDirectory(made.c_str()));

    engine::LogCapture capture;
    // The parent "no" is missing, so making this folder would take two levels. The call must fail
    // instead of creating the parents.
    const std::string deep = folder / "no/parent";
    EXPECT_FALSE(FileUtility::createDirectory(deep.c_str()));
    EXPECT_FALSE(fs::exists(deep));
    EXPECT_FALSE(FileUtility::createDirectory(""));
    EXPECT_FALSE(FileUtility::createDirectory(nullptr));
    EXPECT_TRUE(capture.contains("cannot make"));
}

TEST(FileUtilityCreateDirectory, AFileInTheWayIsNotADirectory) {
    kit::TempFolder folder;
    folder.put("taken", "data");
    engine::LogCapture capture;
    EXPECT_FALSE(FileUtility::createDirectory((folder / "taken").c_str()));
    EXPECT_TRUE(capture.contains("is not a directory"));
    // The refusal must leave the file in the way with its content.
    EXPECT_EQ(folder.read("taken"), "data");
}

TEST(FileUtilityCreateDirectory, LeavesTheProcessMaskAlone) {
    kit::TempFolder folder;
    // umask sets a new mask and returns the old one. The fixed 022 makes the expected mode
    // independent of the machine running the test: 0777 without 022 is 0755.
    const mode_t before = ::umask(022);
    EXPECT_TRUE(FileUtility::createDirectory((folder / "d").c_str()));
    // One call does two jobs: it restores the mask from before the test and returns the one in
    // force, which is still 022 only if createDirectory left it alone.
    EXPECT_EQ(::umask(before), 022u);
    EXPECT_EQ(fs::status(folder / "d").permissions(), fs::perms(0755));
}

TEST(FileUtilityFiles, CreateFileNeverEmptiesAnExistingFile) {
    kit::TempFolder folder;
    EXPECT_TRUE(FileUtility::createFile(folder / "new.txt"));
    EXPECT_TRUE(fs::is_regular_file(folder / "new.txt"));
    folder.put("saved.txt", "keep me");
    // Success here means that the file exists afterwards, not that it was newly made; its bytes
    // must survive.
    EXPECT_TRUE(FileUtility::createFile(folder / "saved.txt"));
    EXPECT_EQ(folder.read("saved.txt"), "keep me");
    EXPECT_FALSE(FileUtility::createFile(""));
    EXPECT_FALSE(FileUtility::createFile(folder / "no/such/folder.txt"));
}

TEST(FileUtilityFiles, IsFileExist) {
    kit::TempFolder folder;
    folder.put("a.png", "x");
    EXPECT_TRUE(FileUtility::isFileExist(folder / "a.png"));
    EXPECT_FALSE(FileUtility::isFileExist(folder / "b.png"));
    EXPECT_FALSE(FileUtility::isFileExist(""));
}

TEST(FileUtilityFiles, IsDirAndIsFileDoNotFollowLinks) {
    kit::TempFolder folder;
    folder.put("dir/file.png", "x");
    fs::create_directory_symlink(folder / "dir", folder / "dirlink");
    fs::create_symlink(folder / "dir/file.png", folder / "filelink");
    // A link answers false to both questions, whatever it points to, just like a missing path.
    // Code that walks a tree with these two calls therefore passes over links.
    struct Case {
        std::string path;
        bool dir;
        bool file;
    };
    const Case cases[] = {
        {folder / "dir", true, false},      {folder / "dir/file.png", false, true},
        {folder / "dirlink", false, false}, {folder / "filelink", false, false},
        {folder / "missing", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileUtility::isDir(c.path.c_str()), c.dir);
        EXPECT_EQ(FileUtility::isFile(c.path.c_str()), c.file);
    }
    EXPECT_FALSE(FileUtility::isDir(nullptr));
    EXPECT_FALSE(FileUtility::isFile(nullptr));
}

TEST(FileUtilityPaths, GetFileDirectory) {
    // Only the last slash and what follows it are cut, so "a/b/" gives "a/b". The root keeps its
    // slash, and a path with no slash comes back whole, not empty.
    const std::pair<std::string, std::string> cases[] = {
        {"a/b/c.png", "a/b"}, {"a/b.png", "a"}, {"/c.png", "/"},
        {"c.png", "c.png"},   {"", ""},         {"a/b/", "a/b"},
    };
    for (const auto& [path, directory] : cases)
        EXPECT_EQ(FileUtility::getFileDirectory(path), directory) << path;
}

TEST(FileUtilityPaths, GetFilePathJoinsWithOneSlash) {
    char out[FileUtility::kPathBufferSize];
    // ASSERT, not EXPECT: out is uninitialised, so comparing it after a failed call could read
    // past the array.
    ASSERT_TRUE(FileUtility::getFilePath("/w/diy", "1.png", out, sizeof out));
    EXPECT_STREQ(out, "/w/diy/1.png");
    ASSERT_TRUE(FileUtility::getFilePath("/w/diy/", "1.png", out, sizeof out));
    EXPECT_STREQ(out, "/w/diy/1.png");
}

TEST(FileUtilityPaths, GetFilePathTooLongLeavesNoStalePath) {
    // Room for 15 characters and the terminating zero, hence the "15 bytes" in the message. The
    // long join below needs 16 + 1 + 8 = 25 characters; the fitting one needs 10 + 1 + 4 = 15.
    char out[16];
    // Fills the buffer first, so that the empty string after the failed call proves it was
    // cleared.
    ASSERT_TRUE(FileUtility::getFilePath("/w", "old.png", out, sizeof out));
    engine::LogCapture capture;
    EXPECT_FALSE(FileUtility::getFilePath("/w/a/long/folder", "name.png", out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(capture.contains("longer than 15 bytes"));
    // Exactly filling the buffer still fits.
    EXPECT_TRUE(FileUtility::getFilePath("/abcdefghi", "klmn", out, sizeof out));
    EXPECT_STREQ(out, "/abcdefghi/klmn");
}

TEST(FileUtilityRemoveDir, EmptiesTheTreeAndKeepsTheFolder) {
    kit::TempFolder folder;
    folder.put("diy/1.png", "a");
    folder.put("diy/2.png", "b");
    folder.put("diy/sub/3.png", "c");
    folder.put("diy/sub/deeper/4.png", "d");
    EXPECT_TRUE(FileUtility::removeDir(folder / "diy"));
    // Everything below the folder goes, nested folders included, but the folder named in the call
    // stays.
    EXPECT_TRUE(fs::is_directory(folder / "diy"));
    EXPECT_TRUE(entries(folder / "diy").empty());
}

TEST(FileUtilityRemoveDir, NeverFollowsALinkOutOfTheTree) {
    kit::TempFolder folder;
    folder.put("outside/precious.png", "keep");
    folder.put("diy/1.png", "a");
    // Two ways out of the tree are covered: a link met during the walk, and a link given as the
    // starting path itself.
    fs::create_directory_symlink(folder / "outside", folder / "diy/link");
    fs::create_directory_symlink(folder / "outside", folder / "toplink");
    EXPECT_TRUE(FileUtility::removeDir(folder / "diy"));
    EXPECT_EQ(folder.read("outside/precious.png"), "keep");
    // The link itself is left behind, and the call still counts as a success because the top
    // folder is never due for removal.
    EXPECT_EQ(entries(folder / "diy"), std::vector<std::string>{"link"});
    EXPECT_TRUE(FileUtility::removeDir(folder / "toplink"));
    EXPECT_EQ(folder.read("outside/precious.png"), "keep");
}

TEST(FileUtilityRemoveDir, RemovesAFileAndReportsAMissingPath) {
    kit::TempFolder folder;
    folder.put("one.png", "x");
    // A plain file is deleted itself, unlike a folder, which is only emptied.
    EXPECT_TRUE(FileUtility::removeDir(folder / "one.png"));
    EXPECT_FALSE(fs::exists(folder / "one.png"));
    engine::LogCapture capture;
    EXPECT_FALSE(FileUtility::removeDir(folder / "gone"));
    EXPECT_TRUE(capture.contains("does not exist"));
}

TEST(FileUtilityRemoveDir, ReportsASubfolderItCouldNotRemove) {
    kit::TempFolder folder;
    folder.put("outside/x.png", "x");
    folder.put("diy/1.png", "a");
    folder.put("diy/sub/2.png", "b");
    // The link is left in place, so its folder cannot be removed.
    fs::create_directory_symlink(folder / "outside", folder / "diy/sub/link");
    engine::LogCapture capture;
    // The leftover link keeps "sub" from being empty, so removing it fails and the whole call
    // reports false. Both pictures are gone all the same: one failure does not stop the rest of
    // the work.
    EXPECT_FALSE(FileUtility::removeDir(folder / "diy"));
    EXPECT_TRUE(capture.contains("cannot remove"));
    EXPECT_EQ(entries(folder / "diy"), std::vector<std::string>{"sub"});
    EXPECT_EQ(entries(folder / "diy/sub"), std::vector<std::string>{"link"});
}
} // namespace
