/*
 * Drives nodes through a real scene frame by frame and checks when their timers, actions and
 * handed-over functions run, then how they place and order their children. Each test that needs
 * frames builds a Stage, changes the tree and steps the harness; counters captured by reference
 * record the calls. A node outside the running scene gets no ticks, and a test that keeps one
 * there over several frames holds its own reference to it.
 */
#include "engine/actions/Move.h"
#include "engine/app/Harness.h"
#include "engine/platform/EngineThreadQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine;

namespace {
struct Stage {
    Harness harness{{.frameWidth = 32, .frameHeight = 32}};
    Scene* scene = nullptr;
    Stage() {
        harness.createView();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // This first step lets the scene start, so a child added afterwards joins a running scene.
        harness.step();
    }
};
} // namespace

TEST(NodeLifecycle, TimersAndActionsWaitUntilTheNodeEnters) {
    Stage stage;
    Node* node = Node::create();
    // Without a parent, only this reference keeps the node alive over the 60 frames; it is given
    // back once the scene holds the node.
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    node->runAction(MoveBy::create(0.5f, Vec2(50, 0)));
    stage.harness.stepFrames(60);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));

    stage.scene->addChild(node);
    node->release();
    // Thirty frames make half a second: five ticks of 0.1 s and the whole 0.5 s move. Had the 60
    // frames outside the scene counted, there would be more ticks.
    stage.harness.stepFrames(30);
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

TEST(NodeLifecycle, ExitPausesAndCleanupStops) {
    Stage stage;
    Node* node = Node::create();
    stage.scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "every frame");
    stage.harness.stepFrames(3);
    EXPECT_EQ(ticks, 3);

    node->retain();
    // Passing false keeps the timer, merely paused, so adding the node again resumes it: 3 ticks
    // before, none while out, 2 after.
    node->removeFromParentAndCleanup(false);
    stage.harness.stepFrames(3);
    EXPECT_EQ(ticks, 3);
    stage.scene->addChild(node);
    stage.harness.stepFrames(2);
    EXPECT_EQ(ticks, 5);

    node->removeFromParent(); // with cleanup: the timer is gone for good
    stage.scene->addChild(node);
    node->release();
    stage.harness.stepFrames(2);
    EXPECT_EQ(ticks, 5);
}

TEST(NodeLifecycle, DestroyedNodeIsNeverCalledBack) {
    Stage stage;
    int calls = 0;
    {
        Node* node = Node::create();
        stage.scene->addChild(node);
        node->scheduleOnce([&](float) { ++calls; }, 0.5f, "later");
        // No retain here, so nothing in the test keeps the node once its parent lets go. The 60
        // frames run well past the 0.5 s delay at which the callback would have come.
        node->removeFromParent();
    }
    stage.harness.stepFrames(60);
    EXPECT_EQ(calls, 0);
}

TEST(EngineThread, HandedOverFunctionRunsOnTheNextFrame) {
    Stage stage;
    std::vector<int> order;
    std::thread worker([&] {
        EngineThreadQueue::getInstance()->performInEngineThread([&] { order.push_back(1); });
        EngineThreadQueue::getInstance()->performInEngineThread([&] { order.push_back(2); });
    });
    // Joining first means both functions are queued before the check and no other thread touches
    // the vector. It is still empty because queuing runs nothing; the next step runs them in the
    // order they were handed over.
    worker.join();
    EXPECT_TRUE(order.empty());
    stage.harness.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(NodeGeometry, TransformsConversionsAndBoundingBox) {
    Stage stage;
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    stage.scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(90); // clockwise
    parent->addChild(child);

    // The child's centre sits at its position.
    Vec2 centre = child->convertToWorldSpace(Vec2(5, 10));
    // (5, 10) is the anchor point, so it lands on the child's position (10, 10); the parent
    // doubles that and adds (100, 50), giving (120, 70).
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 70, 1e-4);
    // Clockwise: the child's top edge midpoint (5, 20) turns to the right of the centre.
    Vec2 top = child->convertToWorldSpace(Vec2(5, 20));
    // The offset (0, 10) from the centre turns to (10, 0), so the point is (20, 10) in the parent
    // and (140, 70) in the world.
    EXPECT_NEAR(top.x, 140, 1e-4);
    EXPECT_NEAR(top.y, 70, 1e-4);
    Vec2 back = child->convertToNodeSpace(top);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 20, 1e-4);

    // The box is in the parent's space, so the parent's scale of 2 is not in it. Turned by 90
    // degrees, 10 x 20 becomes 20 x 10 around (10, 10), which starts at (0, 5).
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 1e-4);
    EXPECT_NEAR(box.getMinY(), 5, 1e-4);
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 10, 1e-4);

    // With the anchor ignored for position, the origin sits at the position.
    Node* layerLike = Node::create();
    layerLike->setContentSize(Size(10, 10));
    layerLike->setAnchorPoint(Vec2(0.5f, 0.5f));
    layerLike->setIgnoreAnchorPointForPosition(true);
    layerLike->setPosition(30, 40);
    EXPECT_EQ(layerLike->getBoundingBox(), Rect(30, 40, 10, 10));
}

TEST(NodeChildren, OrderByZThenArrivalAndLookUps) {
    Stage stage;
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    root->addChild(a, 1, 7);
    root->addChild(b, -1, "b");
    root->addChild(c, 1);
    // No frame is stepped for this tree, so the test sorts it by hand. Equal z falls back to
    // arrival: b at -1, then a before c at 1.
    root->sortAllChildren();
    ASSERT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(root->getChildren().at(0), b);
    EXPECT_EQ(root->getChildren().at(1), a);
    EXPECT_EQ(root->getChildren().at(2), c);
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByName("b"), b);
    a->setLocalZOrder(1); // unchanged z keeps the place
    c->setLocalZOrder(0);
    root->sortAllChildren();
    EXPECT_EQ(root->getChildren().at(1), c);
}
