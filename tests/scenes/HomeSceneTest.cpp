// The home scene as the player meets it: its entry, its buttons and the quit question on the back key.
#include "GameFixture.h"
#include "engine/tests/kit/Found.h"

#include "bridge/ZPXMoreGameButton.h"
#include "commonlayer/PopupLayer.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ActionTimeline.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/LoadingScene.h"
#include "manage/QKVisibleRect.h"
#include "scene/HomeScene.h"
#include "scene/ReceptionScene.h"

using engine::RecordingAudioBackend;

namespace {
// The tests compare this text with the path the audio backend recorded, so it must match the
// requested path exactly.
const char* const kMusic = "sounds/bg/home_select_map.mp3";
const char* const kTitle = "sounds/home/title Brimvale Tressory.mp3";

// These helpers keep no state of their own. They read the running scene, the home layer or the
// recorded audio calls anew each time, so a result describes only the moment of the call.
class HomeSceneTest : public GameFixture {
protected:
    // Popups on the running scene, oldest first.
    static std::vector<PopupLayer*> popups() {
        // Only direct children of the running scene are searched. A popup attached to a layer
        // deeper in the tree would not be found here.
        std::vector<PopupLayer*> found;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            if (auto* popup = dynamic_cast<PopupLayer*>(child))
                found.push_back(popup);
        }
        return found;
    }

    static const std::string& currentAnimation(HomeScene* home) {
        return home->getActionTimeLine()->getCurrentAnimationName();
    }

    int musicPlays(const std::string& track) const {
        // Each matching call adds one, since the condition counts as 0 or 1. The total includes
        // plays from before the step under test, so a test takes a count first and compares with
        // it afterwards.
        int plays = 0;
        for (const auto& call : harness->audio()->musicCalls())
            plays += call.kind == RecordingAudioBackend::MusicCallKind::Play && call.path.name == track;
        return plays;
    }
};
} // namespace

// The home scene is caught while it is still fading in, because the music, the title and the start
// of "logo_in" all belong to the moment of entry and would be partly over once the fade had
// finished.
TEST_F(HomeSceneTest, EntryStartsMusicTitleAndLogoThenStandsBy) {
    GameData::getInstance()->setModelId(3);
    launch();
    ASSERT_TRUE(runUntil(
        [] {
            return dynamic_cast<engine::TransitionFade*>(
                       engine::Director::getInstance()->getRunningScene()) != nullptr;
        },
        kLaunchTime + 0.5));
    // During the fade the running scene is the transition itself, so the home layer is reached
    // through the incoming scene. The static cast relies on the wait above having found a
    // TransitionFade.
    auto* home = dynamic_cast<HomeScene*>(
        static_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene())
            ->getInScene()
            ->getChildren()
            .front());
    ASSERT_NE(home, nullptr);
    // Entered as the fade starts.
    EXPECT_EQ(harness->audio()->currentTrack(), kMusic);
    EXPECT_TRUE(harness->audio()->isMusicLooping());
    // Comparing the whole list also rules out any second effect on entry, which a search for the
    // title alone would miss.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{kTitle});
    EXPECT_EQ(hostCalls("AnalyticsCenterJni.sendScreenEvent(\"kelda2.0_cover\")"), 1);
    EXPECT_EQ(hostCalls("BannerAdsJni.remove()"), 1);
    // The id was set to 3 before the launch, so 0 here shows that entering the scene cleared it.
    EXPECT_EQ(GameData::getInstance()->getModelId(), 0);
    EXPECT_EQ(currentAnimation(home), "logo_in");
    ASSERT_NE(home->getModel(), nullptr);
    const engine::spTrackEntry* track = home->getModel()->getCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_STREQ(track->animation->name, "animation");
    EXPECT_TRUE(track->loop);

    // The two waits bracket the end of the logo's entrance: still running after 0.9 s, over by 0.9
    // + 0.15 = 1.05 s from the moment the fade was seen.
    harness->runFor(0.9);
    EXPECT_EQ(currentAnimation(home), "logo_in");
    harness->runFor(0.15);
    EXPECT_EQ(currentAnimation(home), "standby");
}

TEST_F(HomeSceneTest, TheModelAndTheBigMoreGamesButtonStandWhereTheScreenSaysAndTheLogoOnTop) {
    HomeScene* home = launchToHome<HomeScene>();
    ASSERT_NE(home, nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::SkeletonAnimation* model = home->getModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getName(), "model");
    EXPECT_EQ(model->getParent(), home->getContentLayer());
    // The expected place is worked out from the visible size with the positioning helper, so it
    // follows the screen the fixture sets up instead of a fixed pair of numbers.
    const engine::Vec2 expected =
        QKVisibleRect::getPosition(visible.width - 50, visible.height / 4 + 30, BORDER_CENTER, BORDER_BOTTOM);
    EXPECT_FLOAT_EQ(model->getPosition().x, expected.x);
    EXPECT_FLOAT_EQ(model->getPosition().y, expected.y);

    ZPXMoreGameButton* more = nullptr;
    for (engine::Node* child : home->getUILayer()->getChildren()) {
        if (auto* button = dynamic_cast<ZPXMoreGameButton*>(child))
            more = button;
    }
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->isSmall());
    EXPECT_EQ(more->getLocalZOrder(), 101);
    // Clear of a 96 x 96 home button at the bottom right.
    EXPECT_FLOAT_EQ(more->getPosition().x, visible.width - 96);
    // The height is 96 * 1.6 = 153.6 points, more than the 96 points of the home button's side.
    EXPECT_FLOAT_EQ(more->getPosition().y, 96 * 1.6f);

    // The buttons above the logo layout, the logo above the model.
    engine::Node* panel = FOUND(FOUND(engine::ui::findNodeByName(home, "btn_play"))->getParent());
    // Local z-order ranks only children of the same parent, so the panel's parent is checked along
    // with its number.
    EXPECT_EQ(panel->getParent(), home->getUILayer());
    EXPECT_EQ(panel->getLocalZOrder(), 120);
    EXPECT_EQ(home->getRootNode()->getLocalZOrder(), 100);
}

TEST_F(HomeSceneTest, TheBackKeyAlwaysOpensAQuitQuestionAndYesEndsTheGame) {
    ASSERT_NE(launchToHome<HomeScene>(), nullptr);
    harness->pressBack();
    harness->runFor(0.3);
    // A popup does not take the key: the home layer opens another one.
    harness->pressBack();
    harness->runFor(0.7);
    std::vector<PopupLayer*> open = popups();
    // The size must be certain before open[0] and open[1] are read, so this check stops the test
    // where an expectation would let it run on.
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->getType(), PopupLayer::POPUP_QUIT);
    EXPECT_EQ(open[1]->getType(), PopupLayer::POPUP_QUIT);

    // The newer popup is answered first. The older one must survive that, since its pointer in the
    // list is used again for the tap on "btn_yes".
    tapNode(open[1], "btn_no");
    harness->runFor(0.6);
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    ASSERT_NE(screen<HomeScene>(), nullptr);

    tapNode(open[0], "btn_yes");
    // The end comes with a delay after the tap: not yet at 0.45 s, but done by 0.45 + 0.1 = 0.55
    // s.
    harness->runFor(0.45);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    harness->runFor(0.1);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

TEST_F(HomeSceneTest, PlayLeadsToTheReceptionThroughTheLoadingSceneWithoutAnAd) {
    HomeScene* home = launchToHome<HomeScene>();
    ASSERT_NE(home, nullptr);
    // Effects from the launch, such as the title, are dropped here so that the list after the tap
    // holds the button's sound alone.
    takeEffects();
    tapNode(home, "btn_play");
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/ui/button_play.mp3"});
    // Waiting for the loading scene first makes a direct switch to the reception fail, which the
    // second wait alone would accept.
    ASSERT_NE(waitFor<LoadingScene>(1.0), nullptr);
    EXPECT_NE(waitFor<ReceptionScene>(8.0), nullptr);
    EXPECT_EQ(hostCalls(kCrosspromoShow), 0);
}

TEST_F(HomeSceneTest, ThePrivacyLinkOpensTheBrowserAndChangesNothingElse) {
    HomeScene* home = launchToHome<HomeScene>();
    ASSERT_NE(home, nullptr);
    harness->runFor(0.5);
    takeEffects();
    tapNode(home, "Button_1");
    harness->runFor(1.0);
    EXPECT_EQ(engine::Application::getInstance()->getOpenedURLs(),
              std::vector<std::string>{HomeScene::kPrivacyPolicyUrl});
    // The pointer is compared, not just the type, so leaving the home scene and building a new one
    // would also be noticed.
    EXPECT_EQ(screen<HomeScene>(), home);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(GameData::getInstance()->getModelId(), 0);
    EXPECT_TRUE(takeEffects().empty());
    // The complete list of host calls must be empty, so a call of any kind fails the test, not
    // just an expected one.
    EXPECT_TRUE(JavaHost::calls().empty());
}

TEST_F(HomeSceneTest, TheRateButtonOffersTheRatingAndYesAsksTheStore) {
    HomeScene* home = launchToHome<HomeScene>();
    ASSERT_NE(home, nullptr);
    takeEffects();
    tapNode(home, "Button_2");
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/ui/button2.mp3"});
    // The popup is looked up without running further frames, so it has to be on the scene by the
    // time the tap returns.
    std::vector<PopupLayer*> open = popups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->getType(), PopupLayer::POPUP_RATE_US);
    harness->runFor(0.7);
    tapNode(open[0], "Button_11_0");
    harness->runFor(0.6);
    EXPECT_EQ(hostCalls("SystemFunction.rateUs()"), 1);
    EXPECT_TRUE(popups().empty());
}

TEST_F(HomeSceneTest, TheBigMoreGamesButtonShowsTheStudiosGames) {
    HomeScene* home = launchToHome<HomeScene>();
    ASSERT_NE(home, nullptr);
    takeEffects();
    // The handler is called directly, so this test covers the sound and the host call but not the
    // button's touch area.
    home->clickedMoreGameButton();
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/ui/button_common2.mp3"});
    EXPECT_EQ(hostCalls("MoreGamesJni.show(1, HashMap{})"), 1);
}

TEST_F(HomeSceneTest, ComingBackHomeForgetsTheModelAndStartsMusicAndTitleAfresh) {
    ASSERT_NE(launchToHome<HomeScene>(), nullptr);
    // A value other than 0 is needed here, or the check for 0 after the return would pass without
    // any reset.
    GameData::getInstance()->setModelId(2);
    takeEffects();
    const int playsBefore = musicPlays(kMusic);
    GameController::getInstance()->enterHomeScene(true);
    // The stop can only be seen between the two scenes. By the time the home scene stands again
    // its music is playing, so the state has to be read while the loading scene is up.
    ASSERT_NE(waitFor<LoadingScene>(1.0), nullptr);
    // Leaving the home scene stopped the music.
    EXPECT_EQ(harness->audio()->musicState(), RecordingAudioBackend::MusicState::Stopped);
    ASSERT_NE(waitFor<HomeScene>(8.0), nullptr);
    EXPECT_EQ(GameData::getInstance()->getModelId(), 0);
    EXPECT_EQ(musicPlays(kMusic), playsBefore + 1);
    EXPECT_EQ(harness->audio()->musicState(), RecordingAudioBackend::MusicState::Playing);
    // The effects are kept in a variable because begin and end must come from the same vector.
    // Counting the title leaves room for other effects during the switch while still refusing a
    // second title.
    const std::vector<std::string> effects = takeEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), kTitle), 1);
}

TEST_F(HomeSceneTest, TheLogoAndThePlayButtonShowOverTheGarden) {
    ASSERT_NE(launchToHome<HomeScene>(), nullptr);
    // The logo's entrance is over after about a second, so 1.5 s puts both pictures at rest before
    // pixels are read.
    harness->runFor(1.5);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The left part of the play button's green pill, and of the logo's pink ribbon.
    const engine::Color4B play = harness->pixelAt({visible.width / 2 - 110, 130});
    EXPECT_NEAR(play.r, 126, 12);
    EXPECT_NEAR(play.g, 217, 12);
    EXPECT_NEAR(play.b, 87, 12);
    const engine::Color4B ribbon = harness->pixelAt({visible.width / 2 - 190, visible.height - 174});
    EXPECT_NEAR(ribbon.r, 255, 12);
    EXPECT_NEAR(ribbon.g, 111, 12);
    EXPECT_NEAR(ribbon.b, 174, 12);
}
