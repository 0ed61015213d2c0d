// The utility singleton's screen lock, delayed calls and captures, on a stage: a lock takes every touch and
// stacks, an unlock removes one lock, a delayed call goes with the scene it was made in, and a capture draws
// the nodes scaled and centred and puts them back.
#include "util/UtilSet.h"

#include "LockStage.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/tests/kit/Pictures.h"

#include <gtest/gtest.h>

using engine::Director;
using engine::Vec2;

namespace {
class UtilSetTest : public LockStage {
protected:
    int locks() const { return tagged(UtilSet::kLockTag); }
};

TEST_F(UtilSetTest, ALockSwallowsTouchesAndEachUnlockRemovesOneLock) {
    listenOnScene();
    UtilSet* util = UtilSet::getInstance();
    util->lockScreen();
    util->lockScreen();
    EXPECT_EQ(locks(), 2);
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(reachedScene, 0);

    util->unlockScreen();
    EXPECT_EQ(locks(), 1);
    harness.tap(Vec2(600, 1200));
    EXPECT_EQ(reachedScene, 0) << "one lock is still there";

    util->unlockScreen();
    EXPECT_EQ(locks(), 0);
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(reachedScene, 1);
    util->unlockScreen();
    EXPECT_EQ(locks(), 0);
}

TEST_F(UtilSetTest, ADelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    UtilSet::getInstance()->delayInvoked(0.5f, [&](float) { ++calls; });
    harness.runFor(0.45);
    EXPECT_EQ(calls, 0);
    harness.runFor(0.1);
    EXPECT_EQ(calls, 1);
    harness.runFor(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilSetTest, ADelayedCallDoesNotOutliveItsScene) {
    int calls = 0;
    UtilSet::getInstance()->delayInvoked(0.5f, [&](float) { ++calls; });
    Director::getInstance()->replaceScene(engine::Scene::create());
    harness.runFor(1.0);
    EXPECT_EQ(calls, 0);
}

// The captures scale from the visible size (720 x 1280 here): a target twice its width and 20 pixels high is
// drawn at scale 2 (2.2 for the HZ form), with the node's centre at the target's centre plus the offset.
struct CaptureCase {
    const char* name;
    bool hz;
    Vec2 offset;
    float scale;
};

void PrintTo(const CaptureCase& c, std::ostream* out) {
    *out << c.name;
}

class UtilSetCaptureTest : public UtilSetTest, public testing::WithParamInterface<CaptureCase> {};

TEST_P(UtilSetCaptureTest, DrawsTheNodesScaledAndCentredAndPutsThemBack) {
    const CaptureCase& c = GetParam();
    const engine::Color4B red(255, 0, 0, 255);
    // 50 x 4 at (100, 200), ignoring its anchor: all of its placement changes for the capture.
    engine::LayerColor* bar = engine::LayerColor::create(red, 50, 4);
    ASSERT_NE(bar, nullptr);
    bar->setPosition(100, 200);
    bar->setScale(1.5f, 0.5f);
    bar->setAnchorPoint(Vec2(0.2f, 0.8f));
    scene->addChild(bar);
    const engine::Size size(1440, 20);
    engine::RenderTexture* target = c.hz ? UtilSet::getInstance()->captureScreenHZ({bar}, size, c.offset)
                                         : UtilSet::getInstance()->captureScreen({bar}, size);
    ASSERT_NE(target, nullptr);

    EXPECT_EQ(bar->getPosition(), Vec2(100, 200));
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(bar->getScaleY(), 0.5f);
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.2f, 0.8f));
    EXPECT_TRUE(bar->isIgnoreAnchorPointForPosition());

    engine::Image* picture = target->newImage();
    ASSERT_NE(picture, nullptr);
    auto alphaAt = [picture](float x, float yFromBottom) {
        const int row = picture->getHeight() - 1 - static_cast<int>(yFromBottom);
        return kit::imagePixel(*picture, static_cast<int>(x), row).a;
    };
    const float centreX = 720 + c.offset.x, centreY = 10 + c.offset.y;
    const float halfWidth = 25 * c.scale, halfHeight = 2 * c.scale;
    EXPECT_EQ(alphaAt(centreX, centreY), 255);
    // Just inside and just outside each side, one pixel off the edge.
    EXPECT_EQ(alphaAt(centreX - halfWidth + 1, centreY), 255);
    EXPECT_EQ(alphaAt(centreX + halfWidth - 1.5f, centreY), 255);
    EXPECT_EQ(alphaAt(centreX - halfWidth - 1.5f, centreY), 0);
    EXPECT_EQ(alphaAt(centreX + halfWidth + 1, centreY), 0);
    EXPECT_EQ(alphaAt(centreX, centreY + halfHeight - 1.5f), 255);
    EXPECT_EQ(alphaAt(centreX, centreY - halfHeight + 1), 255);
    EXPECT_EQ(alphaAt(centreX, centreY + halfHeight + 1), 0);
    EXPECT_EQ(alphaAt(centreX, centreY - halfHeight - 1.5f), 0);
    picture->release();
}

INSTANTIATE_TEST_SUITE_P(Captures, UtilSetCaptureTest,
                         testing::Values(CaptureCase{"ScreenAtScaleTwo", false, Vec2::ZERO, 2.0f},
                                         CaptureCase{"HzAtScaleTwoPointTwo", true, Vec2::ZERO, 2.2f},
                                         CaptureCase{"HzCentredAtTheOffset", true, Vec2(-300, 3), 2.2f}),
                         [](const testing::TestParamInfo<CaptureCase>& info) { return info.param.name; });
} // namespace
