// The item wheel spun by scripted drags on the simulated clock: the fling's speed, the slowing turn, the
// stop with the nearest item on the marker, and the window of items shown when they exceed one turn.
#include "kit/ResourceStage.h"

#include "myComponent/UIRotateScrollPan.h"

#include "TestPictures.h"

#include "engine/app/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;

namespace {
// Spins a wheel of items with timed drags and checks how fast it starts, how long it turns and
// which item it stops on. fling() spreads a drag over frames, so length and duration give the
// speed, and turnUntilStopped() then steps the clock until the wheel rests. Rotation grows
// clockwise while item degrees grow anticlockwise, so an item's place on the circle is its degree
// minus the rotation. Tests that set a rotation by hand run a frame before reading the selection
// or the visible items.
const Vec2 kCentre(320, 480);

class ItemWheelTest : public ResourceStage {
protected:
    void SetUp() override { startStage(640, 960); }

    // Builds a wheel of radius 200 with items step degrees apart and the marker at the given
    // degree, and runs one frame on it. That frame may already report a selection, so a test that
    // reads the reported list clears it first.
    UIRotateScrollPan* wheel(int count, float step, float marker) {
        engine::Vector<Node*> items;
        for (int i = 0; i < count; ++i) {
            Node* item = Node::create();
            item->setContentSize(engine::Size(40, 40));
            items.pushBack(item);
        }
        UIRotateScrollPan* made = UIRotateScrollPan::create(items, 200, step);
        EXPECT_NE(made, nullptr);
        made->setPosition(kCentre);
        made->setMarkerDegree(marker);
        made->setRotateEventCallBack([this](UIRotateScrollPan*, int index) { reported.push_back(index); });
        scene->addChild(made);
        harness->step();
        return made;
    }

    // A straight drag 150 points above the centre, one move per frame.
    void fling(float fromX, float toX, int frames) {
        const float y = kCentre.y + 150;
        harness->touchBegan(Vec2(fromX, y));
        for (int i = 1; i <= frames; ++i) {
            // The clock must advance between moves, since the speed depends on the time the drag
            // took: 30 frames make 0.5 s.
            harness->step();
            harness->touchMoved(
                Vec2(fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(frames), y));
        }
        harness->touchEnded(Vec2(toX, y));
    }

    // Frames until the turn stops: its length in seconds, and the rotation just before the snap.
    double turnUntilStopped(UIRotateScrollPan* spun, float& beforeSnap) {
        // Steps frame by frame and keeps the rotation from before the latest one. When the loop
        // ends, beforeSnap is the rotation at the start of the stopping frame. The 10-second limit
        // lets a wheel that keeps turning fail the test instead of hanging it.
        double seconds = 0;
        beforeSnap = spun->getWheel()->getRotation();
        while (spun->isAutoRotating() && seconds < 10) {
            beforeSnap = spun->getWheel()->getRotation();
            harness->step();
            seconds += 1.0 / 60;
        }
        return seconds;
    }

    // Brings an angle into one turn. fmod keeps the sign of its argument, so -30 stays -30 and
    // needs the added 360 to become 330.
    static float onCircle(float degrees) {
        const float wrapped = std::fmod(degrees, 360.0f);
        return wrapped < 0 ? wrapped + 360 : wrapped;
    }

    std::vector<int> reported;
};

TEST_F(ItemWheelTest, AFlingStopsWithTheNearestItemOnTheMarker) {
    struct Case {
        const char* name;
        float fromX, toX;
        int frames;
        float speed;
        double seconds;
    };
    // Speed is drag length over time: 300 points in 0.5 s give 600, and 120 points in 0.5 s give
    // 240. The last case would give 300 / 0.1 = 3000 and is held to 1000. The turn loses 800 per
    // second, so it lasts speed / 800: 600 gives 0.75 s and 1000 gives 1.25 s.
    const Case cases[] = {
        {"the 300-point drag in 0.5 s, clockwise", 170, 470, 30, 600, 0.75},
        {"the same anticlockwise", 470, 170, 30, 600, 0.75},
        {"slow", 200, 320, 30, 240, 0.3},
        {"fast, held to the top speed", 470, 170, 6, 1000, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIRotateScrollPan* spun = wheel(12, 30, 90);
        // The list and the logs are shared by all cases, so leftovers could satisfy the checks
        // below.
        reported.clear();
        harness->logs().clear();
        const float before = spun->getWheel()->getRotation();
        fling(c.fromX, c.toX, c.frames);
        const float afterDrag = spun->getWheel()->getRotation();
        EXPECT_EQ(afterDrag > before, c.toX > c.fromX) << "the wheel follows the finger round";
        EXPECT_TRUE(spun->isAutoRotating());
        EXPECT_NEAR(spun->getStartSpeed(), c.speed, 0.5f);
        char shown[48];
        // Formatted with the same %f as the log line, because the comparison is on text and the
        // measured speed may differ slightly from the round number.
        std::snprintf(shown, sizeof shown, "onTouchEnded : %f", spun->getStartSpeed());
        EXPECT_TRUE(harness->logs().contains(shown));

        float beforeSnap = 0;
        // Time is counted in whole frames, so the tolerance is one and a half of them.
        EXPECT_NEAR(turnUntilStopped(spun, beforeSnap), c.seconds, 1.5 / 60);
        const float rotation = spun->getWheel()->getRotation();
        EXPECT_EQ(beforeSnap > afterDrag, c.toX > c.fromX) << "it turned on the same way";
        // Items are 30 degrees apart, so the nearest is at most 15 away; the extra 0.001 absorbs
        // rounding.
        EXPECT_LE(std::fabs(rotation - beforeSnap), 15.001f) << "the nearest item, not the next";
        // The selected item stands on the marker, and was the last one reported.
        const int selected = spun->getSelected();
        // At rotation 0 the marker's 90 degrees are those of item 3. Turned 30 clockwise, item 4
        // stands there, as 120 - 30 = 90.
        EXPECT_NEAR(onCircle(spun->getItemDegree(selected) - rotation), 90, 1e-3f);
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), selected);
        EXPECT_TRUE(
            harness->logs().contains("_updateMakerSelected : " + std::to_string(selected) + " selected"));
        // The next case puts its wheel on the same centre, where this one would still receive the
        // touches.
        spun->removeFromParent();
    }
}

TEST_F(ItemWheelTest, SmallMovesAndTouchesOffTheWheelDoNotTurnIt) {
    UIRotateScrollPan* spun = wheel(12, 30, 90);
    harness->touchBegan(Vec2(320, 630));
    harness->step();
    harness->touchMoved(Vec2(322, 630));
    harness->touchMoved(Vec2(320, 631));
    EXPECT_FLOAT_EQ(spun->getWheel()->getRotation(), 0);
    harness->touchEnded(Vec2(320, 631));

    // Farther than 1.2 radii, or with the wheel hidden, a drag is not taken.
    harness->runFor(1);
    const float rotation = spun->getWheel()->getRotation();
    // This drag runs 420 points above the centre, beyond the limit of 1.2 * 200 = 240 along its
    // whole length. The one after it starts about 212 points away, so there it is the hidden state
    // that keeps the wheel still.
    harness->drag(Vec2(40, 900), Vec2(600, 900), 10);
    spun->setVisible(false);
    harness->drag(Vec2(170, 630), Vec2(470, 630), 10);
    harness->runFor(1);
    EXPECT_FLOAT_EQ(spun->getWheel()->getRotation(), rotation);
}

TEST_F(ItemWheelTest, ItemsThatFitInOneTurnAllStayWhereTheyAre) {
    UIRotateScrollPan* spun = wheel(8, 45, 0);
    // 8 items of 45 degrees fill exactly 360, so none has to be hidden or moved.
    EXPECT_EQ(spun->getWindowCount(), 8);
    for (float rotation : {0.0f, 100.0f, -250.0f, 700.0f}) {
        spun->getWheel()->setRotation(rotation);
        harness->step();
        for (int i = 0; i < 8; ++i) {
            Node* item = spun->getWheel()->getChildByTag(i);
            EXPECT_TRUE(item->isVisible()) << i;
            EXPECT_FLOAT_EQ(spun->getItemDegree(i), 45.0f * i);
        }
    }
    // With the marker at 0 the item just below 360 is found too.
    spun->getWheel()->setRotation(-44);
    harness->step();
    // Item 7 stands at 315 + 44 = 359, one degree from the marker across the wrap, while item 0 is
    // 44 away. Comparing plain differences without wrapping would pick item 0.
    EXPECT_EQ(spun->getSelected(), 7);
}

TEST_F(ItemWheelTest, MoreItemsThanOneTurnShowOneTurnAroundTheMarker) {
    UIRotateScrollPan* spun = wheel(16, 30, 90);
    // 16 items of 30 degrees would need 480, so 12 are shown and 4 wait hidden. Shown all at once,
    // items 12 to 15 would cover items 0 to 3.
    EXPECT_EQ(spun->getWindowCount(), 12);
    for (float rotation : {0.0f, -95.0f, -400.0f, 170.0f, 1000.0f}) {
        SCOPED_TRACE(rotation);
        spun->getWheel()->setRotation(rotation);
        harness->step();
        std::set<int> places;
        int shown = 0;
        for (Node* item : spun->getWheel()->getChildren()) {
            if (!item->isVisible())
                continue;
            ++shown;
            const float degrees = spun->getItemDegree(item->getTag());
            EXPECT_NEAR(std::fmod(degrees, 30.0f), 0, 1e-3f);
            // Two visible items in one place collapse into one entry of the set, which the size
            // check below detects. The remainder is needed because 359.9999 rounds to 360, which
            // is the same place as 0.
            places.insert(static_cast<int>(std::lround(onCircle(degrees - rotation))) % 360);
        }
        EXPECT_EQ(shown, 12);
        EXPECT_EQ(places.size(), 12u) << "one turn, each place once";
        EXPECT_TRUE(spun->getWheel()->getChildByTag(spun->getSelected())->isVisible());
    }
    EXPECT_EQ(UIRotateScrollPan::create(engine::Vector<Node*>(), 200, 30), nullptr);
}

TEST_F(ItemWheelTest, AWheelOfNumberedImagesSkipsTheMissingOnes) {
    writePicture(resources / "wheel/item1.png", 40, 40, engine::Color4B(255, 0, 0, 255));
    writePicture(resources / "wheel/item3.png", 40, 40, engine::Color4B(0, 0, 255, 255));
    UIRotateScrollPan* spun = UIRotateScrollPan::create("wheel/item%d.png", 100, 90, 1, 3);
    ASSERT_NE(spun, nullptr);
    EXPECT_EQ(spun->getWheel()->getChildrenCount(), 2u);
    EXPECT_TRUE(harness->logs().contains("UIRotateScrollPan: no image \"wheel/item2.png\"; skipped"));
    // Indexed in the order given: the third image is item 1, a quarter turn on.
    EXPECT_EQ(spun->getWheel()->getChildByTag(1)->getPosition().y, 100);
    // A step of 0 degrees is refused, and so is a pattern for which no image is found.
    EXPECT_EQ(UIRotateScrollPan::create("wheel/item%d.png", 100, 0, 1, 3), nullptr);
    EXPECT_EQ(UIRotateScrollPan::create("wheel/none%d.png", 100, 90, 1, 3), nullptr);

    spun->setPosition(kCentre);
    spun->setBg("wheel/item3.png", Vec2::ZERO);
    spun->setBg("wheel/item1.png", Vec2(5, 5));
    scene->addChild(spun);
    harness->step();
    // The items are 100 points out and 40 wide, so they do not reach the centre and the pixel read
    // there belongs to the background.
    EXPECT_EQ(harness->pixelAt(kCentre), engine::Color4B(255, 0, 0, 255))
        << "the second picture replaced the first";
}
} // namespace
