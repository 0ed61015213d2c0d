#include "bridge/ZPXInternalLibManager.h"

#include "bridge/JNILog.h"
#include "bridge/MoreGamesJNI.h"
#include "bridge/NewBlastJNI.h"
#include "bridge/SystemFunctionJNI.h"
#include "engine/platform/Clock.h"
#include "engine/render/Image.h"
#include "util/FileUtility.h"

#include <cstdio>
#include <ctime>
#include <string>

// Only an absolute path below the root is somewhere to save to: an empty one would put the album at the root,
// a relative one wherever the process happens to run.
bool ZPXInternalLibManager::isUsableStoragePath(const std::string& path) {
    return !path.empty() && path[0] == '/' && path.find_first_not_of('/') != std::string::npos;
}

ZPXInternalLibManager* ZPXInternalLibManager::getInstance() {
    static ZPXInternalLibManager* instance = new ZPXInternalLibManager();
    return instance;
}

void ZPXInternalLibManager::popAlertDialog(const std::string& message) {
    SystemFunctionJNI::getInstance()->popAlertDialog(message);
}

bool ZPXInternalLibManager::checkNetworkAvailable() {
    return SystemFunctionJNI::getInstance()->checkNetworkAvailable();
}

bool ZPXInternalLibManager::isTablet() {
    return SystemFunctionJNI::getInstance()->isTabletAvailable();
}

void ZPXInternalLibManager::saveToAlbum(engine::Image* image, const std::function<void(bool)>& completion,
                                        const std::string& folder) {
    const auto report = [&completion](bool saved) {
        if (completion)
            completion(saved);
        else
            JNI_LOG("ZPXInternalLibManager::saveToAlbum: no completion callback");
    };
    // Asked once: two answers could differ if the storage went away in between.
    const std::string storage = getSDCardPath();
    if (!image || !isUsableStoragePath(storage)) {
        JNI_LOG("ZPXInternalLibManager::saveToAlbum: %s; nothing saved",
                image ? ("no usable storage path \"" + storage + "\"").c_str() : "no image");
        report(false);
        return;
    }
    const std::string directory = storage + "/" + folder;
    createDirectory(directory);

    const std::tm now = engine::Clock::getInstance()->localTime();
    std::printf("%d-%02d-%02d %02d:%02d:%02d\n", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour,
                now.tm_min, now.tm_sec);
    char name[100];
    std::snprintf(name, sizeof(name), "%d-%02d-%02d %02d:%02d:%02d", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    // A second photo within the same second gets " (2)", " (3)", ... rather than overwriting the first.
    std::string path = directory + "/" + name + ".jpg";
    for (int copy = 2; FileUtility::isFile(path.c_str()); ++copy)
        path = directory + "/" + name + " (" + std::to_string(copy) + ").jpg";
    const bool saved = image->saveToFile(path, true);
    report(saved);
    // Only a file that is there is worth indexing.
    if (saved)
        refreshDCIM(path);
}

void ZPXInternalLibManager::rateUs() {
    SystemFunctionJNI::getInstance()->rateUs();
}

void ZPXInternalLibManager::sendEmail(const char* subject, const char* body) {
    SystemFunctionJNI::getInstance()->sendEmail(subject ? subject : "", body ? body : "");
}

void ZPXInternalLibManager::sendEmailAndFilePic(const char* subject, const char* body, const char* filePath) {
    SystemFunctionJNI::getInstance()->sendEmailAndFilePic(subject ? subject : "", body ? body : "",
                                                          filePath ? filePath : "");
}

void ZPXInternalLibManager::endSession() {
    SystemFunctionJNI::getInstance()->endSession();
}

bool ZPXInternalLibManager::hasRated() {
    return SystemFunctionJNI::getInstance()->hasRated();
}

void ZPXInternalLibManager::makeToast(const std::string& message) {
    SystemFunctionJNI::getInstance()->makeToast(message);
}

std::string ZPXInternalLibManager::getSDCardPath() {
    return SystemFunctionJNI::getInstance()->getSdCardPath();
}

float ZPXInternalLibManager::densityScale() {
    return SystemFunctionJNI::getInstance()->densityScale();
}

void ZPXInternalLibManager::refreshDCIM(const std::string& filePath) {
    SystemFunctionJNI::getInstance()->refreshDCIM(filePath);
}

int ZPXInternalLibManager::listAssetFiles(const std::string& folder) {
    return SystemFunctionJNI::getInstance()->listAssetFiles(folder);
}

void ZPXInternalLibManager::showMoreGames() {
    MoreGamesJNI::getInstance()->show(1, nullptr);
}

void ZPXInternalLibManager::doNewsBlast() {
    NewBlastJNI::getInstance()->doNewsBlast();
}

bool ZPXInternalLibManager::createDirectory(const std::string& path) {
    // The same rule as the game's other folders: the process's file-creation mask is left alone, since JVM
    // threads may be creating files meanwhile.
    return FileUtility::createDirectory(path.c_str());
}
