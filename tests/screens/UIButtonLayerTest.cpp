// The button bar over a plain screen: the confirmations before leaving, the rating, the settings panel with
// the music switch, and the touches it must not act on.
#include "ScreenFixture.h"

#include "kit/JavaHost.h"

#include "bridge/ZPXMoreGameButton.h"
#include "commonlayer/PopupLayer.h"
#include "commonlayer/UIButtonLayer.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CheckBox.h"
#include "manage/LoadingScene.h"
#include "manage/QKAudioUtil.h"
#include "scene/HomeScene.h"

#include <algorithm>
#include <ostream>

using engine::Director;
using engine::RecordingAudioBackend;
using engine::Vec2;

namespace {
// Bar buttons, popup buttons and a confirmed leave each have their own sound, so the names played
// tell how far a tap got. The settings box uses two other files, named in its test.
const char* const kBarSound = "sounds/ui/button_common1.mp3";
const char* const kPopupSound = "sounds/ui/button_common2.mp3";
const char* const kConfirmedSound = "sounds/ui/Notification_blip.mp3";

class UIButtonLayerTest : public ScreenFixture {
protected:
    // The Java host starts before the harness and the bar exist; makeBar() then clears the calls
    // recorded up to that point.
    void SetUp() override {
        JavaHost::start();
        ScreenFixture::SetUp();
        makeBar();
    }

    // Runs for each test and again in the test that rebuilds the bar, so it replaces the pointer.
    // A failed ASSERT here returns from this function only, not from the test that called it.
    void makeBar() {
        bar = UIButtonLayer::create(UIButtonLayer::kLayout, true);
        ASSERT_NE(bar, nullptr);
        scene->addChild(bar);
        harness->step();
        // Both records are emptied after the first frame, so a test counts only the sounds and
        // Java calls it causes itself.
        takeEffects();
        JavaHost::clearCalls();
    }

    // Looks only at the direct children of the scene running now, so a popup hung under the bar
    // would not be found. The first match wins, and null means that no popup is open.
    PopupLayer* popupOnScene() const {
        for (engine::Node* child : Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* popup = dynamic_cast<PopupLayer*>(child))
                return popup;
        }
        return nullptr;
    }

    // Looks the box up afresh on each call, since a test may have replaced the bar in between.
    engine::ui::CheckBox* box(const char* name) const {
        return StudioLayer::findViewByName<engine::ui::CheckBox>(bar->getRootNode(), name);
    }

    // Opens the settings panel and lets it slide out fully.
    void openSettings() {
        harness->tap(centreOf(bar->getRootNode(), "btn_Unfold"));
        harness->runFor(0.5);
    }

    const std::string& animation() const { return bar->getActionTimeLine()->getCurrentAnimationName(); }

    // Set by makeBar() before the test body starts. The scene holds the node, so the fixture does
    // not release it.
    UIButtonLayer* bar = nullptr;
};

struct LeaveCase {
    const char* button;
    bool answerYes;
    int popupType;
    // How often the cross-promotion ad must be requested: once when going home is confirmed,
    // otherwise not at all.
    int adsAsked;
};

// googletest finds this through the type's namespace and prints a failing row as "btn_home yes"
// instead of its raw bytes.
void PrintTo(const LeaveCase& row, std::ostream* out) {
    *out << row.button << (row.answerYes ? " yes" : " no");
}

// WithParamInterface adds GetParam() without a second testing::Test base, which TestWithParam
// would bring in beside the fixture's own.
class UIButtonLayerLeaveTest : public UIButtonLayerTest, public testing::WithParamInterface<LeaveCase> {};
} // namespace

TEST_P(UIButtonLayerLeaveTest, AsksFirstAndLeavesOnlyOnYes) {
    const LeaveCase& row = GetParam();
    harness->tap(centreOf(bar->getRootNode(), row.button));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{kBarSound});
    PopupLayer* popup = popupOnScene();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getType(), row.popupType);
    EXPECT_EQ(popup->getParent(), scene) << "the popup belongs to the scene, not to the bar";

    // The popup ignores taps until it has slid in, so the answer has to wait.
    harness->runFor(0.7);
    harness->tap(centreOf(popup->getRootNode(), row.answerYes ? "btn_yes" : "btn_no"));
    // Covers the half second between the tap and the callback, so the confirming sound is already
    // in the record.
    harness->runFor(0.6);
    // The order matters: the popup's sound comes with the tap, the confirming one only when the
    // yes callback runs.
    std::vector<std::string> sounds{kPopupSound};
    if (row.answerYes)
        sounds.push_back(kConfirmedSound);
    EXPECT_EQ(takeEffects(), sounds);

    harness->runFor(1.0);
    // Asked for again, because leaving replaces the running scene, while a no must leave the very
    // same scene object in place.
    engine::Scene* running = Director::getInstance()->getRunningScene();
    if (row.answerYes)
        EXPECT_NE(dynamic_cast<LoadingScene*>(running), nullptr);
    else
        EXPECT_EQ(running, scene);
    const std::vector<std::string> calls = JavaHost::calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CrosspromoAdsJni.show()"), row.adsAsked);
}

// Both exits with both answers. Only the confirmed way home asks for an ad; the confirmed way to
// the map does not.
INSTANTIATE_TEST_SUITE_P(Buttons, UIButtonLayerLeaveTest,
                         testing::Values(LeaveCase{"btn_home", true, PopupLayer::POPUP_GO_HOME, 1},
                                         LeaveCase{"btn_home", false, PopupLayer::POPUP_GO_HOME, 0},
                                         LeaveCase{"btn_map", true, PopupLayer::POPUP_GO_MAP, 0},
                                         LeaveCase{"btn_map", false, PopupLayer::POPUP_GO_MAP, 0}));

TEST_F(UIButtonLayerTest, HomeYesEndsOnTheHomeScene) {
    harness->tap(centreOf(bar->getRootNode(), "btn_home"));
    harness->runFor(0.7);
    harness->tap(centreOf(popupOnScene()->getRootNode(), "btn_yes"));
    bool home = false;
    // At most 600 frames, ten seconds at 60 frames a second. The loop stops as soon as the home
    // scene is up, so the limit costs time only on failure.
    for (int frame = 0; frame < 10 * 60 && !home; ++frame) {
        harness->step();
        engine::Scene* running = Director::getInstance()->getRunningScene();
        // During a transition the running scene is the transition itself, so it does not count as
        // arrival. The emptiness check must come before front(), and HomeScene is looked for as
        // the scene's first child, not as the scene.
        home = !dynamic_cast<engine::TransitionScene*>(running) && !running->getChildren().empty() &&
               dynamic_cast<HomeScene*>(running->getChildren().front());
    }
    EXPECT_TRUE(home);
}

TEST_F(UIButtonLayerTest, TheRateButtonOffersTheRatingOnTheScene) {
    openSettings();
    // Drops the sound of the panel opening, so that only the rate button's own sound is compared.
    takeEffects();
    harness->tap(centreOf(bar->getRootNode(), "btn_rate"));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{kBarSound});
    PopupLayer* popup = popupOnScene();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getType(), PopupLayer::POPUP_RATE_US);
    harness->runFor(0.7);
    harness->tap(centreOf(popup->getRootNode(), "Button_11_0"));
    harness->runFor(0.6);
    const std::vector<std::string> calls = JavaHost::calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SystemFunction.rateUs()"), 1);
}

TEST_F(UIButtonLayerTest, OnlyATouchThatEndsOnTheButtonActsAndAHiddenMapButtonTakesNone) {
    const Vec2 home = centreOf(bar->getRootNode(), "btn_home");
    // The touch starts on the button but ends 200 points to the side and 300 below, and the button
    // must then neither act nor make a sound.
    harness->touchBegan(home);
    harness->touchMoved(home + Vec2(200, -300));
    harness->touchEnded(home + Vec2(200, -300));
    harness->runFor(0.2);
    EXPECT_EQ(popupOnScene(), nullptr);
    EXPECT_TRUE(takeEffects().empty());

    bar->setMapBtnVisable(false);
    // A hidden node still has a position, so the tap lands exactly where the button would be.
    harness->tap(centreOf(bar->getRootNode(), "btn_map"));
    harness->runFor(0.2);
    EXPECT_EQ(popupOnScene(), nullptr);
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_GT(touchesOnScene, 0) << "the touch went through to the screen";
}

TEST_F(UIButtonLayerTest, TheMusicBoxShowsSoundOffWhenTickedAndSwitchesAllSound) {
    // A track must be playing first, or the change to stopped and back could not be seen.
    QKAudioUtil::getInstance()->playBackGroundMusic("sounds/bg/home_select_map.mp3");
    openSettings();
    engine::ui::CheckBox* music = box("btn_music");
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isSelected());

    harness->tap(centreOf(bar->getRootNode(), "btn_music"));
    EXPECT_TRUE(music->isSelected());
    // The default is the opposite of the expected value, so a key that was not stored fails the
    // check. The second read below turns the default round for the same reason.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("AllAudio", true));
    EXPECT_EQ(harness->audio()->musicState(), RecordingAudioBackend::MusicState::Stopped);

    harness->tap(centreOf(bar->getRootNode(), "btn_music"));
    EXPECT_FALSE(music->isSelected());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("AllAudio", false));
    EXPECT_EQ(harness->audio()->musicState(), RecordingAudioBackend::MusicState::Playing);
    // The track comes back by itself; the test names it only once, before the first switch.
    EXPECT_EQ(harness->audio()->currentTrack(), "sounds/bg/home_select_map.mp3");
}

TEST_F(UIButtonLayerTest, ABarMadeWhileSoundIsOffShowsTheBoxTicked) {
    // Switches the sound off while the old bar is still there. That bar was built with sound on,
    // so a new one is needed to show that the box takes its state at creation.
    QKAudioUtil::getInstance()->switchAllAudio();
    bar->removeFromParent();
    makeBar();
    ASSERT_NE(box("btn_music"), nullptr);
    EXPECT_TRUE(box("btn_music")->isSelected());
}

TEST_F(UIButtonLayerTest, TheSettingsPanelOpensWithItsCallbackAndClosesQuietlyOnRequest) {
    int opened = 0;
    bar->settingOpenCallback = [&opened] { ++opened; };
    EXPECT_FALSE(bar->isSettingOpen());

    harness->tap(centreOf(bar->getRootNode(), "btn_Unfold"));
    EXPECT_TRUE(bar->isSettingOpen());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(animation(), "in");
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/ui/button_setting_in.mp3"});
    harness->runFor(0.5);

    // Closing by call also unticks the box and plays the slide-out, but makes no sound, unlike
    // closing by a tap further down.
    bar->closeSetting();
    EXPECT_FALSE(bar->isSettingOpen());
    EXPECT_FALSE(box("btn_Unfold")->isSelected());
    EXPECT_EQ(animation(), "out");
    EXPECT_TRUE(takeEffects().empty());
    harness->runFor(0.5);

    // Opened and closed again by the box.
    harness->tap(centreOf(bar->getRootNode(), "btn_Unfold"));
    harness->runFor(0.5);
    harness->tap(centreOf(bar->getRootNode(), "btn_Unfold"));
    EXPECT_FALSE(bar->isSettingOpen());
    EXPECT_EQ(animation(), "out");
    // Two openings, one before each close; closing does not run the callback.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"sounds/ui/button_setting_in.mp3",
                                                       "sounds/ui/button_setting_out.mp3"}));
}

TEST_F(UIButtonLayerTest, TheEnterActionSlidesInAndBackOutASecondLater) {
    bar->playEnterAction();
    EXPECT_EQ(animation(), "in");
    // 0.95 and then 1.05 seconds bracket the one-second mark at which the panel turns back.
    harness->runFor(0.95);
    EXPECT_EQ(animation(), "in");
    harness->runFor(0.1);
    EXPECT_EQ(animation(), "out");
}

TEST_F(UIButtonLayerTest, TheSmallMoreGamesButtonSitsInItsHolder) {
    ZPXMoreGameButton* more = bar->getMoreGameButton();
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isSmall());
    engine::Node* holder = engine::ui::findNodeByName(bar->getRootNode(), "btn_more");
    ASSERT_EQ(more->getParent(), holder);
    const engine::Size size = holder->getContentSize();
    EXPECT_FLOAT_EQ(more->getPosition().x, size.width / 2);
    // Relative to the holder: centred across and two points below its middle.
    EXPECT_FLOAT_EQ(more->getPosition().y, size.height / 2 - 2);
    EXPECT_FALSE(bar->onBackKeyDown());
}
