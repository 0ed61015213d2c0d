// The tiara workshop's choice and its four tool steps, driven by the reports its tools' logics send and by
// real rubs of the colour brushes.
#include "CrownStage.h"

#include "myeffect/SpineSlotLogics.h"

#include "engine/particles/ParticleSystemQuad.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::Vec2;

namespace {
// Each test opens the workshop, taps one tiara and only then reads the model, its slots or the
// shelf, because the model and shelf are null until a tiara is chosen. Work is fed in as exact
// numbers of reports, so the slot pictures, slot opacities and the Next button can be checked on
// both sides of a threshold. Steps a test is not about are passed with goToStep, which lights Next
// without the work, so a slot an earlier step should have filled needs its reports sent first.
constexpr const char* kBlank = "content/public_skin.png";

class CrownSceneTest : public CrownStage {
protected:
    // Reads the tiara number from the scene, so call it only after choose(): with tiara 4, stage 2
    // gives "content/crown/drill/crown4_2.png".
    std::string drillImage(int stage) const {
        return "content/crown/drill/crown" + std::to_string(crown->getCrownIndex()) + "_" +
               std::to_string(stage) + ".png";
    }

    template <typename Test> static long countOf(engine::Node* parent, Test test) {
        // Looks at direct children only, so pass the node that holds the wanted ones.
        const auto& children = parent->getChildren();
        return static_cast<long>(std::count_if(children.begin(), children.end(), test));
    }

    // The name must match in full, but other sounds and their order do not matter.
    bool played(const std::vector<std::string>& effects, const std::string& name) const {
        return std::find(effects.begin(), effects.end(), name) != effects.end();
    }
};

TEST_F(CrownSceneTest, TheChosenTiaraIsLoadedWithItsStonesAndTheLockedShelf) {
    open();
    EXPECT_EQ(crown->getModel(), nullptr);
    EXPECT_EQ(crown->getToolShelf(), nullptr);
    EXPECT_FALSE(crown->getPopCrown()->isVisible());
    choose(4);

    engine::SkeletonAnimation* model = crown->getModel();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(model->getName(), "model");
    EXPECT_EQ(model->getPosition(), Vec2(visible.width / 2, visible.height / 2));
    // Tiara 4 has eight stones: the lists stop at the first missing number.
    ASSERT_EQ(crown->getStoneSlots().size(), 8u);
    EXPECT_EQ(crown->getStoneJewels(), std::vector<int>(8, 0));
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(shows("stone_" + std::to_string(n), kBlank)) << n;
    EXPECT_TRUE(shows("chip", kBlank));
    EXPECT_TRUE(shows("crack", kBlank));
    // The "crown" slot starts transparent because it holds the finished metal, which the towel
    // step brings up.
    EXPECT_FLOAT_EQ(slot("crown")->a, 0);
    EXPECT_FLOAT_EQ(slot("crack")->a, 1);
    EXPECT_FALSE(crown->getPopCrown()->isVisible());

    ToolPageControl* shelf = crown->getToolShelf();
    EXPECT_EQ(shelf->getPageCount(), 4u);
    EXPECT_EQ(shelf->getCurPageIndex(), 1);
    EXPECT_TRUE(shelf->isTouchLock());
    EXPECT_EQ(shelf->getParent()->getName(), "02");
    // The brushes sit at places 2 to 4 of the fourth page, so brush k is at place k + 1. Its
    // target picture combines both numbers: brush 2 for tiara 4 paints
    // "content/crown/color/2/4.png".
    for (int k = 1; k <= 3; ++k) {
        auto* brush = dynamic_cast<MySpineLogic_Ext*>(crown->toolAt(4, k + 1)->getLogic());
        ASSERT_NE(brush, nullptr) << k;
        EXPECT_EQ(brush->getTargetFile(), "content/crown/color/" + std::to_string(k) + "/4.png");
    }
    EXPECT_FALSE(nextShown());
}

TEST_F(CrownSceneTest, OnlyTheFirstWellFormedChoiceCounts) {
    open();
    choose(2);
    engine::SkeletonAnimation* first = crown->getModel();
    // A second choice, or a button whose name only contains "crown", changes nothing.
    for (const char* name : {"crown5_3", "crown", "crown0_3", "xcrown9_3"}) {
        engine::ui::Button* button = engine::ui::Button::create("content/point_1.png");
        button->setName(name);
        // The handler is called directly with a made-up button, so names that the popup does not
        // offer can be tried too.
        crown->onButtonClick(button, CrownScene::TouchType::ENDED);
        EXPECT_TRUE(harness->logs().contains(std::string("\"") + name + "\" is not a tiara to choose now"))
            << name;
    }
    EXPECT_EQ(crown->getCrownIndex(), 2);
    EXPECT_EQ(crown->getModel(), first);
    // A choice that wrongly went through could leave a second skeleton beside the first, which
    // comparing the pointers alone would not show.
    EXPECT_EQ(countOf(first->getParent(), [](engine::Node* n) { return n->getName() == "model"; }), 1);
}

TEST_F(CrownSceneTest, TheDrillChangesTheMetalAtItsThresholdsAndLightsNextAtTheLast) {
    open();
    choose(4);
    takeEffects();
    // Reports from another tool do not count.
    report(4, 1, 300);
    EXPECT_EQ(crown->getDrillMoves(), 0);

    struct Mark {
        int reports;
        std::string drill;
        bool chipped;
    };
    // Each row is a running total, with rows just below and exactly at a threshold. An empty
    // picture means that the drill slot is not checked at that total.
    const Mark marks[] = {{99, "", false},
                          {100, drillImage(2), true},
                          {149, drillImage(2), true},
                          {150, drillImage(3), true},
                          {200, drillImage(4), true}};
    for (const Mark& mark : marks) {
        // Sends only what is missing to reach the total: 99, then 1, 49, 1 and 50 reports.
        report(1, 1, mark.reports - crown->getDrillMoves());
        if (!mark.drill.empty()) {
            EXPECT_TRUE(shows("crown_drill", mark.drill)) << mark.reports;
        }
        EXPECT_EQ(shows("chip", "content/crown/chip/chip4.png"), mark.chipped) << mark.reports;
        EXPECT_EQ(shows("crack", "content/crown/crack/crack4.png"), mark.chipped) << mark.reports;
    }
    // 200 + 39 = 239 reports, one short of the end; the single report after it completes the work.
    report(1, 1, 39);
    EXPECT_FALSE(nextShown());
    EXPECT_FALSE(played(takeEffects(), "sounds/ui/magic.mp3"));
    report(1, 1, 1);
    EXPECT_TRUE(nextShown());
    EXPECT_TRUE(played(takeEffects(), "sounds/ui/magic.mp3"));
}

TEST_F(CrownSceneTest, EachPageTurnPlaysItsVoiceAndHidesNext) {
    open();
    choose(6);
    struct Turn {
        int step;
        std::vector<std::string> voices;
    };
    const Turn turns[] = {
        {2, {"sounds/tiara make/tiara_polish.mp3", "sounds/tiara make/tiara_shinning.mp3"}},
        {3, {"sounds/tiara make/better_than_ever.mp3"}},
        {4, {"sounds/tiara make/tiara_color.mp3"}},
        {5, {"sounds/tiara make/tiara_diamond.mp3"}},
    };
    for (const Turn& turn : turns) {
        // Lights Next without any tool work, since only the page turn matters here. The sounds are
        // taken after the wait so that the list read after the press holds only what the press
        // caused.
        crown->nextButtonShine();
        harness->runFor(0.7);
        takeEffects();
        pressNext();
        const std::vector<std::string> effects = takeEffects();
        EXPECT_EQ(crown->getStep(), turn.step);
        EXPECT_TRUE(played(effects, "sounds/ui/button_common1.mp3")) << turn.step;
        // One voice of the turn's list is enough, as step 2 has two to pick from.
        EXPECT_TRUE(std::any_of(turn.voices.begin(), turn.voices.end(), [&](const std::string& voice) {
            return played(effects, voice);
        })) << turn.step;
        // Step 5 is the jewel step, which has no page on the four-page shelf and keeps the button
        // visible for saving.
        if (turn.step <= 4) {
            EXPECT_FALSE(nextShown()) << turn.step;
            harness->runFor(0.6);
            EXPECT_EQ(crown->getToolShelf()->getCurPageIndex(), turn.step);
        }
    }
}

TEST_F(CrownSceneTest, TheTowelTurnsTheMetalSilverAndBringsTheGoldUp) {
    open();
    choose(3);
    // Finishes the drill first, so that the slot holds the stage 4 picture that the towel then
    // replaces.
    report(1, 1, 240);
    goToStep(2);
    EXPECT_FALSE(nextShown());

    report(2, 1, 100);
    EXPECT_TRUE(shows("crown_drill", "content/crown/drill/crown3_4.png"));
    // The towel acts when the count passes 100, not when it reaches it: report 101 swaps the
    // picture, and report 201 ends the work.
    report(2, 1, 1);
    EXPECT_TRUE(shows("crown_drill", "content/crown/silver/3.png"));
    // Taken right after the swap, so the next check shows the silver growing more opaque between
    // reports 101 and 200.
    const float silverFrom = slot("crown_drill")->a;
    report(2, 1, 99);
    EXPECT_FALSE(crown->isTowelDone());
    EXPECT_GT(slot("crown_drill")->a, silverFrom);
    EXPECT_LT(slot("crown")->a, 1);
    report(2, 1, 1);
    EXPECT_TRUE(crown->isTowelDone());
    EXPECT_FLOAT_EQ(slot("crown")->a, 1);
    EXPECT_TRUE(shows("chip", kBlank));
    EXPECT_TRUE(nextShown());
    // The success burst plays over the tiara.
    EXPECT_EQ(
        countOf(crown->getModel()->getParent(),
                [](engine::Node* n) { return dynamic_cast<engine::ParticleSystemQuad*>(n) != nullptr; }),
        1);
    // Later reports change nothing.
    const float drillAlpha = slot("crown_drill")->a;
    report(2, 1, 10);
    EXPECT_FLOAT_EQ(slot("crown_drill")->a, drillAlpha);
}

TEST_F(CrownSceneTest, TheCrackBrushFadesTheCracksOut) {
    open();
    choose(1);
    // The drill puts the crack picture into its slot at report 100. Without it the slot would
    // still be blank, and the blank picture expected at the end would prove nothing.
    report(1, 1, 240);
    goToStep(3);
    EXPECT_FALSE(nextShown());
    report(3, 1, 200);
    EXPECT_FALSE(crown->isCrackDone());
    EXPECT_GT(slot("crack")->a, 0);
    report(3, 1, 1);
    EXPECT_TRUE(crown->isCrackDone());
    EXPECT_FLOAT_EQ(slot("crack")->a, 0);
    EXPECT_TRUE(shows("crack", kBlank));
    EXPECT_TRUE(nextShown());
}

TEST_F(CrownSceneTest, TheColourBrushesPaintTheChosenTiarasColourAndLightNext) {
    open();
    choose(5);
    goToStep(4);
    harness->runFor(1.0);
    EXPECT_FALSE(nextShown());
    // A point 50 below the model's position, read before and after the rub, whose path runs
    // through it from 60 left to 60 right.
    const Vec2 middle = crown->getModel()->getPosition() + Vec2(0, -50);
    const engine::Color4B before = harness->pixelAt(middle);

    Tool* brush = crown->toolAt(4, 2);
    harness->rub(centreOf(brush->getNormalSprite()), {middle + Vec2(-60, 0), middle + Vec2(60, 0)}, 2.0);
    harness->runFor(1.0);
    const engine::Color4B after = harness->pixelAt(middle);
    // The grey metal has turned pink ("#ff7fb8").
    EXPECT_LT(std::abs(before.r - before.g), 30) << int(before.r) << "," << int(before.g);
    // In the expected pink red exceeds green by 255 - 127 = 128, so a limit of 80 leaves room for
    // blending, yet stays well clear of the under 30 allowed for grey.
    EXPECT_GT(after.r - after.g, 80) << int(after.r) << "," << int(after.g) << "," << int(after.b);
    EXPECT_TRUE(nextShown());
}
} // namespace
