/*
 * Passes requests for the more-games list and its picture paths straight to MoreGamesJNI, keeping
 * no copy, so each call gives the host's current answer. The only state here is the download
 * callback and the delegate, which notifyImagesDownloaded informs in that order.
 */
#include "bridge/ZPXMoreGameManager.h"

#include "bridge/JNILog.h"
#include "bridge/MoreGamesJNI.h"
#include "bridge/ZPXMoreGameDelegate.h"

ZPXMoreGameManager* ZPXMoreGameManager::getInstance() {
    static ZPXMoreGameManager* instance = new ZPXMoreGameManager();
    return instance;
}

void ZPXMoreGameManager::refresh() {
    MoreGamesJNI::getInstance()->initMoreGame();
}

void ZPXMoreGameManager::show(MoreGameAnimationType type, const std::map<std::string, std::string>* values) {
    MoreGamesJNI::getInstance()->show(type, values);
}

std::vector<std::string> ZPXMoreGameManager::getIconsPath() {
    return MoreGamesJNI::getInstance()->getIconsPath();
}

std::string ZPXMoreGameManager::getFirstAppIconPath() {
    return MoreGamesJNI::getInstance()->getFirstAppIconPath();
}

std::string ZPXMoreGameManager::getButtonImagePath() {
    return MoreGamesJNI::getInstance()->getButtonImagePath();
}

std::string ZPXMoreGameManager::getSmallButtonImagePath() {
    return MoreGamesJNI::getInstance()->getSmallButtonImagePath();
}

std::string ZPXMoreGameManager::getDefaultAppIconPath() {
    return MoreGamesJNI::getInstance()->getDefaultAppIconPath();
}

void ZPXMoreGameManager::notifyImagesDownloaded() {
    JNI_LOG("----------->MoreGamesJNI::onDownloadImagesFinished()");
    // The copy lets the callback replace or clear downloadImagesFinished while it runs.
    if (auto callback = downloadImagesFinished) {
        JNI_LOG("----------->MoreGamesJNI::downloadImagesFinished is not null");
        callback();
    }
    // Read after the callback, so a button created or destroyed by it is already reflected here.
    if (_delegate) {
        JNI_LOG("----------->MoreGamesJNI:delegate is not null");
        _delegate->downloadImagesFinished();
    }
}
