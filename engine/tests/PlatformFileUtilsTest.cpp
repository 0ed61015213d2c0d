/*
 * Checks how file names are resolved, and how files and folders are read, written, created and
 * removed. Each test works in its own temporary folder, and the shared FileUtils is reset before
 * and after, because its resource root, search paths and writable path would otherwise carry over.
 * Files are mostly prepared and checked with the standard library, so a fault in FileUtils cannot
 * hide itself. Failures must give an empty or false result and, where a LogCapture is used, a log
 * line about it.
 */
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "kit/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PlatformFileUtils : public testing::Test {
protected:
    void SetUp() override {
        files = FileUtils::getInstance();
        files->reset();
    }
    void TearDown() override { files->reset(); }

    // With a slash at the end, so tests can append relative names directly.
    std::string dir() const { return _dir + "/"; }

    // Makes the parent folders first, since ofstream does not create them. The stream is a
    // temporary, so the file is closed when the statement ends.
    void put(const std::string& relative, const std::string& content) {
        fs::path path = fs::path(_dir) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    std::vector<std::string> entries(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    FileUtils* files = nullptr;

private:
    // Must stay declared before _dir: members are initialised in order of declaration, and _dir
    // asks this one for its path.
    kit::TempFolder folder;
    std::string _dir = folder.path();
};
} // namespace

TEST_F(PlatformFileUtils, RootFirstThenEachSearchPathInOrder) {
    put("res/a.txt", "root");
    put("res/content/a.txt", "content");
    put("res/content/b.txt", "content");
    put("res/studio/b.txt", "studio");
    put("res/studio/c.txt", "studio");
    put("res/sounds/ui/d.mp3", "sounds");
    put("res/content/hair/module_style/e.png", "content");
    // Given without a final slash, which is added; the search path "studio" below gets one in the
    // same way.
    files->setResourceRoot(dir() + "res");
    // No file lies under "animation/", yet it stays in the list and does not stop the search from
    // reaching "sounds/".
    for (const char* path : {"content/", "studio", "animation/", "sounds/"})
        files->addSearchPath(path);
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{"content/", "studio/", "animation/", "sounds/"}));

    const std::string root = dir() + "res/";
    EXPECT_EQ(files->getResourceRoot(), root);
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"a.txt", root + "a.txt"},               // the root beats every search path
        {"b.txt", root + "content/b.txt"},       // the first search path beats the second
        {"c.txt", root + "studio/c.txt"},        // later search paths are still tried
        {"studio/c.txt", root + "studio/c.txt"}, // a full relative path resolves from the root
        {"ui/d.mp3", root + "sounds/ui/d.mp3"},  // a search path with a sub-folder in the name
        {"hair/module_style/e.png", root + "content/hair/module_style/e.png"},
        {"content", ""}, // folders are not files
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected);
        // Both calls must agree: a name exists exactly when it resolves to a path.
        EXPECT_EQ(files->isFileExist(c.name), !c.expected.empty());
    }
    EXPECT_EQ(files->getStringFromFile("b.txt"), "content");

    // Reordering the search paths changes the winner.
    files->setSearchPaths({"studio/", "content/"});
    EXPECT_EQ(files->fullPathForFilename("b.txt"), root + "studio/b.txt");
}

TEST_F(PlatformFileUtils, AbsoluteNamesAndSearchPathsAreUsedAsTheyAre) {
    put("elsewhere/x.txt", "x");
    // Only there to make the res folder exist.
    put("res/placeholder", "");
    files->setResourceRoot(dir() + "res/");
    EXPECT_EQ(files->fullPathForFilename(dir() + "elsewhere/x.txt"), dir() + "elsewhere/x.txt");
    // The file lies outside the root, so it is found only once its folder is added as an absolute
    // search path.
    EXPECT_EQ(files->fullPathForFilename("x.txt"), "");
    files->addSearchPath(dir() + "elsewhere");
    EXPECT_EQ(files->fullPathForFilename("x.txt"), dir() + "elsewhere/x.txt");
    // An absolute name that is missing is not looked for under the search paths.
    EXPECT_EQ(files->fullPathForFilename("/x.txt"), "");
}

TEST_F(PlatformFileUtils, ARelativeRootGivesFullPathsThatReadBack) {
    put("res/content/a.txt", "a");
    // The working folder belongs to the whole process, so it is changed only for the lookup and
    // put back before the checks.
    const fs::path previous = fs::current_path();
    fs::current_path(dir());
    files->setResourceRoot("res");
    const std::string full = files->fullPathForFilename("content/a.txt");
    fs::current_path(previous);
    // The path was resolved while the working folder was different, so it must be absolute to read
    // back now.
    EXPECT_EQ(full, dir() + "res/content/a.txt");
    EXPECT_EQ(files->getStringFromFile(full), "a");
}

TEST_F(PlatformFileUtils, MissingFilesGiveEmptyResultsAndNameTheFile) {
    files->setResourceRoot(dir());
    LogCapture capture;
    EXPECT_EQ(files->fullPathForFilename("nowhere/missing.png"), "");
    // Exactly one line: the failure is neither silent nor reported twice. The capture is cleared
    // between calls so each count stands alone.
    EXPECT_EQ(capture.count("nowhere/missing.png"), 1u);
    capture.clear();
    EXPECT_EQ(files->getStringFromFile("missing.csv"), "");
    EXPECT_EQ(capture.count("missing.csv"), 1u);
    capture.clear();
    EXPECT_TRUE(files->getDataFromFile("missing.bin").empty());
    EXPECT_EQ(capture.count("missing.bin"), 1u);
    capture.clear();
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_FALSE(files->isFileExist(""));
}

TEST_F(PlatformFileUtils, ReadsBinaryDataWhole) {
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end: 8 + 4 + 4 = 16.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    bytes += std::string(200000, '\xff'); // bigger than one read chunk
    put("res/content/img.png", bytes);
    files->setResourceRoot(dir() + "res");
    files->addSearchPath("content/");
    std::vector<unsigned char> data = files->getDataFromFile("img.png");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files->getStringFromFile("img.png"), bytes);
}

// A file that gives no size (the kernel's own files say 0) still reads whole; a folder is not a file.
TEST_F(PlatformFileUtils, AFileWithoutASizeReadsWholeAndAFolderReadsAsMissing) {
    const std::string own = "/proc/self/cmdline";
    // Confirms that the file really reports no size, otherwise the test would prove nothing.
    ASSERT_EQ(fs::file_size(own), 0u);
    const std::string read = files->getStringFromFile(own);
    EXPECT_FALSE(read.empty());
    EXPECT_EQ(read, slurp(own));

    put("folder/inside.txt", "x");
    LogCapture capture;
    EXPECT_TRUE(files->getDataFromFile(dir() + "folder").empty());
    EXPECT_EQ(capture.count("cannot read"), 1u);
}

TEST_F(PlatformFileUtils, AtomicWriteReplacesTheFileAndLeavesNoTempFile) {
    const std::string path = dir() + "save.txt";
    EXPECT_TRUE(files->writeStringToFile("first", path));
    // Writing over an existing file must replace all of it, and the zero byte in the middle must
    // not cut the data short.
    EXPECT_TRUE(files->writeDataToFile({'s', 'e', 'c', 0, 'd'}, path));
    EXPECT_EQ(slurp(path), std::string("sec\0d", 5));
    EXPECT_TRUE(files->writeStringToFile("", path));
    EXPECT_EQ(slurp(path), "");
    // Only the target is left, so none of the three writes leaves a temporary file behind.
    EXPECT_EQ(entries(dir()), std::vector<std::string>{"save.txt"});
}

TEST_F(PlatformFileUtils, FailedWriteIsReportedAndCleansUp) {
    // A folder in the way makes the final rename fail after the temp file was written.
    fs::create_directory(dir() + "taken");
    LogCapture capture;
    EXPECT_FALSE(files->writeStringToFile("data", dir() + "taken"));
    EXPECT_TRUE(capture.contains("taken"));
    // The folder in the way is untouched and nothing else remains beside it.
    EXPECT_EQ(entries(dir()), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(dir() + "taken"));

    // Writing does not create missing parent folders; that is left to createDirectory().
    EXPECT_FALSE(files->writeStringToFile("data", dir() + "no/such/folder/file.txt"));
    // A path that ends in a slash names a folder, so there is no file to write.
    EXPECT_FALSE(files->writeStringToFile("data", dir()));
}

TEST_F(PlatformFileUtils, CreateDirectoryIsRecursiveAndAcceptsExistingFolders) {
    EXPECT_TRUE(files->createDirectory(dir() + "a/b/c"));
    EXPECT_TRUE(fs::is_directory(dir() + "a/b/c"));
    EXPECT_TRUE(files->createDirectory(dir() + "a/b/c"));
    // Doubled and trailing slashes are accepted.
    EXPECT_TRUE(files->createDirectory(dir() + "a//b/d/"));
    EXPECT_TRUE(fs::is_directory(dir() + "a/b/d"));

    // A plain file in the way fails both as the last part of the path and as a parent.
    put("file", "x");
    LogCapture capture;
    EXPECT_FALSE(files->createDirectory(dir() + "file"));
    EXPECT_FALSE(files->createDirectory(dir() + "file/sub"));
    EXPECT_EQ(capture.count("cannot create directory"), 2u);
    EXPECT_FALSE(files->createDirectory(""));
}

TEST_F(PlatformFileUtils, WritablePathIsCreatedAndEndsWithASlash) {
    const std::string original = files->getWritablePath();
    ASSERT_FALSE(original.empty());
    EXPECT_EQ(original.back(), '/');

    files->setWritablePath(dir() + "data/w");
    EXPECT_EQ(files->getWritablePath(), dir() + "data/w/");
    EXPECT_TRUE(fs::is_directory(dir() + "data/w"));

    // An unusable folder keeps the old one.
    put("blocker", "x");
    LogCapture capture;
    // No folder can be made below a plain file, so this path is refused.
    files->setWritablePath(dir() + "blocker/w");
    EXPECT_EQ(files->getWritablePath(), dir() + "data/w/");
    EXPECT_TRUE(capture.contains("blocker/w"));

    files->reset();
    EXPECT_EQ(files->getWritablePath(), original);
}

TEST_F(PlatformFileUtils, TheApplicationNamesTheDataFolderUnlessAWritablePathWasSet) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", (dir() + "data").c_str(), 1);
    // Drops the path found earlier, so the default is worked out again from the new variable.
    files->reset();
    EXPECT_EQ(files->getWritablePath().find("makeover"), std::string::npos)
        << "the engine has no name of its own";

    files->setApplicationName("girls-salon");
    EXPECT_EQ(files->getWritablePath(), dir() + "data/girls-salon/");
    {
        LogCapture capture;
        // Each of these would name no folder, a nested one, or the data folder itself or its
        // parent. All are refused and the earlier name stays.
        for (const char* bad : {"", "a/b", "..", "."})
            files->setApplicationName(bad);
        EXPECT_EQ(capture.count("is not a folder name"), 4u);
    }
    EXPECT_EQ(files->getWritablePath(), dir() + "data/girls-salon/");

    // A path given by the host wins over a name given later.
    files->setWritablePath(dir() + "host");
    files->setApplicationName("other");
    EXPECT_EQ(files->getWritablePath(), dir() + "host/");

    // An unset variable is not the same as an empty one, so it is removed again if it was not
    // there before.
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST_F(PlatformFileUtils, ResetForgetsRootAndSearchPaths) {
    files->setResourceRoot(dir());
    files->addSearchPath("content/");
    files->reset();
    EXPECT_TRUE(files->getSearchPaths().empty());
    // Without a root, names resolve from the current working folder.
    EXPECT_EQ(files->getResourceRoot(), fs::current_path().string() + "/");
}

TEST_F(PlatformFileUtils, RemoveFile) {
    put("gone.png", "x");
    EXPECT_TRUE(files->removeFile(dir() + "gone.png"));
    EXPECT_FALSE(fs::exists(dir() + "gone.png"));
    // Starts after the successful removal, so the line it finds comes from the second call, which
    // has nothing left to remove.
    LogCapture capture;
    EXPECT_FALSE(files->removeFile(dir() + "gone.png"));
    EXPECT_TRUE(capture.contains("gone.png"));
}
