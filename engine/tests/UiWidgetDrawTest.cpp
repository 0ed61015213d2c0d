/*
 * Draws widgets into a 200 x 100 frame and reads the pixels back. The fixture writes solid-colour
 * pictures into a temporary folder that serves as resource root, so the colour of a single pixel
 * tells which picture a widget shows at that point. The tests change a widget, step the harness to
 * draw a new frame and then read it. Glyphs have no single spot that is sure to be inked, so text
 * is checked by counting bright pixels instead.
 */
#include "engine/app/Harness.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "kit/Pictures.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

const Color4B kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kGrey(128, 128, 128, 255),
    kWhite(255, 255, 255, 255);
// kNone is how a spot with nothing drawn reads. kDark stays below the threshold of brightPixels,
// so a title over it can be counted alone.
const Color4B kNone(0, 0, 0, 0), kDark(20, 20, 20, 255);

class WidgetDraw : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<Harness>(
            HarnessOptions{.frameWidth = 200, .frameHeight = 100, .resourceRoot = root});
        ASSERT_NE(harness->createView(), nullptr);
        writeImage("green.png", 80, 40, kGreen);
        writeImage("blue.png", 80, 40, kBlue);
        writeImage("grey.png", 80, 40, kGrey);
        writeImage("dark.png", 80, 40, kDark);
        writeImage("white.png", 100, 20, kWhite);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        harness->step();
    }

    void TearDown() override { harness.reset(); }

    void writeImage(const std::string& name, int w, int h, Color4B colour) {
        kit::writeSolidImage(root + "/" + name, w, h, colour, false);
    }

    // Pixels of a frame rectangle whose red channel is above 128.
    int brightPixels(int x, int y, int w, int h, bool redOnly = false) const {
        std::vector<uint8_t> pixels = harness->readFramePixels(x, y, w, h);
        int count = 0;
        // Four bytes a pixel, red first and green second. White ink has as much green as red, so
        // redOnly leaves it out.
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] > 128 && (!redOnly || pixels[i + 1] < 64))
                ++count;
        return count;
    }

    // Must stay declared before root, which is initialised from it.
    kit::TempFolder folder;
    std::string root = folder.path();
    std::unique_ptr<Harness> harness;
    Scene* scene = nullptr;
};

TEST_F(WidgetDraw, TextDrawsReadablePixelsInItsRectangle) {
    Text* text = Text::create("Hello", 40);
    ASSERT_NE(text, nullptr);
    text->setPosition(100, 50);
    scene->addChild(text);
    const Size size = text->getContentSize();
    EXPECT_GT(size.width, 60);
    EXPECT_GT(size.height, 30);
    harness->step();

    // The position is the text's centre, so the corner lies half its size away.
    const int x = static_cast<int>(100 - size.width / 2), y = static_cast<int>(50 - size.height / 2);
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    const int ink = brightPixels(x, y, w, h);
    EXPECT_GT(ink, 200) << "glyphs are drawn";
    EXPECT_LT(ink, w * h / 2) << "glyphs, not a block";
    EXPECT_EQ(brightPixels(0, 0, 200, 100), ink) << "nothing outside its rectangle";

    text->setTextColor(Color4B(255, 0, 0, 255));
    harness->step();
    // White and pure red have the same red channel, so the count must not change.
    EXPECT_EQ(brightPixels(x, y, w, h, true), ink) << "red now";

    text->setString("Hello world");
    EXPECT_GT(text->getContentSize().width, size.width);
    text->setString("");
    EXPECT_EQ(text->getContentSize(), Size::ZERO);
    harness->step();
    EXPECT_EQ(brightPixels(0, 0, 200, 100), 0);
}

TEST_F(WidgetDraw, ATextWithItsOwnWidthBreaksBetweenWords) {
    Text* line = Text::create("one two three", 20);
    const float lineHeight = line->getContentSize().height;
    Text* area = Text::create("one two three", 20);
    // Turns off sizing by content first, so that the box set next is kept rather than fitted to
    // the text.
    area->ignoreContentAdaptWithSize(false);
    area->setContentSize(Size(70, 90));
    area->setAnchorPoint(Vec2::ZERO);
    area->setPosition(10, 5);
    scene->addChild(area);
    EXPECT_EQ(area->getContentSize(), Size(70, 90));
    harness->step();

    // Rows with ink span about three lines, and no ink lies right of the box.
    std::vector<uint8_t> pixels = harness->readFramePixels(0, 0, 200, 100);
    int top = -1, bottom = -1;
    for (int row = 0; row < 100; ++row)
        for (int col = 0; col < 200; ++col)
            if (pixels[(static_cast<size_t>(row) * 200 + static_cast<size_t>(col)) * 4] > 128) {
                // The box starts at x = 10 and is 70 wide, so its last column is 79.
                EXPECT_LT(col, 80);
                if (top < 0)
                    top = row;
                bottom = row;
            }
    ASSERT_GE(top, 0);
    // Ink more than two line heights apart needs a third line. Only the distance counts, so it
    // does not matter which end of the frame row 0 is.
    EXPECT_GT(bottom - top, 2 * lineHeight);
}

TEST_F(WidgetDraw, AButtonShowsItsStatesAndItsTitle) {
    Button* button = Button::create("green.png", "blue.png", "grey.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    button->setPosition(100, 50);
    scene->addChild(button);
    harness->step();
    EXPECT_EQ(harness->pixelAt({100, 50}), kGreen);
    // The button is 80 wide around x = 100 and ends at 140, so 142 lies just outside it.
    EXPECT_EQ(harness->pixelAt({142, 50}), kNone);

    harness->touchBegan({100, 50});
    harness->step();
    EXPECT_EQ(harness->pixelAt({100, 50}), kBlue);
    // Grown to a width of 88 it ends at 144 and covers 142.
    EXPECT_EQ(harness->pixelAt({142, 50}), kBlue) << "pressed, drawn 10 % larger";
    harness->touchEnded({100, 50});
    harness->step();
    EXPECT_EQ(harness->pixelAt({100, 50}), kGreen);

    button->setEnabled(false);
    harness->step();
    EXPECT_EQ(harness->pixelAt({100, 50}), kGrey);
    button->setEnabled(true);
    button->setBright(false);
    harness->step();
    EXPECT_EQ(harness->pixelAt({100, 50}), kGrey);

    // Lies exactly over the first button, whose grey has a red of 128 and so would not count as
    // bright either.
    Button* titled = Button::create("dark.png");
    titled->setTitleText("OK");
    titled->setTitleFontSize(30);
    titled->setPosition(100, 50);
    scene->addChild(titled);
    harness->step();
    EXPECT_GT(brightPixels(60, 30, 80, 40), 50) << "the title over the dark picture";
}

TEST_F(WidgetDraw, ACheckBoxShowsItsCrossOnlyWhileSelected) {
    CheckBox* box = CheckBox::create("green.png", "blue.png");
    box->setPosition(100, 50);
    scene->addChild(box);
    harness->step();
    EXPECT_EQ(harness->pixelAt({100, 50}), kGreen);
    box->setSelected(true);
    harness->step();
    EXPECT_EQ(harness->pixelAt({100, 50}), kBlue);
}

TEST_F(WidgetDraw, ALoadingBarShowsItsPercentFromItsSide) {
    LoadingBar* bar = LoadingBar::create("white.png", 50);
    ASSERT_NE(bar, nullptr);
    bar->setAnchorPoint(Vec2::ZERO);
    bar->setPosition(50, 40);
    scene->addChild(bar);
    harness->step();
    // The bar spans x = 50 to 150; half of it from the left ends at 100, so 60 is filled and 140
    // is not.
    EXPECT_EQ(harness->pixelAt({60, 50}), kWhite);
    EXPECT_EQ(harness->pixelAt({140, 50}), kNone);

    bar->setDirection(LoadingBar::Direction::RIGHT);
    harness->step();
    EXPECT_EQ(harness->pixelAt({60, 50}), kNone);
    EXPECT_EQ(harness->pixelAt({140, 50}), kWhite);

    bar->setPercent(250);
    // Values are limited to 0 to 100: 250 becomes 100, and -3 below becomes 0.
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    bar->setPercent(-3);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    harness->step();
    EXPECT_EQ(harness->pixelAt({140, 50}), kNone);
}

TEST_F(WidgetDraw, APanelDrawsItsBackgroundAndClipsItsChildren) {
    Layout* panel = Layout::create();
    panel->setContentSize(Size(60, 60));
    panel->setPosition(20, 20);
    panel->setBackgroundColor(kBlue);
    scene->addChild(panel);
    Button* child = Button::create("green.png");
    child->setAnchorPoint(Vec2::ZERO);
    child->setPosition(30, 30); // reaches (130, 90) on screen, past the panel
    panel->addChild(child);
    harness->step();
    // The panel covers 20 to 80 on both axes, the child 50 to 130 by 50 to 90. So (60, 60) lies in
    // both and (100, 60) in the child alone.
    EXPECT_EQ(harness->pixelAt({25, 25}), kBlue);
    EXPECT_EQ(harness->pixelAt({60, 60}), kGreen);
    EXPECT_EQ(harness->pixelAt({100, 60}), kGreen) << "not clipped yet";

    panel->setClippingEnabled(true);
    harness->step();
    EXPECT_EQ(harness->pixelAt({60, 60}), kGreen);
    EXPECT_EQ(harness->pixelAt({100, 60}), kNone);

    // The colour is taken away first, so that the grey can only come from the picture. Both points
    // read below miss the child, which starts at 50.
    panel->setBackgroundColor(Color4B::TRANSPARENT);
    panel->setBackgroundImage("grey.png");
    harness->step();
    EXPECT_EQ(harness->pixelAt({25, 25}), kGrey) << "the picture is stretched over the panel";
    EXPECT_EQ(harness->pixelAt({78, 45}), kGrey);
}

} // namespace
