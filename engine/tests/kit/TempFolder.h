// A fresh folder under /tmp for one test, removed with everything in it when the test ends.
//
//   kit::TempFolder folder;
//   folder.put("sounds/a.mp3", "bytes");          // parent folders made
//   FileUtils::getInstance()->setResourceRoot(folder.path());
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace kit {

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/tests-XXXXXX";
        if (mkdtemp(pattern))
            _path = pattern;
        else
            ADD_FAILURE() << "mkdtemp failed";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!_path.empty())
            std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // No slash at the end.
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& relative) const { return _path + "/" + relative; }

    // Writes the bytes exactly, making the parent folders.
    void put(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = std::filesystem::path(_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::string read(const std::string& relative) const {
        std::ifstream in(*this / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string _path;
};

} // namespace kit
