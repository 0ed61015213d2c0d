// A switch with an ad, against the Java host: the host cannot show the ad at first; its later load report
// makes the loading layer ask again (reports of another kind do not), the ad opens and holds the loading
// screen, and its close lets the destination in.
#include "SwitchStage.h"

#include "kit/JavaHost.h"

#include "manage/GameController.h"
#include "manage/LoadingScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
long countCalls(const std::string& call) {
    const std::vector<std::string> calls = JavaHost::calls();
    return std::count(calls.begin(), calls.end(), call);
}

void report(const char* service, const char* command) {
    LocalRef ad(JavaHost::env(), JavaHost::ad(service));
    JavaHost::call(ad.get(), command, "()V");
}

TEST(HostAdSwitchTest, ALateLoadShowsThePendingAdWhichHoldsTheScreenUntilItCloses) {
    JavaHost::env();
    SwitchStage stage;
    JavaHost::start();
    std::vector<double> arrivals;
    stage.startClockAt(1700000000, 0);
    JavaHost::clearCalls();
    GameController::getInstance()->enterScene(
        [&] { return ProbeScene::create([&] { arrivals.push_back(stage.elapsed()); }); }, true);

    std::vector<Cue> cues = {
        {0.7,
         [] { EXPECT_EQ(countCalls("CrosspromoAdsJni.show()"), 1) << "asked once the screen faded in"; }},
        {1.0, [] { report("interstitial", "reportLoaded"); }},
        {1.1,
         [] {
             EXPECT_EQ(countCalls("CrosspromoAdsJni.show()"), 1) << "another kind's load shows nothing";
             EXPECT_EQ(countCalls("InterstitialAdsJni.show()"), 0);
         }},
        {1.5, [] { report("crosspromo", "reportLoaded"); }},
        {1.6,
         [] { EXPECT_EQ(countCalls("CrosspromoAdsJni.show()"), 2) << "the pending ad is asked for again"; }},
        {8.0, [] { report("crosspromo", "reportCollapsed"); }},
    };
    ASSERT_TRUE(stage.runUntil([&] { return !arrivals.empty(); }, 12.0, cues));
    // The ad opened at 1.5 s, so the forced opening at 5 s did not happen.
    EXPECT_NEAR(arrivals[0], 8.25, SwitchStage::kFrame + 1e-6);

    // Out of the loading screen a load report shows nothing.
    report("crosspromo", "reportLoaded");
    stage.step();
    EXPECT_EQ(countCalls("CrosspromoAdsJni.show()"), 2);
}
} // namespace
