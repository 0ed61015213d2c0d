/*
 * Makes, tests, empties and joins file paths through the C library, and asks the host library for
 * the storage path and asset counts. The type checks and removeDir share one lstat helper, so they
 * judge an entry itself and not what a link points to. Removal walks a directory depth first,
 * since a subdirectory can only be removed once it is empty. Failures are returned as values, many
 * with a log line giving the system's reason, and no state is kept between calls.
 */
#include "util/FileUtility.h"

#include "bridge/ZPXInternalLibManager.h"
#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {
bool lstatMode(const char* path, mode_t& mode) {
    struct stat st {};
    if (::lstat(path, &st) != 0)
        return false;
    mode = st.st_mode;
    return true;
}

// std::remove deletes files and empty directories alike, so the walk uses this for both. errno is
// read straight after the failure, before another call can change it.
bool removeEntry(const std::string& path) {
    if (std::remove(path.c_str()) == 0)
        return true;
    engine::log("FileUtility: cannot remove \"%s\": %s", path.c_str(), std::strerror(errno));
    return false;
}

// Empties a directory; keeps going after a failure so that as much as possible is removed.
bool emptyDirectory(const std::string& dir) {
    DIR* handle = ::opendir(dir.c_str());
    if (!handle) {
        engine::log("FileUtility: cannot open directory \"%s\": %s", dir.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = true;
    while (const dirent* entry = ::readdir(handle)) {
        // Following these two entries would send the recursion back into the same directory or up
        // into its parent.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        // back() needs a non-empty string. removeDir refuses an empty path, and each child path
        // built here has at least a name.
        const std::string child = dir + (dir.back() == '/' ? "" : "/") + entry->d_name;
        mode_t mode = 0;
        if (!lstatMode(child.c_str(), mode))
            continue;
        if (S_ISDIR(mode)) {
            // The call stands left of && so that it runs even after an earlier failure. With the
            // operands swapped, the first failure would stop all further removal.
            ok = emptyDirectory(child) && ok;
            ok = removeEntry(child) && ok;
        } else if (S_ISREG(mode)) {
            ok = removeEntry(child) && ok;
        }
    }
    ::closedir(handle);
    return ok;
}
} // namespace

bool FileUtility::createDirectory(const char* path) {
    if (!path || !*path) {
        engine::log("FileUtility::createDirectory: empty path");
        return false;
    }
    // The process mask is left alone: other threads may be creating files meanwhile.
    if (::mkdir(path, 0777) == 0)
        return true;
    // An existing directory counts as success, which makes repeated calls harmless. This check
    // uses stat, so unlike isDir it accepts a link that leads to a directory.
    if (errno == EEXIST) {
        struct stat st {};
        if (::stat(path, &st) == 0 && S_ISDIR(st.st_mode))
            return true;
        engine::log("FileUtility::createDirectory: \"%s\" exists and is not a directory", path);
        return false;
    }
    engine::log("FileUtility::createDirectory: cannot make \"%s\": %s", path, std::strerror(errno));
    return false;
}

// "/a/b.png" has its last slash at 2 and gives "/a". A trailing slash counts as the last one, so
// "a/b/" gives "a/b".
std::string FileUtility::getFileDirectory(const std::string& path) {
    const size_t p = path.rfind('/');
    if (p == std::string::npos)
        return path;
    if (p == 0)
        return "/";
    return path.substr(0, p);
}

// Tests by opening, so a file that exists but may not be read also answers false.
bool FileUtility::isFileExist(const std::string& path) {
    if (path.empty())
        return false;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool FileUtility::createFile(const std::string& path) {
    if (path.empty())
        return false;
    // Append mode creates a missing file without emptying an existing one.
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        engine::log("FileUtility::createFile: cannot create \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::fclose(file);
    return true;
}

std::string FileUtility::getStoragePath() {
    return ZPXInternalLibManager::getInstance()->getSDCardPath();
}

bool FileUtility::removeDir(const std::string& path) {
    mode_t mode = 0;
    if (path.empty() || !lstatMode(path.c_str(), mode)) {
        engine::log("FileUtility::removeDir: \"%s\" does not exist", path.c_str());
        return false;
    }
    if (S_ISREG(mode))
        return removeEntry(path);
    if (S_ISDIR(mode))
        return emptyDirectory(path);
    return true;
}

bool FileUtility::getFilePath(const char* directory, const char* name, char* out, size_t outSize) {
    if (!out || outSize == 0)
        return false;
    // Cleared first, so that the later failure returns leave an empty string and not old contents.
    out[0] = '\0';
    if (!directory || !name)
        return false;
    const size_t dirLength = std::strlen(directory);
    // The length test keeps the index from going below zero. An empty directory counts as having
    // no slash, so the result is "/" plus the name.
    const bool hasSlash = dirLength > 0 && directory[dirLength - 1] == '/';
    const int written = std::snprintf(out, outSize, "%s%s%s", directory, hasSlash ? "" : "/", name);
    // snprintf returns the length without the terminator, so equality already means a cut: "/a"
    // and "b.png" make 8 characters and need a buffer of 9.
    if (written < 0 || static_cast<size_t>(written) >= outSize) {
        engine::log("FileUtility::getFilePath: \"%s\" + \"%s\" is longer than %zu bytes", directory, name,
                    outSize - 1);
        out[0] = '\0';
        return false;
    }
    return true;
}

// A null path answers false, and so does a link to a directory, because the link itself is
// examined.
bool FileUtility::isDir(const char* path) {
    mode_t mode = 0;
    return path && lstatMode(path, mode) && S_ISDIR(mode);
}

bool FileUtility::isFile(const char* path) {
    mode_t mode = 0;
    return path && lstatMode(path, mode) && S_ISREG(mode);
}

int FileUtility::getImgFileCount(const std::string& folder) {
    const int count = ZPXInternalLibManager::getInstance()->listAssetFiles(folder);
    // The count bounds the loops that load the folder's pictures.
    if (count < 0) {
        engine::log("FileUtility::getImgFileCount: the host counted %d files in \"%s\"; taken as 0", count,
                    folder.c_str());
        return 0;
    }
    return count;
}
