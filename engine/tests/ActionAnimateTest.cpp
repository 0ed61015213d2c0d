/*
 * Plays Animate actions on a sprite in steps of 1/60 s and checks which frame is visible after
 * each one. The fixture drives its own ActionManager by hand, so time moves only when a test
 * updates it. Frames are told apart by the x position of their rectangle, and run and changes turn
 * that into the updates at which the picture switched.
 */
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Frames are 10-pixel-wide rectangles of one texture; frame i starts at x = 10 i. The texture needs no GL
// storage: only its identity and the rectangles matter here.
class ActionAnimate : public ::testing::Test {
protected:
    void SetUp() override {
        manager = new ActionManager();
        texture = new Texture2D();
        // The original rectangle lies at x = 100, so shown() gives 10 for it, an index the short
        // animations here do not reach.
        sprite = Sprite::createWithTexture(texture, Rect(100, 0, 10, 10));
        sprite->retain();
        sprite->setActionManager(manager);
        // Called by hand because the sprite is in no scene that would do it.
        sprite->onEnter();
    }
    void TearDown() override {
        // Cleanup comes first so that the sprite's actions end while the manager and the texture
        // still exist.
        sprite->cleanup();
        sprite->release();
        texture->release();
        manager->release();
        AutoreleasePool::getInstance()->clear();
    }
    Animation* animation(int frames, float delay, unsigned loops, bool restore) {
        Vector<SpriteFrame*> list;
        for (int i = 0; i < frames; ++i)
            list.pushBack(SpriteFrame::createWithTexture(texture, Rect(10.0f * i, 0, 10, 10)));
        Animation* a = Animation::createWithSpriteFrames(list, delay, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // Divides by the frame width: x = 30 is frame 3.
    int shown() const { return static_cast<int>(sprite->getTextureRect().origin.x / 10); }
    // The frame shown after each of `count` updates.
    std::vector<int> run(int count) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            manager->update(kFrame);
            seen.push_back(shown());
        }
        return seen;
    }

    ActionManager* manager = nullptr;
    Texture2D* texture = nullptr;
    Sprite* sprite = nullptr;
};

// Index of the update (1-based) at which each frame change is seen.
std::vector<int> changes(const std::vector<int>& seen) {
    std::vector<int> at;
    for (size_t i = 0; i < seen.size(); ++i)
        if (i == 0 || seen[i] != seen[i - 1])
            at.push_back(static_cast<int>(i) + 1);
    return at;
}

} // namespace

TEST_F(ActionAnimate, EachFrameShowsForItsDelay) {
    auto* animate = Animate::create(animation(4, 0.1f, 1, false));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);
    std::vector<int> seen = run(30);
    EXPECT_EQ(seen[0], 0);
    // A delay of 0.1 s is six updates, so frame 1 appears at update 6, frame 2 at 12 and frame 3
    // at 18. The action is over at update 24, and the remaining updates show that the last frame
    // stays.
    EXPECT_EQ(changes(seen), (std::vector<int>{1, 6, 12, 18}));
    EXPECT_EQ(seen.back(), 3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionAnimate, LoopsStartOverAndTheEndMayRestoreTheFrame) {
    sprite->runAction(Animate::create(animation(2, 0.1f, 2, true)));
    // Two frames of 0.1 s played twice take 24 updates; stopping at 23 leaves the action one short
    // of its end.
    std::vector<int> seen = run(23);
    EXPECT_EQ(changes(seen), (std::vector<int>{1, 6, 12, 18}));
    // Index 13 is update 14, inside the second loop, where frame 0 is showing again.
    EXPECT_EQ(seen[13], 0);
    // 0.4 s: done, and the original frame (at x = 100) is back.
    run(1);
    EXPECT_EQ(shown(), 10);
}

TEST_F(ActionAnimate, RestoresOnRemovalToo) {
    sprite->runAction(Animate::create(animation(4, 0.1f, 1, true)));
    // Eight updates are about 0.13 s, in the middle of frame 1, so the action is still running
    // when it is removed.
    run(8);
    ASSERT_EQ(shown(), 1);
    sprite->stopAllActions();
    EXPECT_EQ(shown(), 10);
}

TEST_F(ActionAnimate, ReverseShowsTheFramesBackwards) {
    Animate* forward = Animate::create(animation(3, 0.1f, 1, false));
    sprite->runAction(forward->reverse());
    std::vector<int> seen = run(18);
    // Indices 0, 6 and 12 are updates 1, 7 and 13. The last two lie one past the switches at 6 and
    // 12, so rounding at a switch cannot affect them.
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[6], 1);
    EXPECT_EQ(seen[12], 0);
}

TEST_F(ActionAnimate, LongFrameInASequenceEndsOnTheLastFrame) {
    bool called = false;
    sprite->runAction(Sequence::create(Animate::create(animation(49, 0.1f, 1, false)),
                                       CallFunc::create([&] { called = true; }), nullptr));
    // One step of 10 s passes the whole 4.9 s animation. It must still land on frame 48, and the
    // sequence must reach the callback within the same update.
    manager->update(10);
    EXPECT_EQ(shown(), 48);
    EXPECT_TRUE(called);
}

TEST_F(ActionAnimate, BadInputIsLoggedAndHarmless) {
    // Created before the bad calls so that it sees their messages, which are checked at the end.
    LogCapture capture;
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    Animate* empty = Animate::create(animation(0, 0.1f, 1, false));
    ASSERT_NE(empty, nullptr);
    EXPECT_FLOAT_EQ(empty->getDuration(), 0);
    sprite->runAction(empty);
    run(1);
    // An animation without frames lasts no time: it is finished after one update and leaves the
    // original picture alone.
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // A plain node has no picture to change, so running the action on it may only produce a log
    // message.
    Node* plain = Node::create();
    plain->setActionManager(manager);
    plain->onEnter();
    plain->runAction(Animate::create(animation(2, 0.1f, 1, true)));
    run(30);
    EXPECT_TRUE(capture.contains("not a sprite"));
    EXPECT_TRUE(capture.contains("no frames"));
    EXPECT_TRUE(capture.contains("the animation is null"));
    // TearDown knows only the sprite, so this node's actions are cleared here.
    plain->cleanup();
}
