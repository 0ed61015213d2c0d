/*
 * Finds, reads, writes and removes files for the engine, and keeps the folder settings this needs.
 * Reads take a name, which resolve turns into a full path by way of the resource root and the
 * search paths; writing, creating directories and removing use the path exactly as given. The
 * mutex covers the settings alone: resolve copies them under it and looks at the disk after
 * letting go. Non-empty folder settings are stored with a trailing '/', so that a file name can be
 * appended directly.
 */
#include "engine/platform/FileUtils.h"

#include "AtomicFile.h"
#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
// An empty path stays empty rather than turning into "/", so an empty search path joined to the
// root still means the root itself.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string workingDirectory() {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer))
        return withSlash(buffer);
    return "./";
}

// The user's data folder of the named application; the working directory without a name.
std::string dataFolderOf(const std::string& applicationName) {
    if (applicationName.empty())
        return workingDirectory();
    // A relative or empty value is passed over, and the choice falls to HOME and then to /tmp.
    // With XDG_DATA_HOME unset, HOME "/home/u" and the name "game", the result is
    // "/home/u/.local/share/game/".
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/')
        return withSlash(data) + applicationName + "/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return withSlash(home) + ".local/share/" + applicationName + "/";
    return "/tmp/" + applicationName + "/";
}

// One read into a buffer of the file's size; a file that grows meanwhile, or gives no size (the kernel's own
// files), is read on with the buffer doubled.
template <typename Bytes> bool readWhole(const std::string& path, Bytes& out) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat info;
    const bool sized = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    // One byte more than the size, so that the read that finds the end needs no larger buffer.
    out.resize(sized ? static_cast<size_t>(info.st_size) + 1 : 65536);
    size_t used = 0;
    bool ok = true;
    for (;;) {
        // A read asked for zero bytes returns 0, which would look like the end of the file, so a
        // full buffer has to grow first. A 10-byte file gets 11 bytes: the first read fills 10,
        // the second asks for 1 and gets 0.
        if (used == out.size())
            out.resize(out.size() * 2);
        const ssize_t n = ::read(file, &out[used], out.size() - used);
        if (n > 0) {
            used += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Zero is the end of the file; a negative count here is a real error, and the bytes
            // read so far stay in out for the caller to discard.
            ok = n == 0;
            break;
        }
    }
    ::close(file);
    out.resize(used);
    return ok;
}
} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = workingDirectory();
    _searchPaths.clear();
    _applicationName.clear();
    // The name has just been cleared, so this is the working directory until setApplicationName or
    // setWritablePath changes it.
    _writablePath = dataFolderOf(_applicationName);
    _writablePathSet = false;
}

void FileUtils::setResourceRoot(const std::string& path) {
    if (path.empty()) {
        log("FileUtils: empty resource root ignored");
        return;
    }
    // Taken as absolute: a full path handed back must resolve to itself when it is read.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = withSlash(error ? path : absolute.string());
}

std::string FileUtils::getResourceRoot() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.push_back(withSlash(path));
}

std::vector<std::string> FileUtils::getSearchPaths() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const std::string& path : paths)
        _searchPaths.push_back(withSlash(path));
}

// Returns the full path of the first regular file that matches, or an empty string. An absolute
// name is tested alone; any other is tried under the root, then in each search path in the order
// added. With root "/app/" and search path "img/", "a.png" is tried as "/app/a.png", then as
// "/app/img/a.png".
std::string FileUtils::resolve(const std::string& name) {
    if (name.empty())
        return {};
    if (isAbsolute(name))
        return isRegularFile(name) ? name : std::string();
    std::string root;
    std::vector<std::string> searchPaths;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        root = _resourceRoot;
        searchPaths = _searchPaths;
    }
    if (isRegularFile(root + name))
        return root + name;
    for (const std::string& searchPath : searchPaths) {
        std::string candidate = (isAbsolute(searchPath) ? searchPath : root + searchPath) + name;
        if (isRegularFile(candidate))
            return candidate;
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty())
        log("FileUtils: file not found: \"%s\"", name.c_str());
    return path;
}

bool FileUtils::isFileExist(const std::string& name) {
    return !resolve(name).empty();
}

// An empty result means either an unreadable file or one without content; only the log tells them
// apart.
std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string path = resolve(name);
    std::string content;
    if (path.empty() || !readWhole(path, content)) {
        log("FileUtils: cannot read file \"%s\"", name.c_str());
        return {};
    }
    return content;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) {
    std::string path = resolve(name);
    std::vector<unsigned char> data;
    if (path.empty() || !readWhole(path, data)) {
        log("FileUtils: cannot read file \"%s\"", name.c_str());
        return {};
    }
    return data;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& fullPath) {
    return writeFileAtomically(fullPath, content.data(), content.size());
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) {
    return writeFileAtomically(fullPath, data.data(), data.size());
}

std::string FileUtils::getWritablePath() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) {
        log("FileUtils: empty writable path ignored");
        return;
    }
    if (!createDirectory(path)) {
        log("FileUtils: writable path \"%s\" unusable; keeping the old one", path.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(path);
    _writablePathSet = true;
}

void FileUtils::setApplicationName(const std::string& name) {
    // The name becomes one component of the path in dataFolderOf, so a slash or a dot name would
    // lead to another folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        log("FileUtils: application name \"%s\" is not a folder name; ignored", name.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _applicationName = name;
    // A path chosen through setWritablePath outlasts later name changes, until reset.
    if (!_writablePathSet)
        _writablePath = dataFolderOf(_applicationName);
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) {
        log("FileUtils: cannot create a directory with an empty path");
        return false;
    }
    // Every prefix ending before a '/', then the whole path.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // For "a//b" the prefixes are "a", "a/" and "a//b"; the one ending in '/' is skipped, as
        // it names a folder already handled. The search starts at 1 so that a leading '/' gives no
        // empty prefix.
        std::string prefix = path.substr(0, end);
        if (!prefix.empty() && prefix.back() != '/' && ::mkdir(prefix.c_str(), 0777) != 0 &&
            errno != EEXIST) {
            log("FileUtils: cannot create directory \"%s\": %s", prefix.c_str(), strerror(errno));
            return false;
        }
        if (end == std::string::npos)
            break;
    }
    struct stat st {};
    // EEXIST was accepted above for files as well as folders, so this final stat decides; a path
    // that is already a directory succeeds.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        log("FileUtils: cannot create directory \"%s\": a file is in the way", path.c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        log("FileUtils: cannot remove \"%s\": %s", path.c_str(), strerror(errno));
        return false;
    }
    return true;
}

} // namespace engine
