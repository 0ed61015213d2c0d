/*
 * Checks a strip of background images that scrolls inside a scroll view. The fixture writes plain
 * coloured pictures, starts a stage of a chosen size and adds the strip to its scene. Some tests
 * then read the layout from the sprites' boxes and the content size, while the scrolling test
 * drags the strip and reads pixels, where the colour tells which picture is on screen. start()
 * must come before stage(), since the strip needs both the pictures and the scene.
 */
#include "myComponent/CycleScrollView.h"

#include "engine/app/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "manage/QKVisibleRect.h"

#include "TestPictures.h"
#include "engine/tests/kit/TempFolder.h"
#include "kit/ResourceStage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Color4B;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kYellow(255, 255, 0, 255);

// A strip on a scene of the given frame, with the design area fitted into it; images from a temp folder.
class CycleScrollViewTest : public ResourceStage {
protected:
    // The widths differ on purpose: with 1136 and 1000 a wrong order or a wrong offset shows up in
    // the numbers. The frame size is left to the test because it decides the design offset.
    void start(int frameWidth, int frameHeight) {
        writePicture(resources / "bg/a.png", 1136, 960, kRed);
        writePicture(resources / "bg/b.png", 1000, 960, kGreen);
        writePicture(resources / "bg/left.png", 300, 960, kBlue);
        writePicture(resources / "bg/right.png", 300, 960, kYellow);
        writePicture(resources / "bg/tall.png", 640, 700, kRed);
        startStage(frameWidth, frameHeight);
    }

    CycleScrollView* stage(const std::vector<std::string>& paths,
                           int direction = CycleScrollView::kHorizontal) {
        // A strip that could not be created is returned as null and not added, so the tests check
        // the result before using it.
        CycleScrollView* strip = CycleScrollView::create(paths, direction);
        if (strip)
            scene->addChild(strip);
        return strip;
    }
};

TEST_F(CycleScrollViewTest, ImagesLieEdgeToEdgeThroughTheMiddleWithTheExtrasOutsideBothEnds) {
    start(640, 960);
    CycleScrollView* strip = stage({"bg/a.png", "bg/b.png"});
    ASSERT_NE(strip, nullptr);
    strip->addExtraLeft("bg/left.png");
    strip->addExtraRight("bg/right.png");

    ASSERT_EQ(strip->getBgSprites().size(), 2u);
    const Sprite* first = strip->getBgSprites().at(0);
    const Sprite* second = strip->getBgSprites().at(1);
    EXPECT_EQ(first->getBoundingBox().getMinX(), 0);
    // The second image starts where the first one ends, at its width of 1136. Together they make
    // 1136 + 1000 = 2136.
    EXPECT_EQ(second->getBoundingBox().getMinX(), 1136);
    EXPECT_EQ(first->getBoundingBox().getMidY(), 480);
    EXPECT_EQ(second->getBoundingBox().getMidY(), 480);
    EXPECT_EQ(strip->getScrollView()->getContentSize().width, 2136);
    EXPECT_EQ(strip->getContainer()->getContentSize().width, 2136);
    // The extras lie outside 0 to 2136 and add nothing to the content size, so normal scrolling
    // cannot come to rest on them.
    EXPECT_EQ(strip->getExtraLeft()->getBoundingBox().getMaxX(), 0);
    EXPECT_EQ(strip->getExtraRight()->getBoundingBox().getMinX(), 2136);
    EXPECT_EQ(strip->getExtraRight()->getBoundingBox().getMidY(), 480);
    // The furthest offset brings the content's right end to the right side of the 640 wide view:
    // 640 - 2136 = -1496.
    EXPECT_EQ(strip->getScrollView()->minContainerOffset().x, 640 - 2136);
}

TEST_F(CycleScrollViewTest, AMissingImageLeavesNoGap) {
    start(640, 960);
    CycleScrollView* strip = stage({"bg/a.png", "bg/missing.png", "bg/b.png"});
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->getBgSprites().size(), 2u);
    // The image after the missing one takes its place at 1136, and the total width counts the
    // loaded images alone.
    EXPECT_EQ(strip->getBgSprites().at(1)->getBoundingBox().getMinX(), 1136);
    EXPECT_EQ(strip->getScrollView()->getContentSize().width, 2136);
    EXPECT_TRUE(harness->logs().contains("bg/missing.png"));

    // A missing extra is ignored: nothing is made for it.
    strip->addExtraLeft("bg/missing.png");
    EXPECT_EQ(strip->getExtraLeft(), nullptr);
}

TEST_F(CycleScrollViewTest, CallersNodesAreRaisedByTheDesignOffsetAndANullNodeIsRefused) {
    // 720 x 1280 shows 640 x 1137.78 design units: the design area starts 88.89 up.
    start(720, 1280);
    CycleScrollView* strip = stage({"bg/a.png", "bg/b.png"});
    ASSERT_NE(strip, nullptr);
    Node* building = Node::create();
    building->setPosition(Vec2(970, 100));
    strip->addChildToContainer(building);
    EXPECT_EQ(building->getParent(), strip->getContainer());
    // The offset is added to the height and not to x. A caller can go on using design coordinates
    // while the strip fills the taller visible area.
    EXPECT_FLOAT_EQ(building->getPositionX(), 970);
    EXPECT_NEAR(building->getPositionY(), 100 + QKVisibleRect::getDesignOffset().y, 0.001f);
    // The frame scales by 720 / 640 = 1.125, so 1280 pixels are 1137.78 units. The 177.78 beyond
    // the design height of 960 split into 88.89 below and above.
    EXPECT_NEAR(QKVisibleRect::getDesignOffset().y, 88.89f, 0.01f);
    // The strip itself fills the visible area and runs its images through its middle.
    EXPECT_NEAR(strip->getBgSprites().at(0)->getPositionY(), 568, 0.001f);

    const size_t children = strip->getContainer()->getChildrenCount();
    strip->addChildToContainer(nullptr);
    EXPECT_EQ(strip->getContainer()->getChildrenCount(), children);
    EXPECT_TRUE(harness->logs().contains("Child node can not be none!"));
}

TEST_F(CycleScrollViewTest, TheStripScrollsWithinItsEndsAndShowsAnExtraOnlyWhileBouncingPastOne) {
    start(640, 960);
    CycleScrollView* strip = stage({"bg/a.png", "bg/b.png"});
    ASSERT_NE(strip, nullptr);
    strip->addExtraLeft("bg/left.png");
    strip->addExtraRight("bg/right.png");
    Node* building = Node::create();
    building->setPosition(Vec2(1500, 480));
    strip->addChildToContainer(building);
    harness->step();
    EXPECT_EQ(harness->pixelAt(Vec2(20, 480)), kRed);

    // Pulled past the start, the extra left image shows in the gap.
    harness->touchBegan(Vec2(100, 480));
    // Moving in steps of 20 drags the content as a finger would. The gap has to become wider than
    // 20 for the pixel read below to lie in it.
    for (int x = 120; x <= 300; x += 20)
        harness->touchMoved(Vec2(static_cast<float>(x), 480));
    harness->step();
    EXPECT_GT(strip->getScrollView()->getContentOffset().x, 0);
    EXPECT_EQ(harness->pixelAt(Vec2(20, 480)), kBlue);
    harness->touchEnded(Vec2(300, 480));
    // Time for the bounce back to the start, after which the left extra is out of sight again.
    harness->runFor(2.0);
    EXPECT_EQ(strip->getScrollView()->getContentOffset(), Vec2::ZERO);
    EXPECT_EQ(harness->pixelAt(Vec2(20, 480)), kRed);

    // A long swipe the other way ends at the far end, not beyond it and not round again.
    harness->drag(Vec2(600, 480), Vec2(40, 480), 4);
    harness->drag(Vec2(600, 480), Vec2(40, 480), 4);
    harness->drag(Vec2(600, 480), Vec2(40, 480), 4);
    harness->runFor(3.0);
    EXPECT_EQ(strip->getScrollView()->getContentOffset().x, 640 - 2136);
    // At the far end this pixel is at 620 + 1496 = 2116 in the content, inside the green second
    // image. Yellow would mean the strip went too far, red that it started again.
    EXPECT_EQ(harness->pixelAt(Vec2(620, 480)), kGreen);
    // The caller's node went along with the background.
    EXPECT_FLOAT_EQ(building->convertToWorldSpace(Vec2::ZERO).x, 1500 + 640 - 2136);
}

TEST_F(CycleScrollViewTest, AVerticalStripStacksItsImagesUpwardsThroughTheMiddle) {
    start(640, 960);
    // The same path twice gives two sprites, the second starting at the first one's height of 700.
    CycleScrollView* strip = stage({"bg/tall.png", "bg/tall.png"}, CycleScrollView::kVertical);
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->getBgSprites().size(), 2u);
    EXPECT_EQ(strip->getBgSprites().at(0)->getBoundingBox().getMinY(), 0);
    EXPECT_EQ(strip->getBgSprites().at(1)->getBoundingBox().getMinY(), 700);
    EXPECT_EQ(strip->getBgSprites().at(1)->getBoundingBox().getMidX(), 320);
    EXPECT_EQ(strip->getScrollView()->getContentSize().height, 1400);
    EXPECT_EQ(strip->getScrollView()->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
}
} // namespace
