// Against the JVM: the small more-games button stays hidden until the host has its image, then appears at its
// size; a tap on it runs the click callback, a touch that leaves it does not but gives the colour back; big
// buttons share one icon counter.
#include "kit/JavaHost.h"

#include "bridge/ZPXMoreGameButton.h"
#include "bridge/ZPXMoreGameManager.h"
#include "engine/app/Harness.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "engine/tests/kit/Pictures.h"
#include "engine/tests/kit/TempFolder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using engine::Vec2;

namespace {
// A 45 x 48 picture on disk, as the host's downloads are.
std::string writePicture(const kit::TempFolder& folder, const std::string& name) {
    // shownIcons later asks the texture cache for a picture by this same path, so the string
    // handed to the host must be kept as it is.
    const std::string path = folder / name;
    kit::writeSolidImage(path, 45, 48, engine::Color4B(220, 220, 220, 220));
    return path;
}

class MoreGameButtonTest : public testing::Test {
protected:
    void SetUp() override {
        JavaHost::env();
        harness.createView();
        JavaHost::start();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        harness.step();
        button = ZPXMoreGameButton::create(true);
        // A fatal failure here ends SetUp and keeps the test body from running, so the tests can
        // use the button without a null check.
        ASSERT_NE(button, nullptr);
        button->setPosition(300, 300);
        // The lambda holds the fixture, so clicks counts the taps the button accepted during one
        // test; gtest builds a new fixture for each.
        button->setClickCall([this](ZPXMoreGameButton*) { ++clicks; });
        scene->addChild(button);
    }

    engine::Harness harness;
    engine::Scene* scene = nullptr;
    ZPXMoreGameButton* button = nullptr;
    int clicks = 0;
};

TEST_F(MoreGameButtonTest, HiddenUntilTheHostHasItsImageThenShownAtItsSize) {
    harness.runFor(1.0);
    EXPECT_FALSE(button->isVisible()) << "the host has no small button image";
    // A hidden button must not take taps, even at its exact position.
    harness.tap(Vec2(300, 300));
    EXPECT_EQ(clicks, 0);

    kit::TempFolder downloads;
    // Only the small button's picture is supplied. The temporary string behind c_str() lives until
    // this call returns.
    JavaHost::setMoreGamesImages(nullptr, writePicture(downloads, "small.png").c_str(), nullptr, {}, true);
    harness.runFor(1.0);
    EXPECT_TRUE(button->isVisible());
    // The 45 x 48 picture is scaled to the default small size of 90 x 96, so both factors come out
    // as 2.
    EXPECT_NEAR(button->getScaleX(), 90.0f / 45, 1e-4);
    EXPECT_NEAR(button->getScaleY(), 96.0f / 48, 1e-4);
    EXPECT_FLOAT_EQ(button->getRotation(), 0.0f);
}

TEST_F(MoreGameButtonTest, ATapRunsTheCallbackAndATouchLeavingItOnlyRestoresTheColour) {
    kit::TempFolder downloads;
    JavaHost::setMoreGamesImages(nullptr, writePicture(downloads, "small.png").c_str(), nullptr, {}, true);
    harness.runFor(1.0);
    ASSERT_TRUE(button->isVisible());

    harness.tap(Vec2(310, 290));
    EXPECT_EQ(clicks, 1);

    // The press alone turns the button grey; the end far outside it at (600, 900) must undo that
    // without counting, so clicks stays at the 1 of the tap above.
    harness.touchBegan(Vec2(300, 300));
    EXPECT_EQ(button->getColor(), engine::Color3B::GRAY);
    harness.touchEnded(Vec2(600, 900));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getColor(), engine::Color3B::WHITE);
}

TEST_F(MoreGameButtonTest, ZeroSizesKeepTheDefaultsAndTheButtonLetsTheManagerGo) {
    // A zero size is ignored, not stored, so each getter still gives its default.
    button->setButtonSize(engine::Size::ZERO);
    button->setSmallButtonSize(engine::Size::ZERO);
    EXPECT_EQ(button->getButtonSize(), engine::Size(103, 142));
    EXPECT_EQ(button->getSmallButtonSize(), engine::Size(90, 96));
    EXPECT_EQ(ZPXMoreGameManager::getInstance()->getDelegate(), button);
    button->removeFromParent();
    harness.step();
    EXPECT_EQ(ZPXMoreGameManager::getInstance()->getDelegate(), nullptr);
}

// The icons each big button shows, by their host paths.
std::set<std::string> shownIcons(const std::vector<ZPXMoreGameButton*>& buttons,
                                 const std::vector<std::string>& paths) {
    // A set drops repeats: two buttons on the same icon give one entry, and it does not matter
    // which button shows which.
    std::set<std::string> shown;
    auto* cache = engine::Director::getInstance()->getTextureCache();
    for (ZPXMoreGameButton* button : buttons)
        for (const std::string& path : paths)
            if (button->getIcon() && button->getIcon()->getTexture() == cache->getTextureForKey(path))
                shown.insert(path);
    return shown;
}

TEST_F(MoreGameButtonTest, BigButtonsShareOneIconCounterThatWraps) {
    kit::TempFolder downloads;
    const std::vector<std::string> icons = {
        writePicture(downloads, "0.png"), writePicture(downloads, "1.png"), writePicture(downloads, "2.png")};
    std::vector<ZPXMoreGameButton*> big = {ZPXMoreGameButton::create(false),
                                           ZPXMoreGameButton::create(false)};
    big[0]->setPosition(200, 600);
    big[1]->setPosition(500, 600);
    scene->addChild(big[0]);
    scene->addChild(big[1]);
    const std::string button = writePicture(downloads, "button.png");
    JavaHost::setMoreGamesImages(button.c_str(), nullptr, icons[0].c_str(),
                                 {icons[0].c_str(), icons[1].c_str(), icons[2].c_str()}, true);
    harness.runFor(1.0);
    ASSERT_TRUE(big[0]->isVisible() && big[1]->isVisible());
    // One entry for two visible buttons means that both begin on the first icon.
    EXPECT_EQ(shownIcons(big, icons), std::set<std::string>{icons[0]});

    // The counter starts at 1 and each button takes the next icon.
    harness.runFor(6.5);
    // About 7.5 s in: one button took index 1 and the other 2, which leaves the counter past the
    // last of three icons.
    EXPECT_EQ(shownIcons(big, icons), (std::set<std::string>{icons[1], icons[2]}));
    // Past the end of the list it starts again at the first.
    harness.runFor(7.0);
    // About 14.5 s in: the counter wrapped, so the pair took indexes 0 and 1. With a counter each,
    // both buttons would show the same icon.
    EXPECT_EQ(shownIcons(big, icons), (std::set<std::string>{icons[0], icons[1]}));
}
} // namespace
