// The eye-mask tools: which mask set each tool gets, which mask a touch takes off, and the masks' hop home.
// Mask set k is drawn 10k wide, so a mask's width tells its set.
#include "kit/ToolTestKit.h"

#include "myeffect/EyeMaskEffects.h"

#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

// The tools stand here. Their own centre is (40, 40), so the left edge is at world x = 160.
const engine::Vec2 kCentre(200, 300);

// Draws both masks of all four sets. A test that wants the images to be missing leaves this call
// out.
void maskImages(ToolStage& stage) {
    for (int set = 1; set <= 4; ++set) {
        stage.asset("spa/eye_mask" + std::to_string(set) + "_s1.png", 10 * set, 20);
        stage.asset("spa/eye_mask" + std::to_string(set) + "_s2.png", 10 * set, 24);
    }
}

// Names DefaultEyeMask as the tool's default effect, which is what puts the masks on when a tool
// is added.
ToolNames eyeMaskNames() {
    ToolNames names;
    names.defaultEffect = "DefaultEyeMask";
    return names;
}

// Gives 0 if either mask is missing. Otherwise both must be equally wide, and a width of 30 means
// set 3.
int maskSet(Tool* tool) {
    engine::Node* first = tool->getChildByTag(1);
    engine::Node* second = tool->getChildByTag(2);
    if (!first || !second)
        return 0;
    EXPECT_EQ(first->getContentSize().width, second->getContentSize().width);
    return static_cast<int>(first->getContentSize().width / 10);
}

// The assertion ends only this helper when the name is unknown; the calling test goes on.
void run(const std::string& name, Tool* tool) {
    auto* effect = dynamic_cast<Effect*>(RuntimeFactory::getInstance()->getRuntimeByName(name));
    ASSERT_NE(effect, nullptr) << name;
    effect->execute(tool, false);
}

// Only x varies, as the height plays no part in choosing a mask. The release must come after the
// tool has been given the touch, or the touch could be destroyed first.
void touch(Tool* tool, float worldX) {
    engine::Touch* finger = new engine::Touch();
    finger->setTouchInfo(0, worldX, kCentre.y);
    tool->setCurrentTouch(finger);
    finger->release();
}

TEST(EyeMaskEffects, ToolsGetTheMaskSetsInTurnAcrossScenes) {
    // Asking for the next set does not use it up: the first tool below still gets set 1.
    EXPECT_EQ(DefaultEyeMask::nextMaskSet(), 1);
    std::vector<int> sets;
    {
        ToolStage spa;
        maskImages(spa);
        // Five tools for four sets, so the fifth starts over with set 1 and the later stage goes
        // on with 2.
        for (int i = 0; i < 5; ++i)
            sets.push_back(maskSet(spa.addTool("eye" + std::to_string(i), kCentre, eyeMaskNames())));
        Tool* tool = dynamic_cast<Tool*>(spa.content()->getChildren().back());
        ASSERT_NE(tool, nullptr);
        engine::Node* mask = tool->getChildByTag(2);
        EXPECT_EQ(mask->getLocalZOrder(), 10);
        EXPECT_EQ(mask->getPosition(), engine::Vec2(40, 40));
        EXPECT_TRUE(tool->getNormalSprite()->isVisible());
        EXPECT_TRUE(tool->getSelectSprite()->isVisible());
    }
    // A later visit goes on counting.
    ToolStage again;
    maskImages(again);
    sets.push_back(maskSet(again.addTool("eye", kCentre, eyeMaskNames())));
    EXPECT_EQ(sets, std::vector<int>({1, 2, 3, 4, 1, 2}));
}

TEST(EyeMaskEffects, MissingMaskImagesAreSkippedAndTheCountGoesOn) {
    ToolStage stage;
    engine::LogCapture log;
    const int set = DefaultEyeMask::nextMaskSet();
    Tool* tool = stage.addTool("eye", kCentre, eyeMaskNames());
    EXPECT_EQ(tool->getChildByTag(1), nullptr);
    EXPECT_EQ(tool->getChildByTag(2), nullptr);
    EXPECT_EQ(log.count("DefaultEyeMask: no mask image spa/eye_mask" + std::to_string(set) + "_s2.png"), 1u);
    // The count moves on even though no image was found, and wraps round: after set 4 comes 1.
    EXPECT_EQ(DefaultEyeMask::nextMaskSet(), set % 4 + 1);
    // The other effects skip the masks that are not there.
    touch(tool, 180);
    run("UsingEyeMask", tool);
    run("AfterEyeMask", tool);
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
}

// A touch takes off the mask of the half it falls on, judged in the space of the tool's parent: the shelf
// page may start left of the screen.
TEST(EyeMaskEffects, ATouchTakesOffTheMaskOfItsHalf) {
    // With the page at -100 the tool stands at x = 300 in it. A touch at world 220 is 320 there,
    // so it takes the second mask; comparing 220 with 300 directly would choose the first.
    struct Case {
        float pageX, touchX;
        uint8_t first, second;
    } cases[] = {
        {0, 180, 0, 255},
        {0, 239, 255, 0},
        {-100, 180, 0, 255},
        {-100, 220, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pageX << " " << c.touchX);
        ToolStage stage;
        maskImages(stage);
        engine::Node* page = engine::Node::create();
        page->setPosition(c.pageX, 0);
        stage.content()->addChild(page);
        Tool* tool = stage.makeTool("eye", eyeMaskNames());
        tool->setPosition(kCentre - engine::Vec2(c.pageX, 0));
        page->addChild(tool);
        stage.manager()->registerTool(tool);
        // Dimmed beforehand, so that the 255 checked below must have been put back by the effect.
        tool->getUseSprite()->setOpacity(90);
        tool->getNormalSprite()->setOpacity(90);
        touch(tool, c.touchX);
        run("UsingEyeMask", tool);
        EXPECT_EQ(tool->getChildByTag(1)->getOpacity(), c.first);
        EXPECT_EQ(tool->getChildByTag(2)->getOpacity(), c.second);
        EXPECT_TRUE(tool->getUseSprite()->isVisible());
        EXPECT_EQ(tool->getUseSprite()->getOpacity(), 255);
        EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 255);
        // Gives the use sprite time to reach the finger: a touch at 180 is x = 20 inside the tool.
        stage.step(0.2f);
        EXPECT_EQ(tool->getUseSprite()->getPosition(), engine::Vec2(c.touchX - 160, 40));

        run("AfterEyeMask", tool);
        EXPECT_EQ(tool->getChildByTag(1)->getOpacity(), 255);
        EXPECT_EQ(tool->getChildByTag(2)->getOpacity(), 255);
        EXPECT_FALSE(tool->getUseSprite()->isVisible());
        EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
    }
}

TEST(EyeMaskEffects, AHiddenMaskOrNoTouchTakesNothingOff) {
    ToolStage stage;
    maskImages(stage);
    Tool* tool = stage.addTool("eye", kCentre, eyeMaskNames());
    tool->getNormalSprite()->setOpacity(90);
    // Without a touch the effect still restores the normal sprite, but it neither takes off a mask
    // nor shows the use sprite.
    run("UsingEyeMask", tool);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 255);
    EXPECT_FALSE(tool->getUseSprite()->isVisible());

    // The touch at 180 falls on the first mask's half; as that mask is hidden, its opacity must
    // stay as it was.
    tool->getChildByTag(1)->setVisible(false);
    touch(tool, 180);
    run("UsingEyeMask", tool);
    EXPECT_EQ(tool->getChildByTag(1)->getOpacity(), 255);
    EXPECT_FALSE(tool->getUseSprite()->isVisible());
}

TEST(EyeMaskEffects, AClickHopsTheMasksStillOnTheTool) {
    struct Case {
        uint8_t first, second;
        bool lockedAfter;
    } cases[] = {{255, 255, false}, {201, 0, false}, {0, 255, false}, {200, 200, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.first) << " " << int(c.second));
        ToolStage stage;
        maskImages(stage);
        Tool* tool = stage.addTool("eye", kCentre, eyeMaskNames());
        engine::Node* first = tool->getChildByTag(1);
        engine::Node* second = tool->getChildByTag(2);
        first->setOpacity(c.first);
        second->setOpacity(c.second);
        run("ClickEyeMask", tool);
        EXPECT_TRUE(tool->isActionLock());
        // The origin of the use sprite is the tool's centre, where the masks sit: they hop on the spot.
        stage.step(0.1f);
        // The masks rest at y = 40, so above 60 after 0.1 s means that a mask is well into its
        // hop.
        EXPECT_EQ(first->getPositionY() > 60, c.first > 200);
        EXPECT_EQ(second->getPositionY() > 60, c.second > 200);
        EXPECT_TRUE(tool->isActionLock());
        // 0.55 s after the click the hops are over and both masks must be back exactly where they
        // started.
        stage.step(0.45f);
        EXPECT_EQ(tool->isActionLock(), c.lockedAfter);
        EXPECT_EQ(first->getPosition(), tool->getOriginUse());
        EXPECT_EQ(second->getPosition(), tool->getOriginUse());
    }
}

} // namespace
