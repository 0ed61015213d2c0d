/*
 * Drives the popups with simulated taps and time, and checks their look, the touches they hold
 * back and the callbacks they run. A test shows a popup on the fixture's running scene, lets the
 * slide-in finish, taps a button found by its name in the layout, then runs on past the slide-out.
 * The two call counters record which answer came through, and the fixture's touch counters tell
 * whether a touch reached what lies beneath. A tap during the slide-in is dropped, so the wait has
 * to come before a tap that should act.
 */
#include "ScreenFixture.h"

#include "commonlayer/KeypadDispatchCenter.h"
#include "commonlayer/PopupLayer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "util/UtilSet.h"

#include <cstdio>

using engine::Node;
using engine::Vec2;

namespace {
class PopupLayerTest : public ScreenFixture {
protected:
    // Shows the popup with callbacks that count, and lets it slide in.
    PopupLayer* open(int type) {
        PopupLayer* popup = PopupLayer::popShow(
            type, [this] { ++yesCalls; }, [this] { ++noCalls; });
        // Long enough to outlast the slide-in: a tap about half a second after showing is still
        // ignored, as the test of the locked phase checks.
        harness->runFor(0.7);
        return popup;
    }

    // The rating popup has its own layout with other node names. Its yes button is the one with
    // the longer name, so the two are easy to swap.
    static const char* yesButton(int type) {
        return type == PopupLayer::POPUP_RATE_US ? "Button_11_0" : "btn_yes";
    }
    static const char* noButton(int type) {
        return type == PopupLayer::POPUP_RATE_US ? "Button_11" : "btn_no";
    }

    int yesCalls = 0;
    int noCalls = 0;
};

// The first four types share one layout and differ in the question picture; the rating popup uses
// the other layout.
const int kTypes[] = {PopupLayer::POPUP_GO_MAP, PopupLayer::POPUP_QUIT, PopupLayer::POPUP_GO_HOME,
                      PopupLayer::POPUP_TIARA_SAVE, PopupLayer::POPUP_RATE_US};

TEST_F(PopupLayerTest, EachTypeShowsItsLayoutAndQuestion) {
    for (const int type : kTypes) {
        SCOPED_TRACE(type);
        // create() alone puts the popup on no scene, so the layout can be read without waiting for
        // a slide-in.
        PopupLayer* popup = PopupLayer::create(type);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getType(), type);
        Node* root = popup->getRootNode();
        ASSERT_NE(root, nullptr);
        // Null for the rating popup, whose layout has no question picture, so the null check is
        // left to the branches.
        auto* question = StudioLayer::findViewByName<engine::ui::ImageView>(root, "signature_box");
        if (type == PopupLayer::POPUP_RATE_US) {
            EXPECT_EQ(root->getName(), "popup_0");
            EXPECT_NE(StudioLayer::findViewByName<engine::ui::Button>(root, "Button_11_0"), nullptr);
            EXPECT_NE(StudioLayer::findViewByName<engine::ui::Button>(root, "Button_11"), nullptr);
            EXPECT_EQ(question, nullptr);
        } else {
            EXPECT_EQ(root->getName(), "popup_invatation");
            EXPECT_NE(StudioLayer::findViewByName<engine::ui::Button>(root, "btn_yes"), nullptr);
            EXPECT_NE(StudioLayer::findViewByName<engine::ui::Button>(root, "btn_no"), nullptr);
            ASSERT_NE(question, nullptr);
            char path[64];
            // The type number picks the picture: POPUP_QUIT is 3, so its question must be
            // text3.png.
            std::snprintf(path, sizeof(path), "studio/studio_ui/popup/text%d.png", type);
            engine::Texture2D* expected =
                engine::Director::getInstance()->getTextureCache()->getTextureForKey(path);
            ASSERT_NE(expected, nullptr) << path;
            // Compares pointers, so the image has to show the cached texture itself, not a picture
            // that looks the same.
            EXPECT_EQ(question->getTexture(), expected);
        }
        ASSERT_NE(popup->getActionTimeLine(), nullptr);
        for (const char* animation : {"in", "standby", "out"})
            EXPECT_TRUE(popup->getActionTimeLine()->isAnimationInfoExists(animation)) << animation;
        // False leaves the key unhandled, which is what lets a layer below the popup receive it.
        EXPECT_FALSE(popup->onBackKeyDown());
    }
}

TEST_F(PopupLayerTest, ThePopupDimsTheScreenBehindItsPanel) {
    // The corner is read once before the popup shows, to prove that the later grey comes from the
    // popup.
    harness->step();
    const Vec2 corner(20, 20);
    EXPECT_EQ(harness->pixelAt(corner), engine::Color4B(255, 255, 255, 255));
    PopupLayer* popup = open(PopupLayer::POPUP_GO_HOME);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene);
    const engine::Color4B dimmed = harness->pixelAt(corner);
    // Half of the ground's 255 is about 127 in each channel; the tolerance of 2 leaves room for
    // rounding.
    EXPECT_NEAR(dimmed.r, 127, 2);
    EXPECT_NEAR(dimmed.g, 127, 2);
    EXPECT_NEAR(dimmed.b, 127, 2);
    // The panel itself is drawn in full: its cream card, not the dimmed white.
    const engine::Color4B card =
        harness->pixelAt(centreOf(popup->getRootNode(), "popup_panel") + Vec2(-200, 0));
    // Dimmed white is about 127 in red and blue alike, so these bounds can be met only by
    // something drawn above the dimming.
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.b, 150);
}

TEST_F(PopupLayerTest, NothingWorksWhileItSlidesInAndNothingBehindItAfterwards) {
    PopupLayer* popup = PopupLayer::popShow(
        PopupLayer::POPUP_GO_MAP, [this] { ++yesCalls; }, nullptr);
    ASSERT_NE(popup, nullptr);
    harness->step();
    const Vec2 yes = centreOf(popup->getRootNode(), "btn_yes");
    harness->runFor(0.5);
    harness->tap(yes);
    // Had the early tap been kept for later, the half-second close would have run its callback by
    // now.
    harness->runFor(1.0);
    EXPECT_EQ(yesCalls, 0);
    EXPECT_FALSE(popup->isClosing());

    // Slid in: the dimmed area swallows what lies outside the panel, from every listener under it.
    harness->tap(Vec2(20, 20));
    harness->tap(Vec2(620, 1100));
    // One counter belongs to the ground's listener in scene order, the other to the listener at
    // fixed priority 1, which comes later.
    EXPECT_EQ(touchesOnScene, 0);
    EXPECT_EQ(touchesAtFixedPriority, 0);
    harness->tap(centreOf(popup->getRootNode(), "btn_yes"));
    EXPECT_TRUE(popup->isClosing());
}

// Ten rounds, five types by two answers, share one scene, so each round must leave the scene as it
// found it.
TEST_F(PopupLayerTest, YesAndNoRunTheirCallbackOnceHalfASecondAfterTheTapAndThePopupGoes) {
    for (const int type : kTypes) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::to_string(type) + (yes ? " yes" : " no"));
            yesCalls = noCalls = 0;
            PopupLayer* popup = open(type);
            ASSERT_NE(popup, nullptr);
            // Drops the sounds of the opening, so that the next call returns only what the tap
            // played.
            takeEffects();
            harness->tap(centreOf(popup->getRootNode(), yes ? yesButton(type) : noButton(type)));
            EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/ui/button_common2.mp3"});
            EXPECT_EQ(popup->getActionTimeLine()->getCurrentAnimationName(), "out");
            // 0.45 seconds and then 0.1 more bracket the half-second delay: no callback and the
            // popup still in place before it, one callback and no popup after it.
            harness->runFor(0.45);
            EXPECT_EQ(yesCalls + noCalls, 0);
            EXPECT_EQ(popup->getParent(), scene);
            harness->runFor(0.1);
            EXPECT_EQ(yesCalls, yes ? 1 : 0);
            EXPECT_EQ(noCalls, yes ? 0 : 1);
            EXPECT_EQ(scene->getChildrenCount(), 1u) << "only the ground is left";
            // Another second would bring out a callback that ran twice.
            harness->runFor(1.0);
            EXPECT_EQ(yesCalls + noCalls, 1);
            // The screen is free again.
            harness->tap(Vec2(20, 20));
            EXPECT_GT(touchesOnScene, 0);
            // Back to zero, or the next round's check could pass on this round's touches.
            touchesOnScene = 0;
        }
    }
}

TEST_F(PopupLayerTest, ASecondTapWhileClosingChangesNothing) {
    struct Case {
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{"btn_yes", "btn_yes"}, Case{"btn_yes", "btn_no"}, Case{"btn_no", "btn_yes"}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        yesCalls = noCalls = 0;
        PopupLayer* popup = open(PopupLayer::POPUP_TIARA_SAVE);
        ASSERT_NE(popup, nullptr);
        harness->tap(centreOf(popup->getRootNode(), c.first));
        // 0.2 seconds is well inside the half second before the popup goes, so its buttons can
        // still be looked up for the second tap.
        harness->runFor(0.2);
        harness->tap(centreOf(popup->getRootNode(), c.second));
        harness->runFor(1.5);
        // The first tap alone decides which callback runs.
        const bool yes = std::string(c.first) == "btn_yes";
        EXPECT_EQ(yesCalls, yes ? 1 : 0);
        EXPECT_EQ(noCalls, yes ? 0 : 1);
        EXPECT_EQ(scene->getChildrenCount(), 1u);
    }
}

TEST_F(PopupLayerTest, TheRateUsPopupGoesOnTheGivenParentAboveItsContent) {
    engine::Layer* uiLayer = engine::Layer::create();
    scene->addChild(uiLayer);
    PopupLayer* onParent = PopupLayer::popShowRateUs(PopupLayer::POPUP_RATE_US, nullptr, nullptr, uiLayer);
    ASSERT_NE(onParent, nullptr);
    EXPECT_EQ(onParent->getParent(), uiLayer);
    EXPECT_EQ(onParent->getLocalZOrder(), 200);

    PopupLayer* onScene = PopupLayer::popShowRateUs(PopupLayer::POPUP_RATE_US, nullptr, nullptr);
    ASSERT_NE(onScene, nullptr);
    EXPECT_EQ(onScene->getParent(), scene);
    // Without a parent the popup goes on the running scene, at the default order instead of 200.
    EXPECT_EQ(onScene->getLocalZOrder(), 0);

    // Two popups lock twice and each unlocks once: the screen is free when both have slid in.
    harness->runFor(0.7);
    EXPECT_EQ(scene->getChildByTag(UtilSet::kLockTag), nullptr);
    // Empty callbacks are fine.
    harness->tap(centreOf(onScene->getRootNode(), "Button_11"));
    harness->runFor(0.6);
    // Only the tapped popup has gone; the one on the UI layer is still open, which is why that
    // layer still counts one child.
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "the ground and the UI layer";
    EXPECT_EQ(uiLayer->getChildrenCount(), 1u);
}

// Uses no fixture, because ScreenFixture would start a scene. The harness has a view but no
// running scene, so popShow can only log and return null.
TEST(PopupLayerWithoutSceneTest, PopShowShowsNothing) {
    engine::Harness bare;
    bare.createView();
    EXPECT_EQ(PopupLayer::popShow(PopupLayer::POPUP_QUIT, nullptr, nullptr), nullptr);
    EXPECT_TRUE(bare.logs().contains("no scene to show popup 3"));
}

TEST_F(PopupLayerTest, TheBackKeyPassesThePopupToTheLayerBelow) {
    int offered = 0;
    WQLayer* below = WQLayer::create();
    below->setBackFunc([&offered] {
        ++offered;
        return true;
    });
    scene->addChild(below);
    // Shown after the layer below was added, so the popup is the upper of the two when the key is
    // pressed.
    ASSERT_NE(open(PopupLayer::POPUP_QUIT), nullptr);
    harness->pressBack();
    EXPECT_EQ(offered, 1);
}
} // namespace
