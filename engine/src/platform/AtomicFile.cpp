/*
 * Writes a whole file by way of a temp file that is renamed over the target only after writing,
 * syncing and closing have all succeeded. When a step fails, the temp file is removed, the target
 * keeps its old contents and the first error is logged.
 */
#include "AtomicFile.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
std::atomic<unsigned> gTempCounter{0};

// Hidden, unique per process and call; created with O_EXCL so that nothing else's file is reused.
int openTemp(const std::string& fullPath, std::string& tempPath) {
    size_t slash = fullPath.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // For "save/a.dat" this gives a name like "save/.a.dat.tmp.123.0". Staying in the same
        // folder keeps the rename within one file system, which it needs.
        tempPath = folder + "." + base + ".tmp." + std::to_string(getpid()) + "." +
                   std::to_string(gTempCounter.fetch_add(1));
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; for other errors errno is left for the
        // caller to report.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// write may accept only part of the data, so the loop goes on from where it stopped. A size of 0
// writes nothing and succeeds.
bool writeAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
} // namespace

bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size) {
    if (fullPath.empty() || fullPath.back() == '/') {
        log("FileUtils: cannot write \"%s\": not a file path", fullPath.c_str());
        return false;
    }
    std::string tempPath;
    int fd = openTemp(fullPath, tempPath);
    if (fd < 0) {
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), strerror(errno));
        return false;
    }
    // fsync before the rename: otherwise a power cut can leave the new name pointing at empty data.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved because close and unlink may overwrite errno before the message is logged.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(tempPath.c_str(), fullPath.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), strerror(savedErrno));
    }
    return ok;
}

} // namespace engine
