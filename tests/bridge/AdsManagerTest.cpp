// The ad manager: each report runs the manager's callback with the reporting kind before the manager counts
// the open full-screen ads, only the wired kinds reach it, and banner pauses nest.
#include "ScopedCallback.h"
#include "kit/JavaHost.h"

#include "bridge/AdsManager.h"
#include "bridge/BannerAds.h"
#include "bridge/CrosspromoAds.h"
#include "bridge/InterstitialAds.h"
#include "bridge/RectAds.h"
#include "bridge/ZPXNativeAds.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Reports are fed to the ad services as if the host had sent them, and each must come out of the
// manager as one callback line. The first test walks a table whose rows build on each other, since
// the manager's count of open full-screen ads carries over from row to row. The second drives the
// banner through the manager and reads from the Java host's journal which visibility calls got
// through. Both use the shared singletons, so each leaves its state behind in them.
struct Event {
    const char* name;
    std::function<void()> report;
    // The callback line, and whether a full-screen ad counts as open afterwards.
    std::string heard;
    bool openAfter;
};

TEST(AdsManagerTest, CallbacksRunWithTheKindBeforeTheOpenAdsAreCounted) {
    AdsManager* ads = AdsManager::getInstance();
    std::vector<std::string> heard;
    // The suffix records the manager's state at the moment of the callback. That exposes the
    // order: opening the first full-screen ad gives "expanded 2723" without "while open", because
    // it is not yet counted.
    const auto note = [&](const std::string& what, ADS_TYPE type) {
        heard.push_back(what + " " + std::to_string(type) +
                        (ads->isFullScreenShowing() ? " while open" : ""));
    };
    // The callbacks capture heard and the manager pointer by reference, so they must not stay
    // installed after this test returns.
    ScopedCallback loaded(ads->onAdLoaded, [&](ADS_TYPE type) { note("loaded", type); });
    ScopedCallback failed(ads->onAdLoadFailed, [&](const std::string& message, ADS_TYPE type) {
        note("failed " + message, type);
    });
    ScopedCallback clicked(ads->onAdClicked, [&](ADS_TYPE type) { note("clicked", type); });
    ScopedCallback expanded(ads->onAdExpanded, [&](ADS_TYPE type) { note("expanded", type); });
    ScopedCallback collapsed(ads->onAdCollapsed, [&](ADS_TYPE type) { note("collapsed", type); });
    InterstitialAds* interstitial = InterstitialAds::getInstance();
    CrosspromoAds* crosspromo = CrosspromoAds::getInstance();
    // The order of the rows matters. Closing the unopened cross-promotion must leave the count at
    // 0, or the next opening would not read as open. After that the count goes 1, 2, stays at 2
    // for the click, then 1 and 0, so the first close still reports an open ad.
    const std::vector<Event> events = {
        {"banner loaded", [] { BannerAds::getInstance()->notifyLoaded(); }, "loaded 2720", false},
        {"rectangle failed", [] { RectAds::getInstance()->notifyLoadFailed("x"); }, "failed x 2721", false},
        {"banner opened", [] { BannerAds::getInstance()->notifyExpanded(); }, "expanded 2720", false},
        {"cross-promotion closed unopened", [&] { crosspromo->notifyCollapsed(); }, "collapsed 2723", false},
        {"cross-promotion opened", [&] { crosspromo->notifyExpanded(); }, "expanded 2723", true},
        {"interstitial opened", [&] { interstitial->notifyExpanded(); }, "expanded 2722 while open", true},
        {"interstitial clicked", [&] { interstitial->notifyClicked(); }, "clicked 2722 while open", true},
        {"cross-promotion closed", [&] { crosspromo->notifyCollapsed(); }, "collapsed 2723 while open", true},
        {"interstitial closed", [&] { interstitial->notifyCollapsed(); }, "collapsed 2722 while open", false},
    };
    for (const Event& event : events) {
        heard.clear();
        event.report();
        // A one-element list means that each report runs exactly one callback, with neither a
        // second kind nor a repeat.
        EXPECT_EQ(heard, std::vector<std::string>{event.heard}) << event.name;
        EXPECT_EQ(ads->isFullScreenShowing(), event.openAfter) << event.name;
    }
    // The native banner is not wired to the manager.
    heard.clear();
    ZPXNativeAds::getInstance()->notifyExpanded();
    EXPECT_TRUE(heard.empty());
}

TEST(AdsManagerTest, BannerPausesNestAndTheLastResumeRestoresItsShownState) {
    JavaHost::env();
    JavaHost::start();
    AdsManager* ads = AdsManager::getInstance();
    EXPECT_TRUE(ads->showAds(kTypeBannerAds));
    // Drops the calls made by showing the banner, so that the journal holds only those of the
    // pauses and resumes.
    JavaHost::clearCalls();
    // Both pauses hide the banner, but the first resume sends nothing because one pause is still
    // outstanding. That is why two lines are expected from three calls.
    ads->pauseAds(kTypeBannerAds);
    ads->pauseAds(kTypeBannerAds);
    ads->resumeAds(kTypeBannerAds);
    EXPECT_EQ(JavaHost::calls(),
              (std::vector<std::string>{"BannerAdsJni.setVisible(false)", "BannerAdsJni.setVisible(false)"}));
    ads->resumeAds(kTypeBannerAds);
    EXPECT_EQ(JavaHost::lastCall(), "BannerAdsJni.setVisible(true)");

    // The pauses are balanced again at this point, so the next pause and resume form a complete
    // pair. Removal has cleared the shown state, and the last resume brings back false where it
    // brought back true before.
    ads->removeAds(kTypeBannerAds);
    ads->pauseAds(kTypeBannerAds);
    ads->resumeAds(kTypeBannerAds);
    EXPECT_EQ(JavaHost::lastCall(), "BannerAdsJni.setVisible(false)") << "a removed banner stays hidden";
}
} // namespace
