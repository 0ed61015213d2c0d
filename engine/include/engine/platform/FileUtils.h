// Files and search paths. A relative name resolves as root + name, then root + path + name for each search
// path in the order they were added; the first regular file that exists wins. An absolute name is used as is.
// Safe to call from any thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Back to the initial state: root = the working directory, no search paths, the default writable path.
    void reset();

    // The folder the packaged assets live in; always ends with "/".
    void setResourceRoot(const std::string& path);
    std::string getResourceRoot();

    // Relative paths are taken under the root, absolute ones as they are; both are kept ending with "/".
    void addSearchPath(const std::string& path);
    std::vector<std::string> getSearchPaths();
    void setSearchPaths(const std::vector<std::string>& paths);

    // The path of the file the name resolves to; empty, with a logged message, when there is none.
    std::string fullPathForFilename(const std::string& name);
    bool isFileExist(const std::string& name);
    // Whole contents of the file the name resolves to; empty, with a logged message, on failure.
    std::string getStringFromFile(const std::string& name);
    std::vector<unsigned char> getDataFromFile(const std::string& name);

    // Atomic: written to a temp file in the same folder, then renamed over fullPath. False (logged) on
    // failure, in which case any earlier file at fullPath is untouched.
    bool writeStringToFile(const std::string& content, const std::string& fullPath);
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath);

    // The app's own folder for saved data; ends with "/". Unless one is set, the data folder of the
    // application's name, $XDG_DATA_HOME/<name>/ (or ~/.local/share/<name>/), created when something is
    // first saved there; the working directory while nothing names the application.
    std::string getWritablePath();
    // Creates the folder if needed; when that fails the old writable path stays. A path set here wins over
    // the application's name until reset.
    void setWritablePath(const std::string& path);
    // The application (or the harness) names itself; the engine has no name of its own. A name must be one
    // folder name; anything else is logged and ignored.
    void setApplicationName(const std::string& name);

    // mkdir -p; a folder that already exists counts as success.
    bool createDirectory(const std::string& path);
    bool removeFile(const std::string& path);

private:
    FileUtils();
    std::string resolve(const std::string& name);

    std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    std::string _applicationName;
    bool _writablePathSet = false;
};

} // namespace engine
