// When the destination of a switch comes on stage, on the simulated wall clock: the whole-second minimum, the
// forced opening after 5 s when no ad opened, an ad that holds the loading screen until it closes, gates that
// open while a transition still runs, and the bound on a switch that would otherwise never end.
#include "SwitchStage.h"

#include "bridge/BannerAds.h"
#include "bridge/CrosspromoAds.h"
#include "bridge/InterstitialAds.h"
#include "manage/GameController.h"
#include "manage/LoadingScene.h"
#include "manage/SceneController.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {
// A whole second, so a row's startMicroseconds alone decides how far into the second its switch
// begins.
constexpr long kStartSeconds = 1700000000;
constexpr double kFrame = SwitchStage::kFrame;

// One row of the table: how the switch is started, what happens to it on the way, and when the
// destination is due.
struct GateCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores. The longer text in name goes into the failure trace.
    const char* id;
    const char* name;
    long startMicroseconds;
    bool askForAd;
    // Compared with the count of whole wall-clock seconds, not with the time passed. A value of 0
    // takes the minimum away and leaves the other gates to decide.
    float minTime;
    std::vector<Cue> cues;
    // The destination arrives within [earliest, earliest + one frame] seconds after the switch starts.
    double earliest;
};

// GoogleTest finds this function by the argument's type and prints the id. Without it, a failing
// row would be shown as raw bytes.
void PrintTo(const GateCase& row, std::ostream* out) {
    *out << row.id;
}

void crosspromoOpens() {
    CrosspromoAds::getInstance()->notifyExpanded();
}
void crosspromoCloses() {
    CrosspromoAds::getInstance()->notifyCollapsed();
}

// The expected times fall on quarter seconds because the gates are polled. From x.999 the second
// wall-clock second begins after 1.001 s, and the next poll is at 1.25 s. An ad closed at 9.0 s is
// seen at 9.25 s.
std::vector<GateCase> gateCases() {
    // A failed load opens only the ad gate, so a failure at 1.0 s still waits for the count of 2.
    // With the clock set back 3600 s the count turns negative and would need about an hour to
    // reach 2, so the 30 s bound cannot rest on the wall clock.
    return {
        {"NoAdFromWholeSecond",
         "no ad, started on a whole second: waits for the whole-second count 2",
         0,
         false,
         2,
         {},
         2.0},
        {"NoAdFromLateInSecond",
         "no ad, started at x.999: the count reaches 2 after little more than 1 s",
         999000,
         false,
         2,
         {},
         1.25},
        {"AdOpenAtOneClosedAtNine",
         "an ad that opens at 1 s and closes at 9 s: no forced opening, the first tick after the close",
         0,
         true,
         2,
         {{1.0, crosspromoOpens}, {9.0, crosspromoCloses}},
         9.25},
        {"AdNeverAnswers",
         "an ad that neither opens nor fails: forced open at the whole-second count 5",
         0,
         true,
         2,
         {},
         5.0},
        {"AdFailsToLoad",
         "the ad fails to load: the ad gate opens at once",
         0,
         true,
         2,
         {{1.0, [] { CrosspromoAds::getInstance()->notifyLoadFailed("no fill"); }}},
         2.0},
        {"InterstitialCloses",
         "an interstitial closing opens the gate like the cross-promotion",
         0,
         true,
         2,
         {{1.0, [] { InterstitialAds::getInstance()->notifyExpanded(); }},
          {3.0, [] { InterstitialAds::getInstance()->notifyCollapsed(); }}},
         3.25},
        {"BannerReportsIgnored",
         "banner reports leave the gate alone: still forced open at 5 s",
         0,
         true,
         2,
         {{1.0, [] { BannerAds::getInstance()->notifyExpanded(); }},
          {1.5, [] { BannerAds::getInstance()->notifyCollapsed(); }}},
         5.0},
        {"GatesOpenDuringFadeIn",
         "gates open while the fade-in runs: the switch waits for the first tick after it",
         0,
         false,
         0,
         {{0.1, [] { SceneController::getInstance()->setAdClose(true); }}},
         0.75},
        {"GatesOpenDuringFadeInWithAd",
         "with an ad, the gate opened during the fade-in is closed again when the layer asks for its ad",
         0,
         true,
         0,
         {{0.1, [] { CrosspromoAds::getInstance()->notifyLoadFailed("no fill"); }}},
         5.0},
        {"AdNeverCloses",
         "an ad that opens and never closes: every gate opens after 30 s of loading screen",
         0,
         true,
         2,
         {{1.0, crosspromoOpens}},
         30.0},
        {"ClockSetBack",
         "the wall clock set back an hour: every gate opens after 30 s of loading screen",
         0,
         false,
         2,
         {{0.5, [] { engine::Clock::getInstance()->advance(-3600); }}},
         30.0},
    };
}

class SwitchGateTest : public testing::TestWithParam<GateCase> {};

// Each row runs in a process of its own: the game's singletons live for the process.
TEST_P(SwitchGateTest, DestinationArrivesWhenEveryGateIsOpen) {
    const GateCase& row = GetParam();
    SCOPED_TRACE(row.name);
    SwitchStage stage;
    // Set before the switch starts, since the row's minimum has to be in force from its first
    // poll.
    SceneController::getInstance()->setLoadingMinTime(row.minTime);
    std::vector<double> arrivals;
    // Negative means not seen yet, which lets the first sighting be recorded once and a missing
    // one be detected.
    double fadeInEnded = -1;

    stage.startClockAt(kStartSeconds, row.startMicroseconds);
    GameController::getInstance()->enterScene(
        [&] { return ProbeScene::create([&] { arrivals.push_back(stage.elapsed()); }); }, row.askForAd);
    const bool arrived = stage.runUntil(
        [&] {
            // The condition is called as the stage runs, so it also serves as a probe. While the
            // fade-in lasts the running scene is the transition and the cast fails; the first
            // success marks its end, and later frames leave the value alone.
            if (fadeInEnded < 0 &&
                dynamic_cast<LoadingScene*>(engine::Director::getInstance()->getRunningScene()))
                fadeInEnded = stage.elapsed();
            return !arrivals.empty();
        },
        40.0, row.cues);

    // These two checks stop the test before the element is read, and a destination that came on
    // stage twice fails the second.
    ASSERT_TRUE(arrived);
    ASSERT_EQ(arrivals.size(), 1u);
    const double at = arrivals[0];
    // The tolerance absorbs rounding in the summed frame times. The upper limit allows one frame
    // more, because an event is seen only at a frame's edge.
    EXPECT_GE(at, row.earliest - 1e-6);
    EXPECT_LE(at, row.earliest + kFrame + 1e-6);
    EXPECT_GT(fadeInEnded, 0.0) << "the loading scene was never on stage on its own";
    // Strictly earlier: the destination may not replace the loading scene in the very frame that
    // ends the fade-in.
    EXPECT_LT(fadeInEnded, at);
}

INSTANTIATE_TEST_SUITE_P(Rows, SwitchGateTest, testing::ValuesIn(gateCases()),
                         [](const testing::TestParamInfo<GateCase>& info) {
                             // Names each row by its id instead of its index, so a single case can
                             // be picked with a test filter and keeps its name when rows are
                             // added.
                             return std::string(info.param.id);
                         });

} // namespace
