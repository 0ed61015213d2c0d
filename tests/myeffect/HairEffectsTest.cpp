// The cut and the pulls: when the scene hears "AfterEffectDone", when the tool is free again, where the use
// sprite ends, and what happens when the tool or its scene goes away in the middle.
#include "kit/ToolTestKit.h"

#include "manage/GameData.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace {

const engine::Vec2 kCentre(200, 300);
const float kFrame = 1.0f / 60;

struct Heard {
    int32_t value;
    float at;
};

// Listens for "AfterEffectDone" while stepping the stage frame by frame, and notes when the tool unlocks.
class HairStage : public ToolStage {
public:
    HairStage() {
        asset("hair/module_style/scissor_u_1.png", 30, 50);
        asset("hair/module_style/scissor_u_2.png", 32, 50);
        asset("hair/module_style/jiaban1_u_2.png", 33, 33);
        GameData::getInstance()->setToolUseName("jiaban1_u_");
        listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "AfterEffectDone", [this](engine::EventCustom* event) {
                heard.push_back({*static_cast<int32_t*>(event->getUserData()), clock});
                if (onHeard)
                    onHeard();
            });
    }
    ~HairStage() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener); }

    Tool* tool(const std::string& afterEffect) {
        ToolNames names;
        names.defaultEffect = "DefaultShadow_8";
        names.afterEffect = afterEffect;
        Tool* made = addTool("A", kCentre, names);
        made->getUseSprite()->setRotation(-45);
        made->getUseSprite()->setVisible(true);
        return made;
    }
    void run(const std::string& name, Tool* on) {
        auto* effect = dynamic_cast<Effect*>(RuntimeFactory::getInstance()->getRuntimeByName(name));
        ASSERT_NE(effect, nullptr) << name;
        effect->execute(on, false);
    }
    // Steps until `seconds`; the first time the tool is seen unlocked is kept in `unlockedAt`.
    void runUntil(Tool* watched, float seconds) {
        while (clock + 1e-4f < seconds) {
            step(kFrame);
            clock += kFrame;
            if (unlockedAt < 0 && !watched->isActionLock())
                unlockedAt = clock;
        }
    }

    std::vector<Heard> heard;
    std::function<void()> onHeard;
    float clock = 0;
    float unlockedAt = -1;
    engine::EventListenerCustom* listener = nullptr;
};

struct PlayCase {
    const char* effect;
    bool cut;
    int32_t value;
    float heardAt, unlockedAt;
    bool useShownAtEnd;
    // The use image at the end: 0 its own, otherwise the width of the image it shows.
    float useWidthAtEnd;
};

void PrintTo(const PlayCase& c, std::ostream* out) {
    *out << c.effect;
}

const PlayCase kPlays[] = {
    {"After_CutHair", true, 1, 0.8f, 1.1f, false, 0},
    {"After_GrowStraightHair", false, 2, 0.6f, 0.9f, false, 33},
    {"After_GrowStraightHair_EX", false, 2, 0.6f, 0.9f, true, 0},
    {"After_GrowStraightHair_EXT", false, 2, 0.6f, 0.9f, false, 0},
};

void prepare(bool cut) {
    GameData* data = GameData::getInstance();
    if (cut) {
        CutLine line;
        line.x = 150;
        line.y = 350;
        line.z = 250;
        line.w = 330;
        data->setPosCut(line);
        data->setUseCut(true);
    } else {
        data->setPosGrow(engine::Vec2(220, 700));
        data->setIsUseGrow(true);
    }
}

bool flagged(bool cut) {
    GameData* data = GameData::getInstance();
    return cut ? data->getUseCut() : data->getIsUseGrow();
}

class HairPlays : public ::testing::TestWithParam<PlayCase> {};

TEST_P(HairPlays, TellTheSceneOnceAndFreeTheToolAtTheEnd) {
    const PlayCase& c = GetParam();
    HairStage stage;
    Tool* tool = stage.tool(c.effect);
    engine::Texture2D* own = tool->getUseSprite()->getTexture();
    prepare(c.cut);
    stage.run(c.effect, tool);
    EXPECT_TRUE(tool->isActionLock());
    EXPECT_FALSE(flagged(c.cut));
    // The stroke starts from the point the scene left, in the tool's space.
    const engine::Vec2 start = c.cut ? engine::Vec2(-10, 90) : engine::Vec2(60, 440);
    EXPECT_EQ(tool->getUseSprite()->getPosition(), start);

    stage.runUntil(tool, c.heardAt - 2 * kFrame);
    EXPECT_TRUE(stage.heard.empty());
    // Mid-stroke the use sprite is on its way down the line (a cut shows a scissor frame).
    const engine::Vec2 end = c.cut ? engine::Vec2(90, 70) : engine::Vec2(60, 40);
    EXPECT_NEAR(tool->getUseSprite()->getPositionX(), end.x, 2.0f);
    EXPECT_NEAR(tool->getUseSprite()->getPositionY(), end.y, 25.0f);
    if (c.cut) {
        EXPECT_NE(tool->getUseSprite()->getTexture(), own);
    }

    stage.runUntil(tool, c.heardAt + kFrame);
    ASSERT_EQ(stage.heard.size(), 1u);
    EXPECT_EQ(stage.heard[0].value, c.value);
    EXPECT_NEAR(stage.heard[0].at, c.heardAt, kFrame * 1.01f);
    EXPECT_TRUE(tool->isActionLock());

    stage.runUntil(tool, 2.0f);
    EXPECT_EQ(stage.heard.size(), 1u);
    EXPECT_NEAR(stage.unlockedAt, c.unlockedAt, kFrame * 1.01f);
    engine::Sprite* use = tool->getUseSprite();
    EXPECT_EQ(use->isVisible(), c.useShownAtEnd);
    EXPECT_EQ(use->getPosition(), tool->getOriginUse());
    EXPECT_FLOAT_EQ(use->getRotation(), 0);
    if (c.useWidthAtEnd > 0)
        EXPECT_FLOAT_EQ(use->getContentSize().width, c.useWidthAtEnd);
    else
        EXPECT_EQ(use->getTexture(), own);
    EXPECT_TRUE(tool->getNormalSprite()->isVisible());
    EXPECT_TRUE(tool->getSelectSprite()->isVisible());
    EXPECT_EQ(tool->getSelectSprite()->getOpacity(), 255);

    // The flag is spent: the next run only brings the tool home, in 0.3 s, and tells nobody.
    tool->getNormalSprite()->setOpacity(0);
    stage.unlockedAt = -1;
    stage.run(c.effect, tool);
    stage.runUntil(tool, 3.0f);
    EXPECT_EQ(stage.heard.size(), 1u);
    EXPECT_NEAR(stage.unlockedAt, 2.3f, kFrame * 1.01f);
    EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Hair, HairPlays, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return info.param.effect; });

TEST(HairEffects, WithoutAPreparedCutOrPullTheToolOnlyGoesHome) {
    for (const PlayCase& c : kPlays) {
        SCOPED_TRACE(c.effect);
        HairStage stage;
        Tool* tool = stage.tool(c.effect);
        engine::Texture2D* own = tool->getUseSprite()->getTexture();
        GameData::getInstance()->setUseCut(false);
        GameData::getInstance()->setIsUseGrow(false);
        tool->getUseSprite()->setPosition(0, 0);
        tool->getNormalSprite()->setOpacity(0);
        stage.run(c.effect, tool);
        stage.runUntil(tool, 0.15f);
        EXPECT_TRUE(tool->isActionLock());
        stage.runUntil(tool, 1.5f);
        EXPECT_TRUE(stage.heard.empty());
        EXPECT_NEAR(stage.unlockedAt, 0.3f, kFrame * 1.01f);
        EXPECT_EQ(tool->getUseSprite()->getPosition(), tool->getOriginUse());
        EXPECT_EQ(tool->getUseSprite()->getTexture(), own);
        EXPECT_EQ(tool->getUseSprite()->isVisible(), c.useShownAtEnd);
        EXPECT_EQ(tool->getNormalSprite()->getOpacity(), 255);
    }
}

TEST(HairEffects, ACutWithoutScissorFramesKeepsItsTimeline) {
    HairStage stage;
    engine::FileUtils::getInstance()->setSearchPaths({});
    Tool* tool = stage.tool("After_CutHair");
    engine::Texture2D* own = tool->getUseSprite()->getTexture();
    prepare(true);
    stage.run("After_CutHair", tool);
    stage.runUntil(tool, 0.8f - 2 * kFrame);
    EXPECT_TRUE(stage.heard.empty());
    EXPECT_EQ(tool->getUseSprite()->getTexture(), own);
    stage.runUntil(tool, 2.0f);
    ASSERT_EQ(stage.heard.size(), 1u);
    EXPECT_NEAR(stage.heard[0].at, 0.8f, kFrame * 1.01f);
    EXPECT_NEAR(stage.unlockedAt, 1.1f, kFrame * 1.01f);
}

// The tool leaves before the scene is told: nothing is sent, and the animation lets go of the tool.
TEST(HairEffects, AToolRemovedDuringTheStrokeIsReleasedAndTellsNobody) {
    for (const PlayCase& c : kPlays) {
        SCOPED_TRACE(c.effect);
        HairStage stage;
        Tool* tool = stage.tool(c.effect);
        tool->retain();
        prepare(c.cut);
        stage.run(c.effect, tool);
        stage.runUntil(tool, 0.3f);
        stage.manager()->clear(true);
        tool->removeFromParent();
        stage.runUntil(tool, 2.0f);
        EXPECT_TRUE(stage.heard.empty());
        EXPECT_EQ(tool->getReferenceCount(), 1u);
        tool->release();
    }
}

// The scene's listener takes the tool away while it is told: the rest of the animation never runs.
TEST(HairEffects, AListenerMayRemoveTheToolWhileItIsTold) {
    HairStage stage;
    Tool* tool = stage.tool("After_CutHair");
    tool->retain();
    stage.onHeard = [&stage, tool]() {
        stage.manager()->clear(true);
        tool->removeFromParent();
    };
    prepare(true);
    stage.run("After_CutHair", tool);
    stage.runUntil(tool, 2.0f);
    ASSERT_EQ(stage.heard.size(), 1u);
    EXPECT_EQ(tool->getReferenceCount(), 1u);
    EXPECT_NE(tool->getUseSprite()->getPosition(), tool->getOriginUse());
    tool->release();
}

TEST(HairEffects, ASceneReplacedDuringTheStrokeIsNotTold) {
    HairStage stage;
    Tool* tool = stage.tool("After_GrowStraightHair_EX");
    prepare(false);
    stage.run("After_GrowStraightHair_EX", tool);
    stage.runUntil(tool, 0.3f);
    engine::RefPtr<Tool> watched(tool); // the test still reads it after its scene has gone
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    stage.runUntil(tool, 2.0f);
    EXPECT_TRUE(stage.heard.empty());
}

} // namespace
