// Directory and file helpers over the C library, plus two host services: the external-storage path and the
// number of files in an asset folder. Entries are classified without following symbolic links.
#pragma once

#include <cstddef>
#include <string>

class FileUtility {
public:
    // The size of path buffers handed to getFilePath by the callers that list folders.
    static constexpr size_t kPathBufferSize = 4096;

    // Makes the last component of the path (no parents). True when it was made or a directory is already
    // there.
    static bool createDirectory(const char* path);
    // The part before the last "/"; the path itself when it has none; "/" for a file in the root.
    static std::string getFileDirectory(const std::string& path);
    // True when the file opens for reading.
    static bool isFileExist(const std::string& path);
    // Creates the file when it is missing; an existing file keeps its contents.
    static bool createFile(const std::string& path);
    // The host's external-storage path; empty without a host.
    static std::string getStoragePath();
    // A regular file is removed; a directory is emptied (subdirectories recursively) and itself kept.
    // Links are removed, never followed. False when the path is missing, cannot be opened, or any entry
    // could not be removed.
    static bool removeDir(const std::string& path);
    // out = directory + "/" (unless it ends in one) + name. False, with out set to "", when it does not fit.
    static bool getFilePath(const char* directory, const char* name, char* out, size_t outSize);
    static bool isDir(const char* path);
    static bool isFile(const char* path);
    // The number of files in the asset folder as the host counts them; 0 without a host.
    static int getImgFileCount(const std::string& folder);
};
