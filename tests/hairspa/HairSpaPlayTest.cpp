// The hair spa played through by touches on the real assets and logics, page by page, up to the switch to the
// hair style.
#include "SpaStage.h"

#include "myeffect/SpaLogics.h"
#include "util/UtilSet.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::Vec2;

namespace {
// On the hair (640 x 1138 visible, the model at (320, 228)) and in the rubbing zone.
const std::vector<Vec2> kHairSides = {Vec2(175, 620), Vec2(175, 760), Vec2(465, 760), Vec2(465, 620)};
const std::vector<Vec2> kHairLeft = {Vec2(175, 600), Vec2(175, 780)};
const std::vector<Vec2> kHairTop = {Vec2(240, 800), Vec2(400, 800)};

class HairSpaPlayTest : public SpaStage {
protected:
    void rubTool(int page, int place, const std::vector<Vec2>& points, double seconds) {
        Tool* tool = spa->toolAt(page, place);
        ASSERT_NE(tool, nullptr);
        engine::Sprite* normal = tool->getNormalSprite();
        const engine::Size size = normal->getContentSize();
        harness->rub(normal->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)), points, seconds);
        // The tool glides back onto the shelf.
        harness->runFor(1.0);
    }

    void next() {
        ASSERT_TRUE(runUntil([this] { return nextShown(); }, 1.0));
        harness->runFor(0.7);
        pressNext();
        harness->runFor(0.3);
    }

    static bool locked() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getChildByTag(UtilSet::kLockTag) != nullptr;
    }

    bool played(const std::vector<std::string>& effects, const std::string& name) {
        return std::find(effects.begin(), effects.end(), name) != effects.end();
    }

    // Whether the washing mask is opaque under the world point, laid over the "hair" slot as drawn.
    bool onHair(const Vec2& point) {
        if (mask.getWidth() == 0)
            mask.initWithImageFile(
                engine::FileUtils::getInstance()->fullPathForFilename("content/hairSpa/spa/washinghair.png"));
        const engine::spSlot* hair = slot("hair");
        const int column = static_cast<int>(point.x - hair->screenBottomLeft.x);
        const int row = static_cast<int>(mask.getHeight() - (point.y - hair->screenBottomLeft.y));
        if (column < 0 || row < 0 || column >= mask.getWidth() || row >= mask.getHeight())
            return false;
        return mask.getData()[(row * mask.getWidth() + column) * 4 + 3] != 0;
    }

    engine::Image mask;
};

TEST_F(HairSpaPlayTest, TheSpaPlaysThroughPageByPageToTheHairStyle) {
    open();
    takeEffects();

    // Page 1: foam on the hair, handed to the shower, which pops what it passes.
    rubTool(1, 1, kHairSides, 2.0);
    auto* shower = dynamic_cast<MyLogic_2*>(spa->toolAt(1, 4)->getLogic());
    ASSERT_NE(shower, nullptr);
    const size_t foam = shower->getLogicResults().size();
    EXPECT_GT(foam, 20u);
    EXPECT_TRUE(spa->toolAt(1, 1)->getLogic()->getLogicResults().empty());
    for (engine::Node* bubble : shower->getLogicResults())
        EXPECT_TRUE(onHair(bubble->getParent()->convertToWorldSpace(bubble->getPosition())));
    EXPECT_TRUE(played(takeEffects(), "sounds/hair spa/So many bubbles.mp3"));
    rubTool(1, 4, kHairSides, 2.0);
    EXPECT_LT(shower->getLogicResults().size(), foam);
    EXPECT_TRUE(played(takeEffects(), "sounds/hair spa/Wash the hair.mp3"));
    next();
    EXPECT_EQ(spa->getStep(), 2);
    EXPECT_TRUE(shower->getLogicResults().empty());

    // Page 2: the conditioner, its clock, then the rinse.
    rubTool(2, 1, kHairLeft, 5.0);
    EXPECT_GE(slot("fufasu")->a, 0.98f);
    // Put down by the clock: no release, so no voice line.
    EXPECT_TRUE(spa->getAlarmClock()->isVisible());
    EXPECT_TRUE(locked());
    harness->runFor(9.5);
    EXPECT_FALSE(locked());
    rubTool(2, 2, kHairLeft, 5.0);
    EXPECT_FLOAT_EQ(slot("fufasu")->a, 0);
    next();

    // Page 3: the towel.
    rubTool(3, 1, kHairSides, 0.5);
    EXPECT_TRUE(shows("hair", "content/hairSpa/spa/towel_on_hair.png"));
    EXPECT_TRUE(played(takeEffects(), "sounds/hair spa/It so relax.mp3"));
    next();

    // Page 4: the dryer, wet hair on the way, messy hair at the end.
    EXPECT_EQ(spa->getStep(), 4);
    rubTool(4, 1, kHairTop, 6.0);
    EXPECT_TRUE(spa->getHairEx()->isVisible());
    EXPECT_TRUE(shows("hair", "content/hairSpa/spa/wet_hair.png"));
    rubTool(4, 1, kHairTop, 5.0);
    EXPECT_EQ(spa->getProgressValue(), 100);
    EXPECT_TRUE(shows("hair", "content/hairSpa/spa/messy_hair.png"));
    EXPECT_TRUE(played(takeEffects(), "sounds/hair style/Be careful with my eyes.mp3"));
    next();

    // Page 5: the comb, into the five-piece curls.
    rubTool(5, 1, kHairTop, 10.6);
    EXPECT_EQ(spa->getHairEx(), nullptr);
    EXPECT_TRUE(shows("juanfa3_5_1", "content/hair/module_style/5_ piece/juanfa3_5_1.png"));
    EXPECT_TRUE(played(takeEffects(), "sounds/hair style/That be nicer.mp3"));
    ASSERT_TRUE(runUntil([this] { return nextShown(); }, 1.0));
    harness->runFor(0.7);
    pressNext();
    pressNext();
    EXPECT_EQ(spa->getStep(), 6);
    EXPECT_TRUE(runUntil([] { return settled<HairSpaScene>() == nullptr; }, 1.0));
}
} // namespace

namespace {
TEST_F(HairSpaPlayTest, FoamOffTheHairLightsNothingAndLeavingThePageSwitchesTheFoamOff) {
    open();
    // Over the room beside the model: the release still reports, but there is no foam.
    rubTool(1, 2, {Vec2(60, 400), Vec2(60, 700)}, 1.0);
    EXPECT_FALSE(nextShown());
    rubTool(1, 1, kHairSides, 1.0);
    EXPECT_TRUE(nextShown());
    next();

    int done = 0;
    engine::EventListenerCustom* listener =
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "logic_done", [&done](engine::EventCustom*) { ++done; });
    for (int place = 1; place <= 3; ++place) {
        OperateLogic* foam = spa->toolAt(1, place)->getLogic();
        foam->touchDown(kHairSides[0]);
        foam->touchMove(kHairSides[0], kHairSides[1]);
        foam->touchEnd(kHairSides[1]);
        EXPECT_TRUE(foam->getLogicResults().empty()) << place;
    }
    EXPECT_EQ(done, 0);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

class HairSpaWithoutTableTest : public HairSpaPlayTest {
protected:
    // Without "content/" the table's name finds no file; every other name the spa uses is a full one.
    void SetUp() override {
        SpaStage::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"studio/", "animation/", "sounds/"});
    }
};

TEST_F(HairSpaWithoutTableTest, AMissingToolTableSaysSoAndNextLeadsOn) {
    open();
    EXPECT_TRUE(harness->logs().contains("cannot be read; the shelf stays empty"));
    EXPECT_TRUE(harness->logs().contains("gave no tools; Next leads straight on to the hair style"));
    EXPECT_EQ(spa->getToolShelf()->getPageCount(), 0u);
    next();
    EXPECT_TRUE(runUntil([] { return settled<HairSpaScene>() == nullptr; }, 1.0));
}
} // namespace
