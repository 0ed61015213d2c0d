// The drag sprites driven by scripted touches: the icon that reports its response rectangles, and the
// position finder that stays inside its bounds.
#include "kit/ResourceStage.h"

#include "myComponent/FindPosSprite.h"
#include "myComponent/MoveIconSprite.h"

#include "engine/app/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

#include "engine/tests/kit/TempFolder.h"
#include "TestPictures.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {
// Drags sprites with scripted touches and compares what they report with expected lists. A test
// takes its sprite from icon() or from FindPosSprite, and the dragging ones send touches through
// the harness before reading positions, logs and counters. The icon's callbacks append to two
// lists, journal for rectangle events and phases for touch stages other than moves, and both keep
// growing until a test clears them. Touches and response rectangles are in world space, while a
// sprite's position is in its parent's space.
class DragSpritesTest : public ResourceStage {
protected:
    void SetUp() override {
        writePicture(resources / "icon.png", 40, 40, engine::Color4B(255, 0, 0, 255));
        startStage(640, 960);
    }

    // An icon on a panel at (100, 50), with every report written into the journal.
    MoveIconSprite* icon() {
        // The panel's offset keeps parent space and world space apart: a touch at world (150, 150)
        // is (50, 100) for the icon, so mixing up the two spaces shows in the expected positions.
        Node* panel = Node::create();
        panel->setPosition(Vec2(100, 50));
        scene->addChild(panel);
        MoveIconSprite* sprite = MoveIconSprite::create("icon.png");
        // EXPECT and not ASSERT, because gtest's fatal assertions return void and do not compile
        // in a function that returns a value.
        EXPECT_NE(sprite, nullptr);
        sprite->rectCallback = [this](MoveIconSprite*, int rect, MoveIconSprite::RectEventType type) {
            // Indexed by the event's enum value, so the names must stay in the order of
            // RectEventType.
            static const char* const names[] = {"enter", "move", "respond", "release", "leave"};
            journal.push_back(std::string(names[type]) + " " + std::to_string(rect));
        };
        sprite->touchCallback = [this](MoveIconSprite*, MoveIconSprite::TouchEventType type) {
            // Moves are left out because a drag sends one per step, which would bury the few
            // stages the tests compare.
            if (type != MoveIconSprite::kMoved)
                phases.push_back(type);
        };
        panel->addChild(sprite);
        return sprite;
    }

    std::vector<std::string> journal;
    std::vector<int> phases;
};

TEST_F(DragSpritesTest, TheIconReportsEnteringStayingInAndLeavingItsRectangles) {
    MoveIconSprite* sprite = icon();
    sprite->addResponseRect(Rect(200, 100, 100, 100));
    sprite->addResponseRect(Rect(400, 100, 100, 100));
    sprite->setResponsCount(2);

    // Down at (150, 150), then right in steps of 20 through both rectangles and out again.
    harness->touchBegan(Vec2(150, 150));
    EXPECT_EQ(sprite->getPosition(), Vec2(50, 100)) << "it jumps to the finger, in the panel's space";
    for (float x = 170; x <= 550; x += 20)
        harness->touchMoved(Vec2(x, 150));
    // The judge position is the world point tested against the rectangles. Here it equals the
    // finger, while getPosition() would give the same place less the panel's (100, 50).
    EXPECT_EQ(sprite->getJudgePosition(), Vec2(550, 150));
    harness->touchEnded(Vec2(550, 150));

    // x 210 .. 290 in the first (5 moves), 410 .. 490 in the second (5 moves). "Responded" needs 2 moves
    // inside before it: the 3rd move, then the 6th, the count carrying on across rectangles.
    const std::vector<std::string> expected = {
        "enter 0", "move 0",    "move 0", "move 0", "respond 0", "move 0",    "move 0", "leave 0", "enter 1",
        "move 1",  "respond 1", "move 1", "move 1", "move 1",    "respond 1", "move 1", "leave 1"};
    // Entering and moving are both reported on the first move inside, at x = 210. Leaving comes
    // with the first move beyond the edge, at 310 and again at 510. The count answers a third time
    // on the 9th inside move, at x = 470.
    EXPECT_EQ(journal, expected);
    // A release gives two stages: the general one, then one telling whether the finger was over
    // the icon.
    EXPECT_EQ(phases, (std::vector<int>{MoveIconSprite::kReleased, MoveIconSprite::kReleasedInside}));

    // Let go inside a rectangle: released there; outside its own box: released outside.
    journal.clear();
    phases.clear();
    harness->touchBegan(Vec2(250, 150));
    // No move is sent in between, so the icon still stands where it jumped to, x = 250, and that
    // place gives "release 0". The finger at 350 is in neither rectangle, and it is 100 points
    // from the centre of an icon only 20 points wide to either side, hence released outside.
    harness->touchEnded(Vec2(350, 150));
    EXPECT_EQ(journal, (std::vector<std::string>{"release 0"}));
    EXPECT_EQ(phases, (std::vector<int>{MoveIconSprite::kReleased, MoveIconSprite::kReleasedOutside}));
}

TEST_F(DragSpritesTest, EveryMoveInsideRespondsWithACountOfZero) {
    MoveIconSprite* sprite = icon();
    sprite->addResponseRect(Rect(0, 0, 640, 960));
    // The touch begins inside the rectangle, yet nothing is reported for it; "enter 0" waits for
    // the first move.
    harness->touchBegan(Vec2(300, 300));
    for (int i = 1; i <= 3; ++i)
        harness->touchMoved(Vec2(300.0f + i, 300));
    // A cancelled touch ends the drag with neither a release nor a leave for the rectangle the
    // icon is still in, and with kCancelled as its single stage.
    harness->touchCancelled(Vec2(303, 300));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter 0", "move 0", "respond 0", "move 0", "respond 0",
                                                 "move 0", "respond 0"}));
    EXPECT_EQ(phases, (std::vector<int>{MoveIconSprite::kCancelled}));
}

TEST_F(DragSpritesTest, ADragPointHoldsThatPointOfTheIconUnderTheFinger) {
    MoveIconSprite* sprite = icon();
    // Both points are fractions of the icon's size: (0, 0) is its bottom-left corner and (1, 1)
    // its top-right. The first is held under the finger, the second is tested against rectangles.
    sprite->setDragPoint(Vec2(0, 0));
    sprite->setResponsePoint(Vec2(1, 1));
    harness->touchBegan(Vec2(300, 300));
    harness->touchMoved(Vec2(320, 300));
    harness->touchMoved(Vec2(340, 300));
    // Placed from the previous location: the bottom-left corner on (320, 300).
    EXPECT_EQ(sprite->getPosition(), Vec2(240, 270));
    // The bottom-left corner is on (320, 300) and the icon is 40 by 40, so the opposite corner is
    // at (360, 340). In the panel's space that same corner is (220, 250), and half the icon more
    // gives the centre, (240, 270).
    EXPECT_EQ(sprite->getJudgePosition(), Vec2(360, 340)) << "the top-right corner in world space";

    // Not draggable, it stays; not eventable, it does not even jump.
    sprite->setDragAble(false);
    harness->touchMoved(Vec2(400, 300));
    EXPECT_EQ(sprite->getPosition(), Vec2(240, 270));
    harness->touchEnded(Vec2(400, 300));
    sprite->setEventAble(false);
    harness->tap(Vec2(10, 10));
    EXPECT_EQ(sprite->getPosition(), Vec2(240, 270));
}

TEST_F(DragSpritesTest, RectanglesAreKeptOnceAndRenumberedWithTheirNodes) {
    MoveIconSprite* sprite = icon();
    sprite->addResponseRect(Rect(0, 0, 10, 10));
    // An equal rectangle is dropped with a log line, so the numbers of the others do not shift.
    sprite->addResponseRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(sprite->getResponseRects().size(), 1u);
    EXPECT_EQ(harness->logs().count("This rect is already exist. Please do not add it again!"), 1u);

    std::vector<Node*> nodes;
    for (int i = 0; i < 3; ++i) {
        Node* node = Node::create();
        node->setContentSize(engine::Size(30, 30));
        node->setPosition(Vec2(100.0f * (i + 1), 400));
        scene->addChild(node);
        // The node's rectangle is added behind the plain one, so nodes 0, 1 and 2 get the numbers
        // 1, 2 and 3. Number 0 belongs to the rectangle added without a node.
        sprite->addResponseRectByNode(node);
        nodes.push_back(node);
    }
    sprite->addResponseRectByNode(nodes[0]);
    ASSERT_EQ(sprite->getResponseRects().size(), 4u);
    EXPECT_EQ(sprite->getResponseRects()[2], Rect(200, 400, 30, 30));
    EXPECT_EQ(sprite->isInRect(Vec2(215, 415)), 2);
    EXPECT_EQ(sprite->isInRect(Vec2(5, 500)), -1);

    // Removal closes the gap in rectangles and nodes together: old number 2 becomes 1 and 3
    // becomes 2. A caller that stored numbers must look them up again.
    sprite->removeRectById(1);
    EXPECT_EQ(sprite->getRectNodeById(1), nodes[1]);
    EXPECT_EQ(sprite->getRectNodeById(2), nodes[2]);
    EXPECT_EQ(sprite->getRectNodeById(3), nullptr);
    EXPECT_EQ(sprite->isInRect(Vec2(215, 415)), 1);

    sprite->removeRectById(7);
    EXPECT_TRUE(harness->logs().contains("MoveIconSprite::removeRectById: no rectangle 7 of 3"));
    sprite->removeRectNodeById(1);
    EXPECT_EQ(sprite->getRectNodeById(1), nullptr);
    sprite->removeAllRect();
    EXPECT_TRUE(sprite->getResponseRects().empty());
    EXPECT_EQ(sprite->getRectNodeById(2), nullptr);
    EXPECT_EQ(MoveIconSprite::create("missing.png"), nullptr);
}

TEST_F(DragSpritesTest, ThePositionFinderStaysInsideTheVisibleAreaAndLogsWhereItIsLetGo) {
    FindPosSprite* probe = FindPosSprite::create("icon.png");
    ASSERT_NE(probe, nullptr);
    probe->setPosition(Vec2(600, 300));
    scene->addChild(probe);
    int moved = 0;
    int ended = 0;
    probe->setMovedCallback([&](FindPosSprite*) { ++moved; });
    probe->setEndedCallback([&](FindPosSprite*) { ++ended; });

    // A miss is not taken.
    harness->touchBegan(Vec2(300, 300));
    EXPECT_FALSE(probe->isTouched());
    harness->touchEnded(Vec2(300, 300));
    EXPECT_EQ(ended, 0);

    harness->touchBegan(Vec2(600, 300));
    harness->touchMoved(Vec2(630, 300));
    harness->touchMoved(Vec2(660, 300));
    harness->touchMoved(Vec2(690, 300));
    harness->touchEnded(Vec2(690, 300));
    // The limit applies to the centre, not the edges: at x = 630 the right edge is at 650, past
    // the 640-point screen, and the move is still accepted. The next two would put the centre
    // beyond 640, so they are refused and logged, and the moved callback stays at one call.
    EXPECT_EQ(probe->getPosition(), Vec2(630, 300));
    EXPECT_EQ(harness->logs().count("==== out of range ===="), 2u);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(harness->logs().contains("Vec2(630, 300)"));

    // With the replacing callback it no longer moves itself, and that callback ends the drag instead.
    int replaced = 0;
    probe->setReplaceCallback([&](FindPosSprite*) { ++replaced; });
    harness->drag(Vec2(630, 300), Vec2(500, 300), 4);
    EXPECT_EQ(probe->getPosition(), Vec2(630, 300));
    // Called once for a drag of four moves, so it marks the end of the drag and not its steps.
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(ended, 1);

    // Hidden or disabled it takes nothing.
    for (bool hidden : {true, false}) {
        // The two flags are set opposite to each other, so one pass tests hidden but enabled and
        // the other shown but disabled.
        probe->setVisible(!hidden);
        probe->setEnabled(hidden);
        harness->touchBegan(Vec2(630, 300));
        harness->touchEnded(Vec2(630, 300));
        EXPECT_EQ(replaced, 1) << hidden;
    }
}

TEST_F(DragSpritesTest, AFinderMadeFromAFrameTakesNoTouch) {
    FindPosSprite* model = FindPosSprite::create("icon.png");
    ASSERT_NE(model, nullptr);
    FindPosSprite* probe = FindPosSprite::createWithSpriteFrame(model->getSpriteFrame());
    ASSERT_NE(probe, nullptr);
    probe->setPosition(Vec2(300, 300));
    scene->addChild(probe);
    int began = 0;
    probe->setBeganCallback([&](FindPosSprite*) { ++began; });
    // The drag starts on the sprite's centre, where a finder made from a file would take it.
    harness->drag(Vec2(300, 300), Vec2(350, 300), 5);
    EXPECT_EQ(began, 0);
    EXPECT_EQ(probe->getPosition(), Vec2(300, 300));
    EXPECT_EQ(FindPosSprite::createWithSpriteFrame(nullptr), nullptr);
}
} // namespace
