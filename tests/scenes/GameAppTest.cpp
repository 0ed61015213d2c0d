// Start-up, the way from the launch animation to the home scene, and the background and foreground handlers.
#include "GameFixture.h"

#include "bridge/LoadingLayerBase.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLView.h"
#include "manage/HairDataContral.h"
#include "manage/LoadingScene.h"
#include "manage/QKAudioUtil.h"
#include "scene/HomeScene.h"
#include "scene/LaunchScene.h"

#include <cstdlib>
#include <ostream>

TEST_F(GameFixture, StartUpSetsUpEverythingBeforeTheLaunchSceneRuns) {
    // The view is made before the launch so that the app finds one. It must keep that view and not
    // give it the game's own name.
    harness->createView();
    engine::GLView* existing = engine::Director::getInstance()->getOpenGLView();
    // Saved settings and a hair record from before must not survive the start.
    engine::UserDefault::getInstance()->setBoolForKey("AllAudio", false);
    // Values that differ from the defaults checked below, so that a start which forgets the reset
    // is noticed.
    HairDataContral::getInstance()->set5PieceStyle(2, 3);
    HairDataContral::getInstance()->set5PiecePickColor(4, 5);
    HairDataContral::getInstance()->setFixStyle(5);
    launch();

    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getOpenGLView(), existing);
    EXPECT_NE(existing->getViewName(), GameApp::kViewName);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director->getVisibleSize().width, 640);

    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_GE(paths.size(), 4u);
    // Only the last four are compared, in order, because the folders searched before them are not
    // the game's.
    EXPECT_EQ(std::vector<std::string>(paths.end() - 4, paths.end()),
              (std::vector<std::string>{"content/", "studio/", "animation/", "sounds/"}));

    const engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));

    // Shows that the saved setting is read during start-up, before a scene could play a sound.
    EXPECT_FALSE(QKAudioUtil::getInstance()->getAudioState());
    EXPECT_NE(LoadingLayerBase::_adInstance, nullptr);

    HairDataContral* hair = HairDataContral::getInstance();
    EXPECT_EQ(hair->getFixHairData().style, 2);
    for (int piece = 0; piece < HairDataContral::kPieceCount; ++piece) {
        const PieceHairData data = hair->getOnePieceHair(piece);
        // All six fields are compared as one list, so a failure prints the whole record of the
        // piece.
        EXPECT_EQ(std::vector<int>({data.style, data.length, data.gradeColor, data.colorful, data.pureColor,
                                    data.pickColor}),
                  std::vector<int>({6, 1, 0, 0, 0, 0}))
            << "piece " << piece;
    }

    // The launch scene is on screen only after the first frame.
    harness->step();
    EXPECT_NE(screen<LaunchScene>(), nullptr);
    // The switched-off sound stays off from the first scene on.
    EXPECT_TRUE(harness->audio()->effectCalls().empty());
}

// Goes through the entry function instead of the fixture's `launch()`, so no view has been made.
// The test then has to delete the app itself.
TEST_F(GameFixture, ALaunchWithoutAViewMakesItsOwn) {
    applicationEntry(nullptr);
    auto* app = static_cast<GameApp*>(engine::Application::getInstance());
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->applicationDidFinishLaunching());
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), GameApp::kViewName);
    delete app;
}

TEST_F(GameFixture, TheGameNamesItsDataFolderButKeepsTheOneTheHostGave) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string given = files->getWritablePath();
    // Kept because the `reset` below would lose it, and the second start needs it to find the
    // game's files.
    const std::string resources = files->getResourceRoot();
    launch();
    EXPECT_EQ(files->getWritablePath(), given);

    // Without a folder from the host, the saved data go to the game's own data folder.
    setenv("XDG_DATA_HOME", (given + "xdg").c_str(), 1);
    files->reset();
    files->setResourceRoot(resources);
    engine::Application::getInstance()->applicationDidFinishLaunching();
    EXPECT_EQ(files->getWritablePath(), given + "xdg/" + GameApp::kApplicationName + "/");
    // The environment belongs to the whole process, so the variable must not remain for later
    // tests.
    unsetenv("XDG_DATA_HOME");
}

// Steps one frame at a time and notes when the fade and the ad request are first seen. The time
// limit ends the loop if home never comes.
TEST_F(GameFixture, TheLaunchFadesStraightToHomeAndAsksForTheAdAsTheFadeStarts) {
    launch();
    bool sawLoadingScene = false;
    bool adBeforeFade = false;
    // Below zero means not seen yet, so only the first sighting is stored.
    double fadeAt = -1;
    double adAt = -1;
    double elapsed = 0;
    while (elapsed < kLaunchTime + 1.5 && !screen<HomeScene>()) {
        harness->step(static_cast<float>(kFrame));
        elapsed += kFrame;
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        sawLoadingScene = sawLoadingScene || dynamic_cast<LoadingScene*>(running);
        const bool fading = dynamic_cast<engine::TransitionFade*>(running) != nullptr;
        if (fading && fadeAt < 0)
            fadeAt = elapsed;
        if (hostCalls(kCrosspromoShow) > 0 && adAt < 0) {
            adAt = elapsed;
            // Judged in the very frame of the request: an ad without a fade on screen was asked
            // for too early.
            adBeforeFade = !fading;
        }
    }
    ASSERT_NE(screen<HomeScene>(), nullptr);
    EXPECT_FALSE(sawLoadingScene);
    EXPECT_FALSE(adBeforeFade);
    // Both in the frame where the launch scene's pause ends, about 8.4 s in.
    EXPECT_NEAR(fadeAt, kLaunchTime, 3 * kFrame);
    // Both are copies of the same `elapsed` if they fall in one frame, so they can be compared
    // without a tolerance.
    EXPECT_DOUBLE_EQ(adAt, fadeAt);
    EXPECT_EQ(hostCalls(kCrosspromoShow), 1);
    // The fade lasts 0.5 s.
    EXPECT_NEAR(elapsed - fadeAt, 0.5, 3 * kFrame);
}

// Each letter is one step, carried out in order. A letter that is not listed does nothing.
struct LifecycleCase {
    const char* name;
    // 'b' background, 'f' foreground, 's' one second of frames, 'l' start a switch into the loading scene.
    const char* script;
    // Counted from the home scene on, without the ad that the launch asked for.
    int adsAsked;
};

void PrintTo(const LifecycleCase& row, std::ostream* out) {
    *out << row.name << " \"" << row.script << "\"";
}

// `GameFixture` is already a test class, so only the parameter interface is added; `TestWithParam`
// would bring in a second test base.
class LifecycleTest : public GameFixture, public testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, EachReturnToTheForegroundAsksForOneAd) {
    ASSERT_NE(launchToHome<HomeScene>(), nullptr);
    // Forgets the ad request of the launch, which would otherwise make every count one too high.
    JavaHost::clearCalls();
    engine::Director* director = engine::Director::getInstance();
    for (const char* step = GetParam().script; *step; ++step) {
        switch (*step) {
        case 'b': {
            const auto music = harness->audio()->musicState();
            harness->enterBackground();
            // Read after going to the background, so the second that follows must add no frame at
            // all.
            const unsigned frames = director->getTotalFrames();
            harness->runFor(1.0);
            EXPECT_EQ(director->getTotalFrames(), frames) << "frames ran in the background";
            // The music is left as it was.
            EXPECT_EQ(harness->audio()->musicState(), music);
            break;
        }
        case 'f':
            // Runs no frames by itself. In "bfbf" the app leaves again at once, and the second
            // return must still ask for its own ad.
            harness->enterForeground();
            break;
        case 's':
            harness->runFor(1.0);
            break;
        case 'l':
            tapNode(screen<HomeScene>(), "btn_play");
            // Waits until the loading scene is really there, so that the letters after 'l' act
            // during loading and not on the home scene.
            ASSERT_NE(waitFor<LoadingScene>(1.0), nullptr);
            break;
        }
    }
    EXPECT_EQ(hostCalls(kCrosspromoShow), GetParam().adsAsked);
}

// The scripts cover one ad per return, returns without frames between them, a return while
// loading, and no ad for only going away.
INSTANTIATE_TEST_SUITE_P(Scripts, LifecycleTest,
                         testing::Values(LifecycleCase{"OnceAway", "bfs", 1},
                                         LifecycleCase{"ThreeTimesAway", "bfsbfsbfs", 3},
                                         LifecycleCase{"BackAtOnceAfterAnAd", "bfbf", 2},
                                         LifecycleCase{"AwayWhileLoading", "lbfs", 1},
                                         LifecycleCase{"BackgroundOnly", "bs", 0}),
                         [](const testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });
