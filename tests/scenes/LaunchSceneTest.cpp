// The launch animation: its first frame before it starts, its last frame through the pause, and the end
// callback exactly once at the end of the pause.
#include "kit/BuiltResources.h"

#include "engine/app/Harness.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "manage/QKVisibleRect.h"
#include "scene/LaunchScene.h"

#include <gtest/gtest.h>
#include <string>

using engine::Director;

namespace {
// The fixture keeps its own clock in elapsed, which moves only in runFor(). The end callback
// copies that clock, so the tests can check both how often and when the animation ended.
class LaunchSceneTest : public testing::Test {
protected:
    void SetUp() override {
        harness.createView();
        QKVisibleRect::setupVisibleRect(640, 960);
        // The callback runs inside a frame step, before runFor() adds that frame to elapsed, so
        // endedAt can lie one frame behind the time simulated so far.
        engine::Scene* scene = LaunchScene::sceneWithCallBack([this] {
            ++endCalls;
            endedAt = elapsed;
        });
        ASSERT_NE(scene, nullptr);
        launch = dynamic_cast<LaunchScene*>(scene->getChildren().front());
        ASSERT_NE(launch, nullptr);
        Director::getInstance()->runWithScene(scene);
    }

    void runFor(double seconds) {
        // Adding 1/60 repeatedly leaves small rounding errors. The 1e-9 keeps such an error from
        // causing an extra frame: 0.2 s gives 12 frames, not 13.
        for (double until = elapsed + seconds; elapsed + 1e-9 < until; elapsed += kFrame)
            harness.step(static_cast<float>(kFrame));
    }

    engine::Sprite* frameSprite() const {
        for (engine::Node* child : launch->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                return sprite;
        }
        return nullptr;
    }

    // The launch frame the sprite shows, 0 when it is none of them.
    int shownFrame() const {
        engine::Sprite* sprite = frameSprite();
        for (int frame = 1; sprite && frame <= LaunchScene::kFrameCount; ++frame) {
            const std::string path = "content/launcher/" + std::to_string(frame) + ".png";
            // The texture cache returns the same object for a path it already holds, so comparing
            // pointers tells which picture the sprite shows.
            if (sprite->getTexture() == Director::getInstance()->getTextureCache()->addImage(path))
                return frame;
        }
        return 0;
    }

    static constexpr double kFrame = 1.0 / 60;
    engine::Harness harness{screenHarnessOptions()};
    LaunchScene* launch = nullptr;
    int endCalls = 0;
    double elapsed = 0;
    // A negative time marks that the callback has not run, since elapsed starts at 0 and only
    // grows.
    double endedAt = -1;
};
} // namespace

TEST_F(LaunchSceneTest, ShowsTheFirstFrameRaisedOnWhiteBeforeTheAnimationRuns) {
    EXPECT_EQ(shownFrame(), 1);
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    ASSERT_NE(frameSprite(), nullptr);
    EXPECT_FLOAT_EQ(frameSprite()->getPosition().x, visible.width / 2);
    EXPECT_FLOAT_EQ(frameSprite()->getPosition().y, visible.height / 2 + 100);
    harness.step();
    const engine::Color4B corner = harness.pixelAt({10, 10});
    EXPECT_EQ((std::vector<int>{corner.r, corner.g, corner.b}), (std::vector<int>{255, 255, 255}));
}

TEST_F(LaunchSceneTest, PlaysTheFramesThenHoldsTheLastThroughThePauseAndEndsOnce) {
    runFor(2.45);
    const int midway = shownFrame();
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 30);
    runFor(2.55);
    EXPECT_EQ(shownFrame(), LaunchScene::kFrameCount);
    // The checks stand at 2.45, 5.0, 8.3 and 8.5 s. The last two enclose the end expected at 8.4
    // s, and the final 5 s show that the callback does not repeat.
    runFor(3.3);
    EXPECT_EQ(shownFrame(), LaunchScene::kFrameCount);
    EXPECT_EQ(endCalls, 0);
    runFor(0.2);
    EXPECT_EQ(endCalls, 1);
    EXPECT_NEAR(endedAt, 8.4, 2 * kFrame);
    runFor(5.0);
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(shownFrame(), LaunchScene::kFrameCount);
}
