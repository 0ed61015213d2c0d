// The hair spa's step machine, driven by the events its tools' logics send: the dressing, the conditioner
// and its alarm clock, the two progress steps, the Next button and the way out.
#include "SpaStage.h"

#include "commonlayer/PopupLayer.h"
#include "util/UtilSet.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::Vec2;

namespace {
constexpr const char* kClock = "sounds/ui/clock.mp3";

class HairSpaSceneTest : public SpaStage {
protected:
    static bool locked() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getChildByTag(UtilSet::kLockTag) != nullptr;
    }

    // Lights Next as a finished step would and presses it: the shelf turns to the next page.
    void goToStep(int target) {
        while (spa->getStep() < target) {
            spa->nextButtonShine();
            harness->runFor(0.7);
            pressNext();
            harness->step(kFrame);
        }
        ASSERT_EQ(spa->getStep(), target);
    }

    // One counted rub of the tool in each 0.1 s tick, for `ticks` ticks.
    void rub(int page, int place, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            report("logic_move", page, place);
            harness->runFor(HairSpaScene::kProgressTick);
        }
    }

    const engine::RecordingAudioBackend::EffectCall* clockLoop() const {
        for (const auto& call : harness->audio()->effectCalls()) {
            if (call.path.name == kClock)
                return &call;
        }
        return nullptr;
    }

    float alpha() const { return slot("fufasu")->a; }
};

TEST_F(HairSpaSceneTest, TheModelIsDressedForWashingAndTheShelfWaitsOnItsFirstPage) {
    GameData::getInstance()->setInModeule();
    open(3);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(spa->getModel()->getPosition(), Vec2(visible.width / 2, visible.height / 5));
    EXPECT_EQ(spa->getModel()->getName(), "model");
    EXPECT_TRUE(shows("hair", "content/hairSpa/spa/washinghair.png"));
    EXPECT_TRUE(shows("model", "animation/model_clothes/model3.png"));
    EXPECT_TRUE(shows("dress1", "animation/model_clothes/3.png"));
    EXPECT_TRUE(shows("cloak", "content/hairSpa/spa/cloak.png"));
    for (const char* blank : {"t", "g", "crown", "eye shadow1", "lipstick1", "juanfa3_3_1", "gjuanfa3_5_1"})
        EXPECT_TRUE(shows(blank, "content/public_skin.png")) << blank;
    EXPECT_FLOAT_EQ(alpha(), 0);
    ASSERT_NE(spa->getHairEx(), nullptr);
    EXPECT_EQ(spa->getHairEx()->getParent(), spa->getModel());
    EXPECT_EQ(spa->getHairEx()->getPosition(), Vec2(20, 380));
    EXPECT_FALSE(spa->getHairEx()->isVisible());

    ToolPageControl* shelf = spa->getToolShelf();
    EXPECT_EQ(shelf->getPageCount(), 5u);
    EXPECT_EQ(shelf->getCurPageIndex(), 1);
    EXPECT_TRUE(shelf->isTouchLock());
    EXPECT_EQ(shelf->getTool(1, 4)->getToolTag(), "shower");
    EXPECT_EQ(shelf->getTool(5, 2)->getToolTag(), "finish");
    EXPECT_EQ(shelf->getParent()->getName(), "make_table");
    EXPECT_FALSE(nextShown());
    EXPECT_LT(spa->getProgressFrame()->getPositionX(), 0);
    EXPECT_FALSE(spa->getAlarmClock()->isVisible());
    EXPECT_EQ(harness->audio()->currentTrack(), "sounds/bg/hair_spa_hair_dye_tiara_make.mp3");
    const std::vector<std::string> effects = takeEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "sounds/hair spa/guide.mp3"), effects.end());
    // The back key is taken and changes nothing.
    harness->pressBack();
    harness->step(kFrame);
    EXPECT_EQ(settled<HairSpaScene>(), spa);
}

TEST_F(HairSpaSceneTest, TheFourthActivityEntryInvitesToRate) {
    for (int entry = 0; entry < 3; ++entry)
        GameData::getInstance()->setInModeule();
    open();
    harness->runFor(0.7);
    PopupLayer* popup = nullptr;
    for (engine::Node* child : spa->getUILayer()->getChildren()) {
        if (auto* found = dynamic_cast<PopupLayer*>(child))
            popup = found;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getType(), PopupLayer::POPUP_RATE_US);
}

TEST_F(HairSpaSceneTest, TheConditionerRisesWithEachRubAndItsClockLocksTheScreenForNineAndAHalfSeconds) {
    open();
    goToStep(2);
    spa->toolBegin(spa->toolAt(2, 1));
    for (int i = 0; i < 100; ++i)
        report("logic_move", 2, 1);
    EXPECT_NEAR(alpha(), 1.0f, 1e-4);
    harness->audio()->clear();
    report("logic_done", 2, 1);
    EXPECT_TRUE(spa->getAlarmClock()->isVisible());
    EXPECT_TRUE(locked());
    harness->runFor(0.95);
    EXPECT_EQ(clockLoop(), nullptr);
    harness->runFor(0.1);
    ASSERT_NE(clockLoop(), nullptr);
    EXPECT_TRUE(clockLoop()->loop);
    harness->runFor(5.9);
    EXPECT_FALSE(clockLoop()->stopped);
    harness->runFor(0.1);
    EXPECT_TRUE(clockLoop()->stopped);
    harness->runFor(9.45 - 7.05);
    EXPECT_TRUE(locked());
    harness->runFor(0.1);
    EXPECT_FALSE(locked());
    // The clock's "out" leaves it out of sight.
    harness->runFor(0.5);
    engine::Node* clock = engine::ui::findNodeByName(spa->getAlarmClock(), "clock");
    EXPECT_FALSE(clock->isVisible());
}

TEST_F(HairSpaSceneTest, OnlyRinsingALeftOnConditionerLightsNext) {
    open();
    goToStep(2);
    // Rinsing before any conditioner is on leaves everything as it is.
    report("logic_move", 2, 2);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(nextShown());

    spa->toolBegin(spa->toolAt(2, 1));
    for (int i = 0; i < 30; ++i)
        report("logic_move", 2, 1);
    takeEffects();
    spa->toolEnd(spa->toolAt(2, 1));
    EXPECT_EQ(takeEffects(),
              std::vector<std::string>{"sounds/hair spa/My hair is gonna be soft and shinning.mp3"});
    // Rinsing a conditioner that has not been left on does not count either.
    report("logic_move", 2, 2);
    EXPECT_NEAR(alpha(), 0.30f, 1e-4);

    // A new use starts the layer afresh.
    spa->toolBegin(spa->toolAt(2, 1));
    EXPECT_FLOAT_EQ(alpha(), 0);
    for (int i = 0; i < 100; ++i)
        report("logic_move", 2, 1);
    report("logic_done", 2, 1);
    harness->runFor(10);
    for (int i = 0; i < 98; ++i)
        report("logic_move", 2, 2);
    EXPECT_NEAR(alpha(), 0.02f, 1e-4);
    EXPECT_FALSE(nextShown());
    // 0.01 or less, give or take the float steps.
    for (int i = 0; i < 2 && !nextShown(); ++i)
        report("logic_move", 2, 2);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_TRUE(nextShown());

    // The conditioner used again hides Next after a pause; the rinse brings it back.
    report("logic_move", 2, 1);
    harness->runFor(0.3);
    report("logic_move", 2, 2);
    harness->runFor(0.5);
    EXPECT_TRUE(nextShown());
}

TEST_F(HairSpaSceneTest, TheDryerFillsTheBarOnlyWhileItMovesWithWetHairAtHalfAndMessyHairWhenFull) {
    open();
    goToStep(4);
    Tool* dryer = spa->toolAt(4, 1);
    spa->toolBegin(dryer);
    EXPECT_TRUE(spa->isProgressActive());
    harness->runFor(0.6);
    EXPECT_FLOAT_EQ(spa->getProgressFrame()->getPositionX(),
                    spa->getProgressFrame()->getContentSize().width + 10);
    // Held still, the dryer counts nothing.
    harness->runFor(1.0);
    EXPECT_EQ(spa->getProgressValue(), 0);
    rub(4, 1, 50);
    EXPECT_EQ(spa->getProgressValue(), 50);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 50);
    EXPECT_FALSE(spa->getHairEx()->isVisible());
    rub(4, 1, 1);
    EXPECT_TRUE(spa->getHairEx()->isVisible());
    EXPECT_TRUE(shows("hair", "content/hairSpa/spa/wet_hair.png"));
    rub(4, 1, 49);
    EXPECT_EQ(spa->getProgressValue(), 100);
    EXPECT_FALSE(nextShown());
    report("logic_move", 4, 1);
    EXPECT_FALSE(spa->isProgressActive());
    EXPECT_TRUE(shows("hair", "content/hairSpa/spa/messy_hair.png"));
    harness->runFor(0.7);
    EXPECT_TRUE(nextShown());
    spa->toolEnd(dryer);
    harness->runFor(0.6);
    EXPECT_LT(spa->getProgressFrame()->getPositionX(), 0);

    // On the last page the count starts again; the bar shows full until the comb counts.
    pressNext();
    harness->step(kFrame);
    EXPECT_EQ(spa->getStep(), 5);
    EXPECT_EQ(spa->getProgressValue(), 0);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 100);
    spa->toolBegin(spa->toolAt(5, 1));
    rub(5, 1, 1);
    EXPECT_FLOAT_EQ(spa->getProgressPercentage(), 1);
    rub(5, 1, 100);
    report("logic_move", 5, 1);
    EXPECT_EQ(spa->getHairEx(), nullptr);
    for (int n = 1; n <= 5; ++n) {
        const std::string piece = "juanfa3_" + std::to_string(n) + "_1";
        EXPECT_TRUE(shows(piece.c_str(), "content/hair/module_style/5_ piece/" + piece + ".png")) << piece;
    }
    EXPECT_TRUE(shows("hair", "content/public_skin.png"));
    EXPECT_TRUE(shows("fufasu", "content/public_skin.png"));
    // The tick is over: further rubs change nothing.
    rub(5, 1, 3);
    EXPECT_EQ(spa->getProgressValue(), 100);
}

TEST_F(HairSpaSceneTest, NextAfterTheLastPageOrTheFinishStarLeavesOnceForTheHairStyle) {
    open();
    goToStep(5);
    spa->nextButtonShine();
    harness->runFor(0.7);
    takeEffects();
    pressNext();
    pressNext();
    EXPECT_EQ(spa->getStep(), 6);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/ui/button_common1.mp3"});
    // The switch is under way: the loading screen comes.
    EXPECT_TRUE(runUntil([] { return settled<HairSpaScene>() == nullptr; }, 1.0));
}

TEST_F(HairSpaSceneTest, TheFinishStarLeavesAtOnceFromAnyPage) {
    open();
    takeEffects();
    spa->toolClick(spa->toolAt(5, 2));
    spa->toolClick(spa->toolAt(5, 2));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sounds/ui/bigstars.mp3"});
    EXPECT_TRUE(runUntil([] { return settled<HairSpaScene>() == nullptr; }, 1.0));
}
} // namespace
