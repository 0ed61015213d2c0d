// The armature data by file: add a file to make its armatures available to Armature::create, remove it
// when it is not needed any more (armatures already made keep working).
//
//   ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/loading/loading.ExportJson");
//   Armature* loading = Armature::create("loading");
//   ArmatureDataManager::getInstance()->removeArmatureFileInfo("animation/loading/loading.ExportJson");
#pragma once

#include "engine/armature/ArmatureData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::armature {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads the file (through the search paths) and makes its armatures available by name; an armature of
    // the same name from an earlier file is replaced. A file already added is left as it is. A missing or
    // damaged file is logged and adds nothing.
    void addArmatureFileInfo(const std::string& path);
    // Forgets the armatures the file added (unless a later file replaced them).
    void removeArmatureFileInfo(const std::string& path);
    // Null when no added file has it.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

private:
    ArmatureDataManager() = default;
    struct Entry {
        std::string file;
        std::shared_ptr<const ArmatureData> data;
    };
    std::map<std::string, Entry> _armatures;                // by armature name
    std::map<std::string, std::vector<std::string>> _files; // file -> the armature names it added
};

} // namespace engine::armature
