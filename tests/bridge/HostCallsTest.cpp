// Against the JVM: every native operation reaches its Java method with its arguments and brings back the
// host's answer, a host method that throws leaves no exception pending and answers the default, and a
// thousand calls leave no local reference behind on the permanently attached thread.
#include "AnswerText.h"
#include "kit/JavaHost.h"

#include "bridge/AdsManager.h"
#include "bridge/Analytics.h"
#include "bridge/BannerAds.h"
#include "bridge/CrosspromoAds.h"
#include "bridge/InterstitialAds.h"
#include "bridge/MoreGamesJNI.h"
#include "bridge/RectAds.h"
#include "bridge/RuntimePermissionManager.h"
#include "bridge/ZPXInternalLibManager.h"
#include "bridge/ZPXMoreGameManager.h"
#include "bridge/ZPXNativeAds.h"
#include "engine/base/Log.h"
#include "util/FileUtility.h"

#include "engine/tests/kit/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {
// Native operations are run against a real JVM whose host classes write each call into a journal.
// A table row pairs an operation with the journal line it must cause and its answer as text, so
// void, boolean, number, string and list results fit one loop. The second test makes chosen host
// methods throw and expects the native default instead. The third repeats string, map and list
// calls and asks the Java side whether any of their objects are still held. The host must be
// started, and its answers set, before the operations run.
struct Call {
    const char* name;
    std::function<std::string()> call;
    // The journal line of the host method, and what the native side answered.
    std::string reached;
    // Empty for operations without a result. Their lambdas use the comma operator to make the call
    // and then yield an empty string.
    std::string answer;
};

// The null in third place ends the icon list early: of four entries only "/icons/1.png" and
// "/icons/2.png" come back, which both tests using these paths rely on. The null passed for a
// single image covers a path the host does not have, which is answered as an empty string.
void givePaths() {
    JavaHost::setMoreGamesImages("/more/button.png", nullptr, "/icons/1.png",
                                 {"/icons/1.png", "/icons/2.png", nullptr, "/icons/4.png"}, false);
}

TEST(BridgeCalls, EveryNativeOperationReachesItsJavaMethod) {
    JavaHost::env();
    JavaHost::start();
    // Three files in the icon folder are what the asset-count row later reports as "3". The folder
    // object has to live until the table has run, as the host looks into it during that row.
    kit::TempFolder resources;
    resources.put("makeup/eye/icon/1.png", "a");
    resources.put("makeup/eye/icon/2.png", "b");
    resources.put("makeup/eye/icon/3.png", "c");
    // Points the host at the temporary folder, so the asset count does not depend on the game's
    // real resources.
    JavaHost::setProperty("makeover.resources", resources.path().c_str());
    JavaHost::setStoragePath("/data/storage");
    givePaths();
    {
        // Only the cross-promotion gets a loaded ad. Its rows therefore answer true for being
        // preloaded and shown, while the same questions to the interstitial answer false, so both
        // outcomes cross the bridge.
        LocalRef crosspromo(JavaHost::env(), JavaHost::ad("crosspromo"));
        JavaHost::call(crosspromo.get(), "setLoaded", "(Z)V", JNI_TRUE);
    }
    BannerAds* banner = BannerAds::getInstance();
    RectAds* rect = RectAds::getInstance();
    ZPXNativeAds* nativeAds = ZPXNativeAds::getInstance();
    InterstitialAds* interstitial = InterstitialAds::getInstance();
    CrosspromoAds* crosspromo = CrosspromoAds::getInstance();
    Analytics* analytics = Analytics::getInstance();
    ZPXInternalLibManager* system = ZPXInternalLibManager::getInstance();
    ZPXMoreGameManager* moreGames = ZPXMoreGameManager::getInstance();
    // Written with "b" first on purpose of the check: a std::map is ordered by key, and the
    // journal lines expect "a" before "b".
    const std::map<std::string, std::string> values = {{"b", "2"}, {"a", "1"}};

    // The order of rows matters where one sets what a later one reads: the banner's auto-show is
    // set to true before it is asked for, the rectangle's to false, and the analytics debug mode
    // to true. Rows that go through AdsManager also check that a kind is routed to its own
    // service. Numbers are compared as std::to_string writes them, with six decimals, so a width
    // of 320 reads "320.000000".
    const std::vector<Call> calls = {
        {"banner preload", [&] { return banner->preload(), std::string(); }, "BannerAdsJni.preload()", ""},
        {"banner auto-show", [&] { return banner->setAutoShow(true), std::string(); },
         "BannerAdsJni.setAutoShow(true)", ""},
        {"banner show", [&] { return banner->show(), std::string(); }, "BannerAdsJni.show()", ""},
        {"banner is auto-show", [&] { return text(banner->isAutoShow()); }, "BannerAdsJni.isAutoShow()",
         "true"},
        {"banner visible", [&] { return banner->setVisible(false), std::string(); },
         "BannerAdsJni.setVisible(false)", ""},
        {"banner remove", [&] { return banner->remove(), std::string(); }, "BannerAdsJni.remove()", ""},
        {"banner debug", [&] { return banner->setDebugMode(true), std::string(); },
         "BannerAdsJni.setDebugMode(true)", ""},
        {"banner layout", [] { return AdsManager::getInstance()->setLayoutBanner(167), std::string(); },
         "BannerAdsJni.setLayout(167)", ""},
        {"banner width", [] { return std::to_string(AdsManager::getInstance()->getBannerWidth()); },
         "BannerAdsJni.getAdViewWidth()", "320.000000"},
        {"banner height", [] { return std::to_string(AdsManager::getInstance()->getBannerHeight()); },
         "BannerAdsJni.getAdViewHeight()", "50.000000"},

        {"rectangle preload", [&] { return rect->preload(), std::string(); }, "RectAdsJni.preload()", ""},
        {"rectangle auto-show", [&] { return rect->setAutoShow(false), std::string(); },
         "RectAdsJni.setAutoShow(false)", ""},
        {"rectangle shown by the manager",
         [] { return text(AdsManager::getInstance()->showAds(kTypeRectAds)); }, "RectAdsJni.show()", "true"},
        {"rectangle is auto-show", [&] { return text(rect->isAutoShow()); }, "RectAdsJni.isAutoShow()",
         "false"},
        {"rectangle visible", [&] { return rect->setVisible(true), std::string(); },
         "RectAdsJni.setVisible(true)", ""},
        {"rectangle removed by the manager",
         [] { return AdsManager::getInstance()->removeAds(kTypeRectAds), std::string(); },
         "RectAdsJni.remove()", ""},
        {"rectangle debug", [&] { return rect->setDebugMode(true), std::string(); },
         "RectAdsJni.setDebugMode(true)", ""},

        {"native banner preload", [&] { return nativeAds->preload(), std::string(); },
         "NativeBannerAdsJni.preload()", ""},
        {"native banner auto-show", [&] { return nativeAds->setAutoShow(true), std::string(); },
         "NativeBannerAdsJni.setAutoShow(true)", ""},
        {"native banner show", [&] { return nativeAds->show(), std::string(); }, "NativeBannerAdsJni.show()",
         ""},
        {"native banner is auto-show", [&] { return text(nativeAds->isAutoShow()); },
         "NativeBannerAdsJni.isAutoShow()", "true"},
        {"native banner visible", [&] { return nativeAds->setVisible(true), std::string(); },
         "NativeBannerAdsJni.setVisible(true)", ""},
        {"native banner remove", [&] { return nativeAds->remove(), std::string(); },
         "NativeBannerAdsJni.remove()", ""},
        {"native banner debug", [&] { return nativeAds->setDebugMode(false), std::string(); },
         "NativeBannerAdsJni.setDebugMode(false)", ""},
        {"native banner layout", [&] { return nativeAds->setLayout(3), std::string(); },
         "NativeBannerAdsJni.setLayout(3)", ""},

        {"interstitial preload", [&] { return interstitial->preload(), std::string(); },
         "InterstitialAdsJni.preload()", ""},
        {"interstitial auto-show", [&] { return interstitial->setAutoShow(true), std::string(); },
         "InterstitialAdsJni.setAutoShow(true)", ""},
        {"interstitial show without a loaded ad",
         [] { return text(AdsManager::getInstance()->showAds(kTypeInterstitialAds)); },
         "InterstitialAdsJni.show()", "false"},
        {"interstitial is auto-show", [&] { return text(interstitial->isAutoShow()); },
         "InterstitialAdsJni.isAutoShow()", "true"},
        {"interstitial is preloaded", [&] { return text(interstitial->isPreloaded()); },
         "InterstitialAdsJni.isPreloaded()", "false"},
        {"interstitial debug", [&] { return interstitial->setDebugMode(true), std::string(); },
         "InterstitialAdsJni.setDebugMode(true)", ""},

        {"cross-promotion preload", [&] { return crosspromo->preload(), std::string(); },
         "CrosspromoAdsJni.preload()", ""},
        {"cross-promotion auto-show", [&] { return crosspromo->setAutoShow(false), std::string(); },
         "CrosspromoAdsJni.setAutoShow(false)", ""},
        {"cross-promotion is preloaded", [&] { return text(crosspromo->isPreloaded()); },
         "CrosspromoAdsJni.isPreloaded()", "true"},
        {"cross-promotion show with a loaded ad",
         [] { return text(AdsManager::getInstance()->showAds(kTypeCrosspromoAds)); },
         "CrosspromoAdsJni.show()", "true"},
        {"cross-promotion is auto-show", [&] { return text(crosspromo->isAutoShow()); },
         "CrosspromoAdsJni.isAutoShow()", "false"},
        {"cross-promotion debug", [&] { return crosspromo->setDebugMode(false), std::string(); },
         "CrosspromoAdsJni.setDebugMode(false)", ""},

        {"analytics value event", [&] { return analytics->sendEvent("hair", "pink"), std::string(); },
         "AnalyticsCenterJni.sendEvent(\"hair\", \"pink\")", ""},
        {"analytics map event", [&] { return analytics->sendEvent("tools", values), std::string(); },
         "AnalyticsCenterJni.sendEvent(\"tools\", HashMap{\"a\"=\"1\", \"b\"=\"2\"})", ""},
        {"analytics empty map event",
         [&] { return analytics->sendEvent("tools", std::map<std::string, std::string>()), std::string(); },
         "AnalyticsCenterJni.sendEvent(\"tools\", HashMap{})", ""},
        {"analytics labelled event", [&] { return analytics->sendEvent("c", "a", "l", -1), std::string(); },
         "AnalyticsCenterJni.sendEvent(\"c\", \"a\", \"l\", -1L)", ""},
        {"analytics screen",
         [&] { return analytics->sendScreenEvent("kelda2.0_core_makeup"), std::string(); },
         "AnalyticsCenterJni.sendScreenEvent(\"kelda2.0_core_makeup\")", ""},
        {"analytics debug", [&] { return analytics->setDebugMode(true), std::string(); },
         "AnalyticsCenterJni.setDebugMode(true)", ""},
        {"analytics session end", [&] { return analytics->endSession(), std::string(); },
         "AnalyticsCenterJni.endSession()", ""},
        {"analytics is debug", [&] { return text(analytics->getDebugMode()); },
         "AnalyticsCenterJni.getDebugMode()", "true"},

        {"alert", [&] { return system->popAlertDialog("Save Successfully!"), std::string(); },
         "SystemFunction.popAlertDialog(\"Save Successfully!\")", ""},
        {"toast", [&] { return system->makeToast("saved"), std::string(); },
         "SystemFunction.makeToast(\"saved\")", ""},
        {"media index", [&] { return system->refreshDCIM("/data/storage/a.jpg"), std::string(); },
         "SystemFunction.refreshDCIM(\"/data/storage/a.jpg\")", ""},
        {"asset files counted in the resource folder",
         [] { return std::to_string(FileUtility::getImgFileCount("makeup/eye/icon")); },
         "SystemFunction.listAssetFiles(\"makeup/eye/icon\")", "3"},
        {"storage path", [] { return FileUtility::getStoragePath(); }, "SystemFunction.getSdCardPath()",
         "/data/storage"},
        {"network", [&] { return text(system->checkNetworkAvailable()); },
         "SystemFunction.checkNetworkAvailable()", "true"},
        {"tablet", [&] { return text(system->isTablet()); }, "SystemFunction.isTablet()", "false"},
        {"density", [&] { return std::to_string(system->densityScale()); }, "SystemFunction.densityScale()",
         "1.000000"},
        {"rate us", [&] { return system->rateUs(), std::string(); }, "SystemFunction.rateUs()", ""},
        {"mail", [&] { return system->sendEmail("Hi", "body"), std::string(); },
         "SystemFunction.sendMailByIntent(\"Hi\", \"body\")", ""},
        {"mail with picture",
         [&] { return system->sendEmailAndFilePic("Hi", "body", "/p.jpg"), std::string(); },
         "SystemFunction.sendEmailAndFilePic(\"Hi\", \"body\", \"/p.jpg\")", ""},
        {"session end", [&] { return system->endSession(), std::string(); }, "SystemFunction.endSession()",
         ""},
        {"has rated", [&] { return text(system->hasRated()); }, "SystemFunction.isRate()", "false"},
        {"news blast", [&] { return system->doNewsBlast(), std::string(); }, "NewsBlast.doNewsBlast_always()",
         ""},

        {"more-games download", [&] { return moreGames->refresh(), std::string(); }, "MoreGamesJni.init()",
         ""},
        {"more-games icon refresh", [] { return MoreGamesJNI::getInstance()->refresh(), std::string(); },
         "MoreGamesJni.refreshIcons()", ""},
        {"more-games list from home", [&] { return system->showMoreGames(), std::string(); },
         "MoreGamesJni.show(1, HashMap{})", ""},
        {"more-games list with values", [&] { return moreGames->show(2, &values), std::string(); },
         "MoreGamesJni.show(2, HashMap{\"a\"=\"1\", \"b\"=\"2\"})", ""},
        {"icons up to the first null", [&] { return text(moreGames->getIconsPath()); },
         "MoreGamesJni.getIconsPath()", "[/icons/1.png,/icons/2.png]"},
        {"button image", [&] { return moreGames->getButtonImagePath(); }, "MoreGamesJni.getButtonImagePath()",
         "/more/button.png"},
        {"default icon (null)", [&] { return moreGames->getDefaultAppIconPath(); },
         "MoreGamesJni.getDefaultAppIconPath()", ""},
        {"first icon", [&] { return moreGames->getFirstAppIconPath(); }, "MoreGamesJni.getFirstAppIconPath()",
         "/icons/1.png"},
        {"small button image (null)", [&] { return moreGames->getSmallButtonImagePath(); },
         "MoreGamesJni.getSmallButtonImagePath()", ""},

        {"permission request with 64-bit flags",
         [] {
             // 0x800000 is 8388608. The L in the journal line shows that it arrived as a Java
             // long.
             return RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000),
                    std::string();
         },
         "PermissionJNI.requestRuntimePermissions(1, 8388608L)", ""},
        {"permission flags above 32 bits",
         [] {
             // The 1 is widened before the shift, since shifting a 32-bit int by 40 is undefined.
             // The result, 1099511627776, has only zeros in its low 32 bits, so a bridge that cut
             // the flags to an int would deliver 0.
             return RuntimePermissionManager::getInstance()->requestRuntimePermissions(7, int64_t(1) << 40),
                    std::string();
         },
         "PermissionJNI.requestRuntimePermissions(7, 1099511627776L)", ""},
    };
    for (const Call& c : calls) {
        // Clearing for each row keeps the calls of earlier rows, and of the setup, out of the
        // comparison below.
        JavaHost::clearCalls();
        EXPECT_EQ(c.call(), c.answer) << c.name;
        // The whole journal is compared, so an operation that reaches the right method but makes a
        // second host call fails too.
        EXPECT_EQ(JavaHost::calls(), std::vector<std::string>{c.reached}) << c.name;
        // An exception left pending would spoil the JNI calls of the following rows, so it is
        // looked for after each row and reported under the one that caused it.
        EXPECT_FALSE(JavaHost::env()->ExceptionCheck()) << c.name;
    }
}

// Names the host method to break, as "Class.method" in the journal's spelling, the operation that
// calls it, and the text of the answer the native side must give by itself.
struct Throwing {
    const char* hostMethod;
    std::function<std::string()> call;
    std::string fallback;
};

TEST(BridgeCalls, AHostMethodThatThrowsLeavesNothingPendingAndAnswersTheDefault) {
    JNIEnv* env = JavaHost::env();
    JavaHost::start();
    ZPXInternalLibManager* system = ZPXInternalLibManager::getInstance();
    ZPXMoreGameManager* moreGames = ZPXMoreGameManager::getInstance();
    // The defaults are not all false or zero: the network check and the rating question fall back
    // to true. For the rating this differs from the host's usual false, and for the banner width 0
    // differs from the usual 320, so those rows show that the answer did not come from Java.
    const std::vector<Throwing> rows = {
        {"SystemFunction.checkNetworkAvailable", [&] { return text(system->checkNetworkAvailable()); },
         "true"},
        {"SystemFunction.isRate", [&] { return text(system->hasRated()); }, "true"},
        {"SystemFunction.getSdCardPath", [&] { return system->getSDCardPath(); }, ""},
        {"SystemFunction.listAssetFiles", [&] { return std::to_string(system->listAssetFiles("content")); },
         "0"},
        {"SystemFunction.densityScale", [&] { return std::to_string(system->densityScale()); }, "0.000000"},
        {"SystemFunction.popAlertDialog",
         [&] { return system->popAlertDialog("Save Failed!"), std::string(); }, ""},
        {"CrosspromoAdsJni.show", [] { return text(AdsManager::getInstance()->showAds(kTypeCrosspromoAds)); },
         "false"},
        {"BannerAdsJni.getAdViewWidth",
         [] { return std::to_string(BannerAds::getInstance()->getBannerWidth()); }, "0.000000"},
        {"AnalyticsCenterJni.sendEvent",
         [] {
             return Analytics::getInstance()->sendEvent("e", {{"k", "v"}}), std::string();
         },
         ""},
        {"MoreGamesJni.getIconsPath", [&] { return text(moreGames->getIconsPath()); }, "[]"},
        {"MoreGamesJni.getFirstAppIconPath", [&] { return moreGames->getFirstAppIconPath(); }, ""},
        {"PermissionJNI.requestRuntimePermissions",
         [] {
             return RuntimePermissionManager::getInstance()->requestRuntimePermissions(1, 0x800000),
                    std::string();
         },
         ""},
    };
    for (const Throwing& row : rows) {
        // The failure has to be set up before the row's operation runs, which happens inside the
        // comparison below.
        JavaHost::failIn(row.hostMethod);
        // A fresh capture for each row, so that the message logged for an earlier row cannot
        // satisfy this one.
        engine::LogCapture capture;
        EXPECT_EQ(row.call(), row.fallback) << row.hostMethod;
        // Clearing the exception is the bridge's duty: one left pending would be thrown in Java as
        // soon as control returned there, and most JNI functions may not be called until it is
        // gone.
        EXPECT_FALSE(env->ExceptionCheck()) << row.hostMethod;
        EXPECT_TRUE(capture.contains("the Java host threw")) << row.hostMethod;
    }
    // listAssetFiles is among the methods made to fail above, so failing must be switched off
    // before it is called again.
    JavaHost::callStatic(JavaHost::kJournal, "stopFailing", "()V");
    // The bindings still work, and nothing was ever called with an exception pending.
    JavaHost::clearCalls();
    // The answer 0 is also the default for a failed call, so the journal line checked next is
    // needed to show that the method was reached.
    EXPECT_EQ(system->listAssetFiles("content"), 0);
    EXPECT_EQ(JavaHost::lastCall(), "SystemFunction.listAssetFiles(\"content\")");
    // Calling JNI with an exception pending does not have to change any result, so the answers
    // above could all be right despite it. The JVM's own output is searched for the complaint
    // instead.
    for (const std::string& line : JavaHost::jvmOutput())
        EXPECT_EQ(line.find("exception pending"), std::string::npos) << line;
}

// JNI frees local references when a native method returns to Java. This thread calls Java from
// native code and never returns there, so whatever the bridge does not delete itself would stay
// until the thread detaches.
TEST(BridgeCalls, AThousandCallsLeaveNoLocalReferenceBehind) {
    JavaHost::env();
    JavaHost::start();
    JavaHost::setStoragePath("/data/storage");
    givePaths();
    // Watching has to be on before the first call, or the objects of the early rounds would not be
    // counted.
    JavaHost::setWatching(true);
    const std::map<std::string, std::string> values = {{"tool", "brush"}, {"colour", "pink"}};
    // Each round covers both directions: strings and maps built for the host, and a string and a
    // list answered by it. The icon list also includes the null entry that ends its reading early,
    // so the cleanup on that path is exercised as well.
    for (int i = 0; i < 1000; ++i) {
        // The number makes a different text in each round.
        ZPXInternalLibManager::getInstance()->popAlertDialog("alert " + std::to_string(i));
        EXPECT_EQ(ZPXInternalLibManager::getInstance()->getSDCardPath(), "/data/storage");
        Analytics::getInstance()->sendEvent("event", values);
        ZPXMoreGameManager::getInstance()->show(2, &values);
        EXPECT_EQ(ZPXMoreGameManager::getInstance()->getIconsPath().size(), 2u);
    }
    // Strings and maps made for the host, and the strings and lists it answered, all watched on the Java
    // side.
    EXPECT_GE(JavaHost::watchedCount(), 5 * 1000);
    // A single reference kept in each round would show up here as about 1000, while the answers
    // inside the loop would still be right.
    EXPECT_EQ(JavaHost::stillReachable(), 0);
}
} // namespace
