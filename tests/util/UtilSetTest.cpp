// The utility singleton's screen lock and delayed calls, on a stage: a lock takes every touch and stacks, an
// unlock removes one lock, and a delayed call goes with the scene it was made in.
#include "util/UtilSet.h"

#include "LockStage.h"

#include "engine/scene/Director.h"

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
} // namespace
