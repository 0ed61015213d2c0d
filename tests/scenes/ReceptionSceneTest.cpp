/*
 * Checks how a tap on one of the four models in the reception selects it with a greeting, and how
 * a tap on the model already selected leads on to the map. The tests stage the scene, aim taps at
 * the bounds a model had when it was last drawn, and then read the model id, the animations and
 * the name cards. A frame therefore has to be drawn before a tap can be aimed. The selection is
 * stored in GameData and not in the scene, so setting it before the scene is built plays a return
 * visit.
 */
#include "scene/ReceptionScene.h"

#include "kit/SceneStage.h"

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "manage/GameData.h"
#include "manage/LoadingScene.h"
#include "scene/MapScene.h"
#include "scene/SlotBounds.h"
#include "util/UtilSet.h"

#include <string>

using engine::SkeletonAnimation;
using engine::Vec2;

namespace {
class ReceptionSceneTest : public SceneStage {
protected:
    void open() {
        reception = stage<ReceptionScene>(ReceptionScene::scene());
        ASSERT_NE(reception, nullptr);
        ASSERT_EQ(reception->getModels().size(), 4u);
        takeEffects();
    }

    SkeletonAnimation* model(int n) const {
        for (SkeletonAnimation* m : reception->getModels()) {
            // Models are found by name because their place in the list need not match their
            // number. A number without a model gives null.
            if (m->getName() == std::to_string(n))
                return m;
        }
        return nullptr;
    }

    // The middle of the model's tap area as last drawn.
    Vec2 middleOf(int n) const {
        // The box follows the last drawn frame, so after a model is moved a frame must run before
        // this point is right again.
        const engine::Rect box = slotCornerBounds(model(n));
        return Vec2(box.getMidX(), box.getMidY());
    }

    std::string animationOf(int n) const {
        const engine::spTrackEntry* entry = model(n)->getCurrent(0);
        return entry && entry->animation ? entry->animation->name : "";
    }
    bool loops(int n) const { return model(n)->getCurrent(0)->loop; }

    static bool locked() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The lock is a tagged child of the running scene, not a flag in the reception layer, so
        // it is looked up there.
        return scene && scene->getChildByTag(UtilSet::kLockTag) != nullptr;
    }

    // Taps the model and waits out the selection delay.
    void choose(int n) {
        harness->tap(middleOf(n));
        // The wait covers the delay before the greeting and then the card's spring, with 0.05 s to
        // spare, so the card has reached full scale when it is checked.
        harness->runFor(ReceptionScene::kSelectionDelay + ReceptionScene::kCardSpringTime + 0.05);
    }

    // All four models are checked each time, so a previous choice that kept its greeting or its
    // card fails as surely as a new one that did not get them. The chosen model plays "01" once,
    // while the others loop "02".
    void expectChosen(int chosen) {
        EXPECT_EQ(GameData::getInstance()->getModelId(), chosen);
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE("model " + std::to_string(n));
            engine::Sprite* card = reception->getNameCard(n);
            ASSERT_NE(card, nullptr);
            if (n == chosen) {
                EXPECT_EQ(animationOf(n), "01");
                EXPECT_FALSE(loops(n));
                EXPECT_TRUE(card->isVisible());
                EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
            } else {
                EXPECT_EQ(animationOf(n), "02");
                EXPECT_TRUE(loops(n));
                EXPECT_FALSE(card->isVisible());
                EXPECT_FLOAT_EQ(card->getScale(), ReceptionScene::kCardHiddenScale);
            }
        }
    }

    // Steps until the map stands on its own; whether a loading scene stood on stage on the way.
    bool reachesMapThroughLoading() {
        bool sawLoading = false;
        const bool arrived = runUntil(
            [&] {
                engine::Scene* running = engine::Director::getInstance()->getRunningScene();
                // Once set, the flag stays set. The loading scene is gone again by the time the
                // map has settled, so it has to be noted on the way.
                sawLoading = sawLoading || dynamic_cast<LoadingScene*>(running);
                return settled<MapScene>() != nullptr;
            },
            6.0);
        return arrived && sawLoading;
    }

    ReceptionScene* reception = nullptr;
};

TEST_F(ReceptionSceneTest, ModelsStandInTwoRowsIdlingWithTheirCardsHidden) {
    open();
    // d = (int)(640 / 4 - 30) = 130; the visible area is 640 x 1137.8.
    const float h = engine::Director::getInstance()->getVisibleSize().height;
    // The columns stand 130 points either side of the middle at 320, which gives 190 and 450. With
    // h at about 1137.8 the left models stand at about 682.7 and 379.3, the right ones 15 points
    // lower.
    EXPECT_EQ(model(1)->getPosition(), Vec2(190, 3 * h / 5));
    EXPECT_EQ(model(2)->getPosition(), Vec2(450, 3 * h / 5 - 15));
    EXPECT_EQ(model(3)->getPosition(), Vec2(190, h / 3));
    EXPECT_EQ(model(4)->getPosition(), Vec2(450, h / 3 - 15));
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(animationOf(n), "02");
        EXPECT_TRUE(loops(n));
        EXPECT_FALSE(reception->getNameCard(n)->isVisible());
        // Each model's tap area covers only itself.
        for (int other = 1; other <= 4; ++other) {
            if (other != n) {
                // If another model's area held this middle point, a tap aimed at one model could
                // select the other and the tap tests would prove nothing.
                EXPECT_FALSE(slotCornerBounds(model(other)).containsPoint(middleOf(n))) << n << " " << other;
            }
        }
    }
    // The map reads this flag to welcome the player on the first visit after a reception, so
    // building the reception has to set it.
    EXPECT_TRUE(GameData::getInstance()->getFirstInMap());
    EXPECT_EQ(harness->audio()->currentTrack(), "sounds/bg/home_select_map.mp3");
}

TEST_F(ReceptionSceneTest, FirstTapGreetsAnotherModelTakesOverAndASecondTapGoesToTheMapThroughLoading) {
    open();
    harness->tap(middleOf(3));
    // Locked while the greeting is on its way.
    EXPECT_TRUE(locked());
    // The id changes with the tap itself, while the animation waits for the selection delay, so
    // the model still idles here.
    EXPECT_EQ(GameData::getInstance()->getModelId(), 3);
    EXPECT_EQ(animationOf(3), "02");
    harness->runFor(ReceptionScene::kSelectionDelay + ReceptionScene::kCardSpringTime + 0.05);
    EXPECT_FALSE(locked());
    expectChosen(3);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/character select/Hi_I_am_Aisha.mp3"});

    choose(2);
    expectChosen(2);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/character select/Hi_I_am_Caroline.mp3"});

    // This model is already selected, so the tap leaves the id alone and starts the switch instead
    // of a second greeting.
    harness->tap(middleOf(2));
    EXPECT_EQ(GameData::getInstance()->getModelId(), 2);
    EXPECT_TRUE(reachesMapThroughLoading());
}

TEST_F(ReceptionSceneTest, ComingBackWithAChosenModelOneTapOnItGoesStraightToTheMap) {
    // The id has to be set before open(), since the scene must find the earlier choice when it is
    // built.
    GameData::getInstance()->setModelId(4);
    open();
    harness->tap(middleOf(4));
    // No greeting is due for a model already chosen, so the tap does not lock the screen.
    EXPECT_FALSE(locked());
    EXPECT_TRUE(reachesMapThroughLoading());
}

TEST_F(ReceptionSceneTest, ComingBackATapOnAnotherModelSelectsItWithItsGreeting) {
    GameData::getInstance()->setModelId(4);
    open();
    choose(1);
    expectChosen(1);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/character select/Hey_I_am_Valerie.mp3"});
}

TEST_F(ReceptionSceneTest, TapsWhileTheScreenIsLockedAndTapsBesideTheModelsDoNothing) {
    open();
    harness->tap(middleOf(1));
    // Six frames are well short of the selection delay, so the tap on model 4 falls within the
    // lock. Model 1 must stay chosen afterwards, which shows that the second tap is dropped and
    // not saved for later.
    harness->stepFrames(6);
    harness->tap(middleOf(4));
    harness->runFor(0.7);
    expectChosen(1);
    EXPECT_EQ(takeEffects().size(), 1u);

    // The wall between the mirrors is no model.
    harness->tap(Vec2(320, 1100));
    harness->runFor(0.7);
    expectChosen(1);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(ReceptionSceneTest, WhereTapAreasOverlapTheModelMadeFirstWinsInTheOrderFourToOne) {
    open();
    // Model 1 stands right behind model 3, and model 2 behind model 4.
    model(1)->setPosition(model(3)->getPosition() + Vec2(10, 20));
    model(2)->setPosition(model(4)->getPosition() + Vec2(-10, 20));
    // The tap areas come from the last drawn frame, so one frame must pass before they reflect the
    // new positions.
    harness->step(kFrame);
    // Without a real overlap the test would pass whatever the order, so the overlap is confirmed
    // before any tap.
    ASSERT_TRUE(slotCornerBounds(model(1)).containsPoint(middleOf(3)));
    choose(3);
    expectChosen(3);
    choose(4);
    expectChosen(4);
}

TEST_F(ReceptionSceneTest, AModelNeverDrawnTakesNoTap) {
    // The scene is put on stage by hand because model 3 must be hidden before the first frame.
    // After a single draw it would already have bounds.
    engine::Scene* scene = ReceptionScene::scene();
    ASSERT_NE(scene, nullptr);
    reception = layerOf<ReceptionScene>(scene);
    model(3)->setVisible(false);
    engine::Director::getInstance()->runWithScene(scene);
    harness->step(kFrame);
    // A negative width marks bounds that no drawn slot has filled, and no point can lie inside
    // them.
    EXPECT_TRUE(slotCornerBounds(model(3)).size.width < 0);
    // The tap lands 100 points above the place where model 3 stands, so the id staying 0 is due to
    // its missing bounds and not to a tap beside it.
    harness->tap(Vec2(190, engine::Director::getInstance()->getVisibleSize().height / 3 + 100));
    harness->runFor(0.7);
    EXPECT_EQ(GameData::getInstance()->getModelId(), 0);
}
} // namespace
