/*
 * Keeps one process-wide table of armatures by name, filled file by file. Loading a file reads its
 * armatures and records which names it supplied, so that unloading it can drop exactly those. When
 * two files supply the same name, the later one wins and the name moves to its list. Lookups hand
 * out shared pointers, so data a caller still holds outlives the removal of its file.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include "ArmatureReader.h"

#include <algorithm>

namespace engine::armature {

namespace {
ArmatureDataManager* gInstance = nullptr;
} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!gInstance)
        gInstance = new ArmatureDataManager();
    return gInstance;
}

void ArmatureDataManager::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    if (_files.count(path))
        return;
    FileUtils* files = FileUtils::getInstance();
    std::string text = files->isFileExist(path) ? files->getStringFromFile(path) : std::string();
    // A missing file goes in as empty text, which the reader logs and answers with an empty list.
    std::vector<std::shared_ptr<ArmatureData>> armatures = readArmatureDocument(text, path);
    // Nothing is recorded for a failed path, so a later call tries the file again.
    if (armatures.empty())
        return;
    std::vector<std::string>& names = _files[path];
    for (const std::shared_ptr<ArmatureData>& armature : armatures) {
        auto it = _armatures.find(armature->name);
        if (it != _armatures.end()) {
            log("armature \"%s\": replaces the armature \"%s\" of \"%s\"", path.c_str(),
                armature->name.c_str(), it->second.file.c_str());
            // Without this, removing the earlier file later would erase the replacement too.
            std::vector<std::string>& earlier = _files[it->second.file];
            earlier.erase(std::remove(earlier.begin(), earlier.end(), armature->name), earlier.end());
        }
        _armatures[armature->name] = Entry{path, armature};
        names.push_back(armature->name);
    }
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    auto file = _files.find(path);
    if (file == _files.end())
        return;
    for (const std::string& name : file->second)
        _armatures.erase(name);
    _files.erase(file);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second.data;
}

} // namespace engine::armature
