// The canvas painter's own operations: the target cache's positions, resetting the canvas, whole pictures
// drawn in, and the touch painter's handling of the finger.
#include "kit/ScribbleTestKit.h"

#include "depends/component/scribble/ScribbleTouchNode.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const Color4B kClear(0, 0, 0, 0), kWhite(255, 255, 255, 255), kRed(255, 0, 0, 255);

// The test keeps the first sprite's pointer and compares later targets with it, so a second sprite
// made for the same path would fail even if it stood in the right place.
TEST(CanvasPainter, TheTargetOfAPathIsMadeOnceAndMovedOnlyByThePositionForm) {
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(32, 32);
    ASSERT_NE(painter, nullptr);
    const std::string path = stage.writeImage("face.png", 8, 8, uniform(kRed));
    ASSERT_TRUE(painter->useTarget(path, Vec2(4, 5)));
    Sprite* target = painter->getScribble()->getTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getPosition(), Vec2(4, 5));

    ASSERT_TRUE(painter->useTarget(path, Vec2(10, 12)));
    EXPECT_EQ(painter->getScribble()->getTarget(), target) << "the cached sprite, moved";
    EXPECT_EQ(target->getPosition(), Vec2(10, 12));
    ASSERT_TRUE(painter->useTarget(path));
    EXPECT_EQ(target->getPosition(), Vec2(10, 12)) << "the path form keeps the place";
    // addTarget returns true for a path already kept but ignores the position given: (1, 1) is
    // passed and the sprite stays at (10, 12).
    ASSERT_TRUE(painter->addTarget(path, Vec2(1, 1)));
    EXPECT_EQ(target->getPosition(), Vec2(10, 12)) << "adding a kept path changes nothing";

    // A new path starts at the canvas centre.
    ASSERT_TRUE(painter->useTarget(stage.writeImage("lip.png", 8, 8, uniform(kWhite))));
    EXPECT_EQ(painter->getScribble()->getTarget()->getPosition(), Vec2(16, 16));
}

TEST(CanvasPainter, ResetRestoresTheCanvasPictureAndEmptiesIt) {
    PaintStage stage;
    ScribbleNode* painter = stage.addPainter(16, 16);
    ASSERT_NE(painter, nullptr);
    // A whole picture lands at the canvas's bottom-left corner.
    painter->paint(stage.writeImage("mark.png", 4, 4, uniform(kRed)));
    Picture canvas = readCanvas(painter);
    // A 4 x 4 picture covers columns and rows 0 to 3, so the red corner at (3, 3) and its two
    // clear neighbours fix both size and place.
    EXPECT_EQ(canvas.at(0, 0), kRed);
    EXPECT_EQ(canvas.at(3, 3), kRed);
    EXPECT_EQ(canvas.at(4, 3), kClear);
    EXPECT_EQ(canvas.at(3, 4), kClear);

    Sprite* picture = painter->getCanvas()->getSprite();
    // Opacity and tint are changed first, or the checks after the reset would pass even if it
    // restored nothing.
    picture->setOpacity(0);
    picture->setColor(Color3B(0, 0, 0));
    EXPECT_TRUE(painter->resetCanvas());
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_EQ(picture->getColor(), Color3B::WHITE);
    canvas = readCanvas(painter);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(canvas.at(x, y), kClear) << "pixel (" << x << ", " << y << ")";
}

// A 16 x 16 touch painter whose one-pixel brush halves the canvas under it, so each pixel's alpha counts the
// stamps on it.
struct TouchStage : PaintStage {
    ScribbleTouchNode* painter = ScribbleTouchNode::create(Size(16, 16));
    TouchStage() {
        // A constructor cannot use gtest's ASSERT macros, so a failed create leaves the pointer
        // null and each test checks it before use.
        if (!painter)
            return;
        addPainter(painter);
        useBrushTexture(painter, makeTexture(1, 1, uniform(kWhite)), Scribble::kBrushMultiplyAlpha);
        painter->useTarget(makeSprite(16, 16, uniform(kWhite)), Vec2(8, 8));
        painter->setBrushSolid(false, 0.5f);
        // Opaque white starts the count at alpha 255; on a clear canvas halving would leave 0 and
        // no stamp would show.
        fillCanvas(painter, kWhite);
    }
    // Alpha runs from 255 to about 128, 64 and 32 as stamps add up, and the limits 192, 96 and 48
    // lie midway between those steps, so rounding does not change the count. A result of 3 means
    // three or more. Only row 8 is read, so touches must be at y 8.5 to be counted.
    int stampsAt(int x) const {
        const int alpha = readCanvas(painter).at(x, 8).a;
        return alpha > 192 ? 0 : alpha > 96 ? 1 : alpha > 48 ? 2 : 3;
    }
};

TEST(TouchPainter, AMoveStampsFromTheFingerBackTowardsWhereItWas) {
    TouchStage stage;
    ASSERT_NE(stage.painter, nullptr);
    stage.harness->touchBegan({2.5f, 8.5f});
    stage.harness->touchMoved({12.5f, 8.5f});
    EXPECT_EQ(stage.stampsAt(2), 1) << "the start: stamped when the touch began, not by the move";
    EXPECT_EQ(stage.stampsAt(3), 1);
    EXPECT_EQ(stage.stampsAt(12), 1) << "the finger's new place";
    EXPECT_EQ(stage.stampsAt(13), 0);
    stage.harness->touchEnded({12.5f, 8.5f});
    EXPECT_EQ(stage.stampsAt(12), 2) << "and again when it lifts";
}

TEST(TouchPainter, DisabledItLetsTouchesPassToTheListenersBehind) {
    TouchStage stage;
    ASSERT_NE(stage.painter, nullptr);
    int behind = 0;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    // The increment both counts the touch and makes the result true, so this listener claims what
    // reaches it.
    listener->onTouchBegan = [&behind](Touch*, Event*) { return ++behind > 0; };
    // The dispatcher belongs to the Director and the callback refers to a local variable, so the
    // listener must be removed before the test returns. The checks in between are EXPECTs, which
    // do not leave the test early.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 2);

    stage.harness->tap({8.5f, 8.5f});
    EXPECT_EQ(behind, 0) << "claimed and swallowed";
    EXPECT_EQ(stage.stampsAt(8), 2) << "stamped on began and on ended";

    stage.painter->disable();
    EXPECT_FALSE(stage.painter->isEnabled());
    // The second tap uses column 4, which the first tap at column 8 left unstamped, so 0 here can
    // only mean that the disabled painter drew nothing.
    stage.harness->tap({4.5f, 8.5f});
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(stage.stampsAt(4), 0);
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

} // namespace
