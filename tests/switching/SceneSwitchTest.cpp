// The switch itself: when the music stops, a second switch during a pending one, a switch without a
// destination, a loading scene that someone else took off the stage, and the textures dropped on the way.
#include "SwitchStage.h"

#include "bridge/AdsLayer.h"
#include "manage/GameController.h"
#include "manage/LoadingScene.h"
#include "manage/QKAudioUtil.h"
#include "manage/SceneController.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>
#include <vector>

using engine::Director;
using Music = engine::RecordingAudioBackend::MusicState;

namespace {
// A start on a whole second, with 0 microseconds, makes the wall clock's seconds turn over exactly
// at whole stage seconds, so expected times can be read straight from the second count.
constexpr long kStart = 1700000000;

// Asks the scheduler whether the controller's periodic time check is still registered. It must be
// gone once a switch has ended, or it would go on acting on later scenes.
bool pollRunning() {
    return Director::getInstance()->getScheduler()->isScheduled(
        schedule_selector(SceneController::timeCheckSchedule), SceneController::getInstance());
}

TEST(SceneSwitchTest, MusicStopsWhenTheDestinationIsBuiltNotWhenLoadingBegins) {
    SwitchStage stage;
    QKAudioUtil::getInstance()->playBackGroundMusic("sounds/bg/home_select_map.mp3");
    ASSERT_EQ(stage.harness.audio()->musicState(), Music::Playing);
    // Both variables start with values that the final expectations reject, so a builder that never
    // ran could not pass for one that saw the music stopped.
    Music atBuild = Music::Playing;
    std::string trackAtBuild = "unset";
    std::vector<double> arrivals;

    stage.startClockAt(kStart, 0);
    GameController::getInstance()->enterScene(
        [&] {
            // The state is sampled inside the builder, because only there can the test tell that
            // the music stopped before the destination was made and not afterwards.
            atBuild = stage.harness.audio()->musicState();
            trackAtBuild = QKAudioUtil::getInstance()->getBgMusicName();
            return ProbeScene::create([&] { arrivals.push_back(stage.elapsed()); });
        },
        false);
    // 1.9 s lies just before the whole-second count reaches 2, so the loading screen is still up
    // and the destination has not been built.
    stage.runUntil([] { return false; }, 1.9);
    EXPECT_EQ(stage.harness.audio()->musicState(), Music::Playing) << "the loading screen keeps the music";

    ASSERT_TRUE(stage.runUntil([&] { return !arrivals.empty(); }, 3.0));
    EXPECT_EQ(atBuild, Music::Stopped);
    EXPECT_EQ(trackAtBuild, "");
}

TEST(SceneSwitchTest, SecondSwitchReplacesTheDestinationAndRestartsTheClock) {
    SwitchStage stage;
    int firstBuilt = 0;
    std::vector<double> secondArrivals;
    stage.startClockAt(kStart, 0);
    GameController::getInstance()->enterScene(
        [&] {
            ++firstBuilt;
            return engine::Scene::create();
        },
        false);
    std::vector<Cue> cues = {
        {1.5, [&] {
             GameController::getInstance()->enterScene(
                 [&] { return ProbeScene::create([&] { secondArrivals.push_back(stage.elapsed()); }); },
                 false);
         }}};

    ASSERT_TRUE(stage.runUntil([&] { return !secondArrivals.empty(); }, 10.0, cues));
    // Restarted at the wall clock's second 1: the whole-second count reaches 2 at 3.0 s.
    EXPECT_NEAR(secondArrivals[0], 3.0, SwitchStage::kFrame + 1e-6);
    // The finished switch must leave no time check behind.
    EXPECT_FALSE(pollRunning());
    // Runs well past the arrival, so that a leftover of the first switch would have time to show.
    // Its builder must never be called, and the second destination must not arrive twice.
    stage.runUntil([] { return false; }, 8.0);
    EXPECT_EQ(firstBuilt, 0);
    EXPECT_EQ(secondArrivals.size(), 1u);
}

TEST(SceneSwitchTest, WithoutDestinationTheLoadingSceneIsPoppedOffTheSceneBelow) {
    SwitchStage stage;
    // Kept as a plain pointer for comparison. The scene stays on the stack under the pushed
    // loading scene.
    engine::Scene* below = Director::getInstance()->getRunningScene();
    stage.startClockAt(kStart, 0);
    SceneController::getInstance()->pushLoaing(AdsLayer::create());
    stage.runUntil([] { return dynamic_cast<LoadingScene*>(Director::getInstance()->getRunningScene()); },
                   1.0);
    // This must hold before the next wait. The scene below is also the running scene at the start,
    // so without this check the wait could end at once without any pop.
    ASSERT_TRUE(dynamic_cast<LoadingScene*>(Director::getInstance()->getRunningScene()));
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 2u);

    ASSERT_TRUE(stage.runUntil([&] { return Director::getInstance()->getRunningScene() == below; }, 3.0));
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    EXPECT_FALSE(pollRunning());
}

TEST(SceneSwitchTest, PushIsRefusedWhileLoading) {
    SwitchStage stage;
    // Replacing rather than pushing leaves one scene on the stack, so the count of 1 at the end
    // shows that neither push got through.
    SceneController::getInstance()->replaceLoaing(AdsLayer::create());
    stage.runUntil([] { return false; }, 0.2);
    // At 0.2 s the fade-in is still running, so the first push meets a transition and the second,
    // after 1.0 s, meets the loading scene itself. Both states must refuse it.
    ASSERT_TRUE(dynamic_cast<engine::TransitionScene*>(Director::getInstance()->getRunningScene()));
    SceneController::getInstance()->pushScene(engine::Scene::create());
    stage.runUntil([] { return false; }, 1.0);
    EXPECT_TRUE(dynamic_cast<LoadingScene*>(Director::getInstance()->getRunningScene()));
    SceneController::getInstance()->pushScene(engine::Scene::create());
    stage.step();
    EXPECT_TRUE(dynamic_cast<LoadingScene*>(Director::getInstance()->getRunningScene()));
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
}

TEST(SceneSwitchTest, ALoadingSceneTakenOffStageByOthersIsLoggedAndPopped) {
    SwitchStage stage;
    engine::Scene* below = Director::getInstance()->getRunningScene();
    // The log text that ends the wait, so it must match the controller's message character for
    // character. It says that the current scene is not a LoadingScene and that popScene is called
    // directly.
    const char* const message = "当前场景不是LoadingScene类,直接调用popScene弹出";
    stage.startClockAt(kStart, 0);
    SceneController::getInstance()->pushLoaing(AdsLayer::create());
    // At 1.0 s the fade-in is over. The replacement swaps only the top of the stack, so the scene
    // below remains there to return to.
    std::vector<Cue> cues = {{1.0, [] { Director::getInstance()->replaceScene(engine::Scene::create()); }}};

    ASSERT_TRUE(stage.runUntil([&] { return stage.harness.logs().contains(message); }, 3.0, cues));
    // The swap at 1.0 s is not noticed at once. The controller looks at the running scene when the
    // whole-second count reaches 2, which is at 2.0 s here.
    EXPECT_NEAR(stage.elapsed(), 2.0, SwitchStage::kFrame + 1e-6);
    // The pop takes effect with the next frame, not at the moment of the log line.
    stage.step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), below);
}

TEST(SceneSwitchTest, TexturesNothingUsesAreDroppedOnceTheLoadingScreenHasFadedIn) {
    SwitchStage stage;
    // Four by four pixels of four bytes each, 64 bytes in all.
    std::vector<unsigned char> pixels(4 * 4 * 4, 255);
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), 4, 4, 8));
    auto* cache = Director::getInstance()->getTextureCache();
    ASSERT_TRUE(cache->addImage(image, "previous-scene-picture"));
    // The image was made with new, so the test owns a reference and gives it up here. Nothing in
    // the test uses the texture, which leaves the cache as its holder.
    image->release();

    GameController::getInstance()->enterScene([] { return engine::Scene::create(); }, false);
    stage.runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(cache->getTextureForKey("previous-scene-picture")) << "still fading in";
    // Stops on the first frame in which the loading scene runs without its transition. The texture
    // must already be gone by then.
    stage.runUntil([] { return dynamic_cast<LoadingScene*>(Director::getInstance()->getRunningScene()); },
                   1.0);
    EXPECT_FALSE(cache->getTextureForKey("previous-scene-picture"));
}

} // namespace
