// Without a Java VM (no host object was ever handed over) every service call is skipped: it answers its
// default, logs the line of its binding (the ad and analytics bindings stay silent) and nothing crashes.
#include "AnswerText.h"

#include "bridge/AdsManager.h"
#include "bridge/Analytics.h"
#include "bridge/BannerAds.h"
#include "bridge/CrosspromoAds.h"
#include "bridge/InterstitialAds.h"
#include "bridge/JNIHelper.h"
#include "bridge/MoreGamesJNI.h"
#include "bridge/RectAds.h"
#include "bridge/RuntimePermissionManager.h"
#include "bridge/ZPXInternalLibManager.h"
#include "bridge/ZPXMoreGameManager.h"
#include "bridge/ZPXNativeAds.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "util/FileUtility.h"

#include "engine/tests/kit/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
// The lines logged under the bridge's tag, each at error priority.
std::vector<std::string> bridgeLines(const engine::LogCapture& capture) {
    // Lines under other tags are skipped, so what the engine logs for itself cannot upset the
    // comparison. The result keeps the order of logging.
    std::vector<std::string> lines;
    for (const engine::LogLine& line : capture.lines()) {
        if (line.tag != "from jni")
            continue;
        EXPECT_EQ(line.priority, engine::LogPriority::Error) << line.text;
        lines.push_back(line.text);
    }
    return lines;
}

// A row holds one call with its result already turned into text, so that calls returning nothing,
// a bool, a number, a string or a list of paths fit the same table and the same comparison.
struct Case {
    const char* name;
    std::function<std::string()> call;
    std::string answer;
    // The one line logged; empty for silence.
    std::string line;
};

TEST(BridgeWithoutHost, EveryCallAnswersItsDefault) {
    // The table only means something while the process has no Java environment: with one, the
    // calls could reach real host objects. A fatal check stops the test here instead of letting
    // row after row fail.
    ASSERT_EQ(JNIHelper::getInstance()->getJNIEnv(), nullptr);
    ZPXInternalLibManager* system = ZPXInternalLibManager::getInstance();
    ZPXMoreGameManager* moreGames = ZPXMoreGameManager::getInstance();
    const std::map<std::string, std::string> values = {{"k", "v"}};
    // Calls without a result use the comma operator: the call runs, then an empty string is
    // returned as the answer. Float results go through std::to_string, which writes six decimals,
    // hence "0.000000" for a zero width or density. The logged names belong to the bindings and
    // need not match the method called: isTablet() logs isTabletAvailable(), and sendEmail() logs
    // under SystemFunctionManager. Reword a binding's message and its row has to change too.
    const std::vector<Case> cases = {
        {"banner preload", [] { return BannerAds::getInstance()->preload(), std::string(); }, "", ""},
        {"banner isAutoShow", [] { return text(BannerAds::getInstance()->isAutoShow()); }, "false", ""},
        {"banner width", [] { return std::to_string(BannerAds::getInstance()->getBannerWidth()); },
         "0.000000", ""},
        {"rect setVisible", [] { return RectAds::getInstance()->setVisible(true), std::string(); }, "", ""},
        {"interstitial show", [] { return text(InterstitialAds::getInstance()->show()); }, "false", ""},
        {"cross-promotion isPreloaded", [] { return text(CrosspromoAds::getInstance()->isPreloaded()); },
         "false", ""},
        {"native banner setLayout", [] { return ZPXNativeAds::getInstance()->setLayout(3), std::string(); },
         "", ""},
        // The banner answers true even without a host; the full-screen kinds answer the host's false.
        {"manager shows the banner", [] { return text(AdsManager::getInstance()->showAds(kTypeBannerAds)); },
         "true", ""},
        {"manager shows the rectangle", [] { return text(AdsManager::getInstance()->showAds(kTypeRectAds)); },
         "true", ""},
        {"manager shows a cross-promotion ad",
         [] { return text(AdsManager::getInstance()->showAds(kTypeCrosspromoAds)); }, "false", ""},
        {"manager shows an unknown kind",
         [] { return text(AdsManager::getInstance()->showAds(static_cast<ADS_TYPE>(0x123))); }, "false", ""},
        {"screen report",
         [] { return Analytics::getInstance()->sendScreenEvent("kelda2.0_cover"), std::string(); }, "", ""},
        {"map event", [&] { return Analytics::getInstance()->sendEvent("e", values), std::string(); }, "",
         ""},
        {"analytics debug mode", [] { return text(Analytics::getInstance()->getDebugMode()); }, "false", ""},
        {"alert", [&] { return system->popAlertDialog("Save Failed!"), std::string(); }, "",
         "SystemFunctionJNI::popAlertDialog() failed!"},
        {"toast", [&] { return system->makeToast("hi"), std::string(); }, "",
         "SystemFunctionJNI::makeToast() failed!"},
        {"network", [&] { return text(system->checkNetworkAvailable()); }, "true",
         "SystemFunctionJNI::checkNetworkAvailable() failed!"},
        {"tablet", [&] { return text(system->isTablet()); }, "true",
         "SystemFunctionJNI::isTabletAvailable() failed!"},
        {"rated", [&] { return text(system->hasRated()); }, "true", "SystemFunctionJNI::hasRated() failed!"},
        {"storage path", [&] { return system->getSDCardPath(); }, "",
         "SystemFunctionJNI::getSdCardPath() failed!"},
        {"density", [&] { return std::to_string(system->densityScale()); }, "0.000000",
         "SystemFunctionJNI::densityScale() failed!"},
        {"media index", [&] { return system->refreshDCIM("/a.jpg"), std::string(); }, "",
         "SystemFunctionJNI::refreshDCIM() failed!"},
        {"asset count", [&] { return std::to_string(system->listAssetFiles("content")); }, "0",
         "SystemFunctionJNI::listAssetFiles() failed!"},
        {"rate us", [&] { return system->rateUs(), std::string(); }, "",
         "SystemFunctionJNI::rateUs() failed!"},
        {"mail", [&] { return system->sendEmail("s", "b"), std::string(); }, "",
         "SystemFunctionManager::sendEmail() failed!"},
        {"mail with picture", [&] { return system->sendEmailAndFilePic("s", "b", "/p.jpg"), std::string(); },
         "", "SystemFunctionManager::sendEmailAndFilePic() failed!"},
        {"session end", [&] { return system->endSession(), std::string(); }, "",
         "SystemFunctionJNI::endSession() failed!"},
        {"news blast", [&] { return system->doNewsBlast(), std::string(); }, "",
         "NewBlastJNI::doNewsBlast() failed!"},
        {"more-games list", [&] { return system->showMoreGames(), std::string(); }, "",
         "MoreGamesJNI::show() failed!"},
        {"more-games download", [&] { return moreGames->refresh(), std::string(); }, "",
         "MoreGamesJNI::init failed!"},
        {"more-games icon refresh", [] { return MoreGamesJNI::getInstance()->refresh(), std::string(); }, "",
         "MoreGamesJNI::refresh() failed!"},
        {"icons", [&] { return text(moreGames->getIconsPath()); }, "[]",
         "MoreGamesJNI::getIconsPath() failed!"},
        {"first icon", [&] { return moreGames->getFirstAppIconPath(); }, "",
         "get getFirstAppIconPath Failed!"},
        {"button image", [&] { return moreGames->getButtonImagePath(); }, "",
         "get Method getButtonImagePath Failed!"},
        {"small button image", [&] { return moreGames->getSmallButtonImagePath(); }, "",
         "get Method getSmallButtonImagePath Failed!"},
        {"default icon", [&] { return moreGames->getDefaultAppIconPath(); }, "",
         "get Method getDefaultAppIconPath Failed!"},
        {"permission request",
         [] {
             return RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000),
                    std::string();
         },
         "", "RuntimePermissionJNI::requestRuntimePermissions() failed!"},
        {"file utility storage path", [] { return FileUtility::getStoragePath(); }, "",
         "SystemFunctionJNI::getSdCardPath() failed!"},
        {"file utility asset count",
         [] { return std::to_string(FileUtility::getImgFileCount("content/icon")); }, "0",
         "SystemFunctionJNI::listAssetFiles() failed!"},
    };
    for (const Case& c : cases) {
        // A new capture for each row starts empty and ends with the row, so one call's line can't
        // be counted for the next.
        engine::LogCapture capture;
        // The call has to come before the lines are read, since it is what fills the capture. A
        // mismatch does not end the loop, so one run shows every row that differs.
        EXPECT_EQ(c.call(), c.answer) << c.name;
        const std::vector<std::string> expected =
            c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line};
        // Whole lists are compared: a silent call that logs anything under the tag fails, and so
        // does a call that logs its line twice.
        EXPECT_EQ(bridgeLines(capture), expected) << c.name;
    }
}

TEST(BridgeWithoutHost, AlbumSaveFailsWithoutWritingAnything) {
    auto* image = new engine::Image();
    // A 4 x 4 picture with four bytes for each pixel, 64 in all; the last argument below is the
    // bits of one channel.
    std::vector<unsigned char> pixels(4 * 4 * 4, 200);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4, 8));
    std::vector<bool> answers;
    // The answer is expected before saveToAlbum() returns, as no frame is run in between, and
    // exactly once; a list instead of a single flag makes a second answer visible.
    ZPXInternalLibManager::getInstance()->saveToAlbum(
        image, [&](bool saved) { answers.push_back(saved); }, "BridgeNoHostAlbum");
    EXPECT_EQ(answers, std::vector<bool>{false});
    // An empty storage path must not put the album at the root of the file system.
    EXPECT_FALSE(std::filesystem::exists("/BridgeNoHostAlbum"));
    // The reference that came with new is the test's own, so it is given up here, once the save
    // has answered.
    image->release();
}

TEST(BridgeWithoutHost, CreateDirectoryAcceptsAnExistingFolderAndKeepsTheMask) {
    kit::TempFolder folder;
    folder.put("album/kept.jpg", "photo");
    // umask() can only be read by setting it, so 022 goes in for a moment and the value it hands
    // back is restored at once. The mask belongs to the whole process, so a change left behind
    // would affect files created by later tests.
    const mode_t before = umask(022);
    umask(before);
    EXPECT_TRUE(ZPXInternalLibManager::getInstance()->createDirectory(folder / "album"));
    // Accepting the folder must not mean making it anew: the file inside has to keep its content.
    EXPECT_EQ(folder.read("album/kept.jpg"), "photo");
    EXPECT_TRUE(ZPXInternalLibManager::getInstance()->createDirectory(folder / "new"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "new"));
    // The path exists but is a regular file, so mere existence is not enough for a true answer.
    EXPECT_FALSE(ZPXInternalLibManager::getInstance()->createDirectory(folder / "album/kept.jpg"));
    // Returns the mask createDirectory() left and puts the original back in the same step, so a
    // failure of the check below does not spread.
    const mode_t after = umask(before);
    EXPECT_EQ(after, before);
}
} // namespace
