/*
 * Exercises the helper on a running scene with simulated touches and time: the screen lock,
 * delayed calls, random identifiers, colour layers, the visibility check and touch bindings on
 * nodes. What a touch did is read from counters, one for the scene's own listener and one for a
 * listener placed last, so a swallowed touch shows as a counter that stays put. Delays are checked
 * by running the clock to just short of the time and then just past it. The node binding tests
 * build on the same fixture and record the phases their callback receives.
 */
#include "util/CommonHelper.h"
#include "engine/tests/kit/Found.h"

#include "LockStage.h"

#include "engine/app/Harness.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Director;
using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {
// A scene on stage, and listeners that tell which touches got past the lock or the bound nodes.
class CommonHelperTest : public LockStage {
protected:
    void SetUp() override {
        LockStage::SetUp();
        helper = CommonHelper::getInstance();
    }

    // Counts the touches that reach the end of the dispatch order (fixed priority above 0).
    void listenLast() {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Answers false so that the touch is counted but not claimed; the counter therefore goes
        // up once per touch, at its start.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++reachedLast;
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    // Counts by tag, so a lock made by the other utility is included.
    int locks() const { return tagged(CommonHelper::kLockTag); }

    CommonHelper* helper = nullptr;
    int reachedLast = 0;
};

TEST_F(CommonHelperTest, OneLockCoversTheVisibleAreaAndTakesEveryTouchUntilUnlocked) {
    listenOnScene();
    listenLast();
    // Locking twice is deliberate: calls are not counted, and the first unlock ends the lock.
    helper->lockScreen();
    helper->lockScreen();
    ASSERT_EQ(locks(), 1);

    Node* lock = FOUND(scene->getChildByTag(CommonHelper::kLockTag));
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    const Rect box = lock->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 0);
    EXPECT_FLOAT_EQ(box.origin.y, 0);
    EXPECT_FLOAT_EQ(box.size.width, visible.width);
    EXPECT_FLOAT_EQ(box.size.height, visible.height);
    // Both orders are raised, the one among siblings and the one for the whole scene.
    EXPECT_EQ(lock->getLocalZOrder(), 65534);
    EXPECT_FLOAT_EQ(lock->getGlobalZOrder(), 65534.0f);

    // Two opposite corners, one unit inside the edge, and the centre.
    for (const Vec2& point : {Vec2(1, 1), Vec2(visible.width / 2, visible.height / 2),
                              Vec2(visible.width - 1, visible.height - 1)})
        harness.tap(point);
    EXPECT_EQ(reachedScene, 0);
    EXPECT_EQ(reachedLast, 0);

    // The second lock added nothing, so one unlock frees the screen.
    helper->unlockScreen();
    EXPECT_EQ(locks(), 0);
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(reachedScene, 1);
}

TEST_F(CommonHelperTest, EitherUtilityRemovesTheOthersLock) {
    listenOnScene();
    UtilSet::getInstance()->lockScreen();
    // The scene is locked already, by tag, so this adds nothing.
    helper->lockScreen();
    EXPECT_EQ(locks(), 1);
    // This lock was made by the other utility; the shared tag is what lets the helper find and
    // remove it.
    helper->unlockScreen();
    EXPECT_EQ(locks(), 0);

    helper->lockScreen();
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(reachedScene, 0);
    UtilSet::getInstance()->unlockScreen();
    EXPECT_EQ(locks(), 0);
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(reachedScene, 1);
}

// Takes the lock when its entering transition is over, as the map does on its first visit.
class LockingScene : public engine::Scene {
public:
    static LockingScene* create() { return engine::createAutoreleased<LockingScene>(); }
    void onEnterTransitionDidFinish() override {
        // The base call comes first, so the scene has finished entering before the lock is taken.
        engine::Scene::onEnterTransitionDidFinish();
        CommonHelper::getInstance()->lockScreen();
    }
};

TEST_F(CommonHelperTest, ALockTakenAsATransitionEndsStaysWithTheSceneItBroughtIn) {
    LockingScene* next = LockingScene::create();
    Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, next));
    // Twice the length of the fade, so the transition scene has given way to the new one.
    harness.runFor(1.0);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), next);
    // The transition is a scene as well; a lock put on that one would leave this lookup null.
    EXPECT_NE(next->getChildByTag(CommonHelper::kLockTag), nullptr);
    helper->unlockScreen();
    EXPECT_EQ(next->getChildByTag(CommonHelper::kLockTag), nullptr);
}

TEST(CommonHelperWithoutSceneTest, LockAndUnlockDoNothing) {
    engine::Harness harness;
    harness.createView();
    // The case depends on this, which is why it uses a bare harness and not the fixture that puts
    // a scene on stage.
    ASSERT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    CommonHelper::getInstance()->lockScreen();
    CommonHelper::getInstance()->unlockScreen();
    harness.step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(CommonHelperTest, ADelayedCallWithoutANodeFiresOnceAfterItsDelay) {
    int calls = 0;
    const std::string key = helper->delayInvoked(
        0.5f, [&calls] { ++calls; }, nullptr);
    // The key is as long as the text randomUUID returns.
    EXPECT_EQ(key.size(), 36u);

    // 0.45 s is short of the 0.5 s delay and 0.55 s is past it. The further 2 s would hold several
    // more calls if the timer repeated.
    harness.runFor(0.45);
    EXPECT_EQ(calls, 0);
    harness.runFor(0.1);
    EXPECT_EQ(calls, 1);
    harness.runFor(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(CommonHelperTest, ADelayedCallOnANodeDiesWithTheNode) {
    Node* kept = Node::create();
    Node* removed = Node::create();
    scene->addChild(kept);
    scene->addChild(removed);
    std::vector<std::string> calls;
    helper->delayInvoked(
        0.3f, [&calls] { calls.push_back("kept"); }, kept);
    helper->delayInvoked(
        0.3f, [&calls] { calls.push_back("removed"); }, removed);
    // Taken off before its delay is over, so its call must be dropped while the other one, of
    // equal length, still fires. The names in the list tell which of them ran.
    removed->removeFromParent();

    harness.runFor(0.25);
    EXPECT_TRUE(calls.empty());
    harness.runFor(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"kept"});
}

TEST_F(CommonHelperTest, ADelayedCallWithoutACallbackIsRefused) {
    // The empty key is how a caller learns that nothing was scheduled.
    EXPECT_EQ(helper->delayInvoked(0.1f, nullptr, nullptr), "");
    EXPECT_TRUE(harness.logs().contains("CommonHelper::delayInvoked: no callback"));
    // Runs past the delay to show that no empty callback is called later.
    harness.runFor(0.2);
}

TEST_F(CommonHelperTest, RandomUUIDsAreLettersWithDashesAtFixedPlaces) {
    for (const bool lower : {true, false}) {
        for (int round = 0; round < 50; ++round) {
            const std::string uuid = helper->randomUUID(lower);
            ASSERT_EQ(uuid.size(), 36u);
            for (size_t i = 0; i < uuid.size(); ++i) {
                // Groups of 8, 4, 4, 4 and 12 characters put the dashes at 8, 13, 18 and 23: 32
                // letters and 4 dashes make 36.
                if (i == 8 || i == 13 || i == 18 || i == 23) {
                    EXPECT_EQ(uuid[i], '-') << uuid;
                } else {
                    const char base = lower ? 'a' : 'A';
                    // The whole alphabet is allowed, not just hexadecimal digits, so the text does
                    // not parse as a standard UUID.
                    EXPECT_TRUE(uuid[i] >= base && uuid[i] < base + 26) << uuid;
                }
            }
        }
    }
    EXPECT_NE(helper->randomUUID(true), helper->randomUUID(true));
}

TEST_F(CommonHelperTest, AColourLayerIsCentredOnTheRectangleOriginUntilItsAnchorMoves) {
    engine::LayerColor* layer = helper->createLayerColor(Rect(100, 200, 50, 60), engine::Color4B(1, 2, 3, 4));
    ASSERT_NE(layer, nullptr);
    Rect box = layer->getBoundingBox();
    // The rectangle's origin is where the middle of the layer goes: 100 - 50 / 2 = 75 and 200 - 60
    // / 2 = 170.
    EXPECT_FLOAT_EQ(box.origin.x, 75);
    EXPECT_FLOAT_EQ(box.origin.y, 170);
    EXPECT_FLOAT_EQ(box.size.width, 50);
    EXPECT_FLOAT_EQ(box.size.height, 60);
    // The colour's alpha becomes the layer's opacity.
    EXPECT_EQ(layer->getOpacity(), 4);

    // A touch layer of a scene, made for the design size on a larger screen, then centred on it.
    engine::LayerColor* touchLayer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), 640, 960);
    helper->setLayerColorCenterOfScreen(touchLayer);
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    box = touchLayer->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 0);
    EXPECT_FLOAT_EQ(box.origin.y, 0);
    // Centring alone is not enough: the 640 x 960 layer must also end up with the size of the
    // visible area.
    EXPECT_FLOAT_EQ(box.size.width, visible.width);
    EXPECT_FLOAT_EQ(box.size.height, visible.height);
}

TEST_F(CommonHelperTest, AncestorVisibility) {
    Node* top = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    top->addChild(middle);
    middle->addChild(leaf);
    scene->addChild(top);

    struct Case {
        bool top, middle, leaf, expected;
    };
    // All visible, then each level hidden on its own. The last case shows that the node itself
    // counts, not just its ancestors.
    for (const Case& c : {Case{true, true, true, true}, Case{false, true, true, false},
                          Case{true, false, true, false}, Case{true, true, false, false}}) {
        top->setVisible(c.top);
        middle->setVisible(c.middle);
        leaf->setVisible(c.leaf);
        EXPECT_EQ(helper->isAncestorsVisible(leaf), c.expected) << c.top << c.middle << c.leaf;
    }
    // A null node counts as visible.
    EXPECT_TRUE(helper->isAncestorsVisible(nullptr));
}

// A 100 x 100 node at (200, 300) inside a parent that is itself moved, so that the hit test has to convert.
class CommonHelperNodeEventTest : public CommonHelperTest {
protected:
    // The base fixture must be set up first, as it provides the scene the parent is added to.
    void SetUp() override {
        CommonHelperTest::SetUp();
        parent = Node::create();
        parent->setPosition(Vec2(50, 50));
        scene->addChild(parent);
        node = Node::create();
        node->setContentSize(engine::Size(100, 100));
        node->setPosition(Vec2(200, 300));
        parent->addChild(node);
    }

    // The callback stores the phase and checks the node and the touch each time. The phases are 0
    // for began, 1 for moved, 2 for ended and 3 for cancelled.
    CommonHelper::EventCallback record() {
        return [this](const CommonHelper::_EventParams& params) {
            phases.push_back(params.phase);
            EXPECT_EQ(params.getRef<Node>(), node);
            EXPECT_NE(params.touch, nullptr);
        };
    }

    Node* parent = nullptr;
    Node* node = nullptr;
    std::vector<int> phases;
};

TEST_F(CommonHelperNodeEventTest, TouchesInsideTheBoxAreTakenAndReportEveryPhase) {
    listenLast();
    helper->addNodeEvent(node, record());
    // The node covers (250, 350) to (350, 450) on the screen.
    harness.tap(Vec2(240, 360));
    harness.tap(Vec2(260, 460));
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(reachedLast, 2);

    harness.drag(Vec2(260, 360), Vec2(300, 400), 2);
    // The drag's two steps give the two moves between began and ended.
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 1, 2}));
    // Without move the node stays put; swallowing kept the touch from the later listener.
    EXPECT_EQ(node->getPosition(), Vec2(200, 300));
    // Still the 2 from the taps outside the box.
    EXPECT_EQ(reachedLast, 2);

    phases.clear();
    harness.touchBegan(Vec2(300, 400));
    harness.touchCancelled(Vec2(300, 400));
    EXPECT_EQ(phases, (std::vector<int>{0, 3}));
}

TEST_F(CommonHelperNodeEventTest, AHiddenAncestorLetsTheTouchPass) {
    listenLast();
    helper->addNodeEvent(node, record());
    // The node itself stays visible, and the tap at its centre must still go through to the last
    // listener.
    parent->setVisible(false);
    harness.tap(Vec2(300, 400));
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(reachedLast, 1);
}

TEST_F(CommonHelperNodeEventTest, AMoveBindingCarriesTheNodeAndTakesAnEmptyCallback) {
    listenLast();
    helper->addNodeMoveEvent(node, nullptr);
    harness.drag(Vec2(300, 400), Vec2(340, 370), 4);
    // The drag moves by (40, -30) over four steps, so 200 + 40 = 240 and 300 - 30 = 270; a step
    // lost or applied twice would show in the sum.
    EXPECT_FLOAT_EQ(node->getPositionX(), 240);
    EXPECT_FLOAT_EQ(node->getPositionY(), 270);
    EXPECT_EQ(reachedLast, 0);
}

TEST_F(CommonHelperNodeEventTest, WithoutSwallowingLaterListenersSeeTheTouchToo) {
    listenLast();
    // The last argument turns swallowing off. The node still gets its began and ended phases, and
    // the later listener counts the same touch.
    helper->addNodeEvent(node, record(), false);
    harness.tap(Vec2(300, 400));
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
    EXPECT_EQ(reachedLast, 1);
}
} // namespace
