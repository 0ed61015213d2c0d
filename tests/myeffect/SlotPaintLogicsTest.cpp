// The slot paint logics on a skeleton node with the painter cache: strokes paint the slot (read back from
// the frame), logics on one slot share its painter, the cache entries go when they should and only once,
// paint comes back on a later visit, and the eraser clears every slot of its list.
#include "kit/LogicTestKit.h"

#include "myeffect/SpineSlotLogics.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

using engine::Color4B;
using engine::Vec2;

namespace {

const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255), kGrey(128, 128, 128, 255),
    kWhite(255, 255, 255, 255), kClear(0, 0, 0, 0);

const char* const kAtlas =
    "page.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Nearest, Nearest\nrepeat: none\n"
    "lip\n  xy: 0, 0\n  size: 32, 32\neyebrow1\n  xy: 32, 0\n  size: 16, 16\n"
    "cheek\n  xy: 32, 16\n  size: 16, 16\n";
// "lip" 32 x 32 at the origin, "eyebrow1" 16 x 16 44 above it, "cheek" 16 x 16 44 right of it.
const char* const kModel = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "lip", "bone": "root", "attachment": "lip"},
              {"name": "eyebrow1", "bone": "root", "attachment": "eyebrow1"},
              {"name": "cheek", "bone": "root", "attachment": "cheek"}],
    "skins": {"default": {"lip": {"lip": {"width": 32, "height": 32}},
                          "eyebrow1": {"eyebrow1": {"y": 44, "width": 16, "height": 16}},
                          "cheek": {"cheek": {"x": 44, "width": 16, "height": 16}}}}})";

struct SlotFixture {
    LogicStage stage;
    engine::SkeletonAnimation* model = nullptr;
    ToolBean bean;
    Vec2 modelAt{100, 100};

    SlotFixture() {
        stage.picture("page.png", 64, 64, uniform(kGrey));
        stage.picture("makeup/lips/1.png", 32, 32, uniform(kRed));
        stage.picture("makeup/lips/3.png", 32, 32, uniform(kBlue));
        stage.picture("makeup/brows/1.png", 16, 16, uniform(kGreen));
        stage.picture("makeup/blush/1.png", 16, 16, uniform(kRed));
        stage.picture("tiara/colours/1.png", 32, 32, uniform(kGreen));
        stage.picture("dot.png", 4, 4, uniform(kWhite));
        stage.picture("browmask.png", 4, 4, uniform(kWhite));
        model = stage.addSkeleton("model", kModel, kAtlas, modelAt);
        bean.target = model;
        bean.boneName = "lip";
        bean.targetPath = "lips";
        bean.brushPath = "dot.png";
    }
    ~SlotFixture() { ScribbleSpineNode::clearScribbleNodeInCache(""); }

    // World point over the lip's canvas pixel (x, y).
    Vec2 lip(float x, float y) const { return modelAt + Vec2(x - 16, y - 16); }
    void stroke(OperateLogic* logic, Vec2 from, Vec2 to) {
        logic->touchDown(from);
        logic->touchMove(from, to);
        logic->touchEnd(to);
        stage.step();
    }
    Color4B shown(Vec2 at) { return stage.harness().pixelAt(at); }
};

TEST(SlotPaintLogics, AStrokePaintsTheSlotWhereTheFingerWent) {
    SlotFixture f;
    auto* logic = f.stage.makeLogic<SpineLogic>("SpineLogic", f.bean, "P");
    ScribbleSpineNode* painter = logic->getScribbleNode();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("lip"), painter);
    EXPECT_EQ(painter->getParent(), f.stage.content());
    EXPECT_EQ(painter->getLocalZOrder(), -1000);
    EXPECT_FALSE(painter->isEnabled());
    f.stage.step();
    // The slot shows the empty canvas in place of its own picture.
    EXPECT_EQ(f.shown(f.lip(16.5f, 16.5f)), kClear);

    f.stroke(logic, f.lip(6, 16), f.lip(26, 16));
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
    for (float x : {7.5f, 16.5f, 24.5f})
        EXPECT_EQ(f.shown(f.lip(x, 16.5f)), kRed) << x;
    EXPECT_EQ(f.shown(f.lip(16.5f, 28.5f)), kClear);
    EXPECT_EQ(f.shown(f.modelAt + Vec2(44, 0)), kGrey);
}

TEST(SlotPaintLogics, LogicsOnOneSlotShareItsPainterAndAnIndexTakesEffectWhenItShould) {
    SlotFixture f;
    auto* first = f.stage.makeLogic<SpineLogic>("SpineLogic", f.bean, "A");
    auto* ext = f.stage.makeLogic<SpineLogic_Ext>("SpineLogic_Ext", f.bean, "B");
    auto* atOnce = f.stage.makeLogic<SpineLogic1>("SpineLogic1", f.bean, "C");
    ScribbleSpineNode* painter = first->getScribbleNode();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(ext->getScribbleNode(), painter);
    EXPECT_EQ(atOnce->getScribbleNode(), painter);
    f.stroke(first, f.lip(4, 4), f.lip(10, 4));

    // SpineLogic: the new item shows from the next touch down on; what was painted keeps its colour.
    first->updateIndex(3L);
    EXPECT_EQ(first->getTargetFile(), "makeup/lips/3.png");
    painter->paint(f.lip(4, 28));
    f.stroke(first, f.lip(4, 16), f.lip(10, 16));
    f.stage.step();
    EXPECT_EQ(f.shown(f.lip(4.5f, 28.5f)), kRed);
    EXPECT_EQ(f.shown(f.lip(6.5f, 16.5f)), kBlue);
    EXPECT_EQ(f.shown(f.lip(6.5f, 4.5f)), kRed);

    // SpineLogic_Ext takes its own item again at every move.
    ext->touchDown(f.lip(20, 4));
    first->getScribbleNode()->useTarget("makeup/lips/3.png");
    ext->touchMove(f.lip(20, 4), f.lip(26, 4));
    ext->touchEnd(f.lip(26, 4));
    f.stage.step();
    EXPECT_EQ(f.shown(f.lip(22.5f, 4.5f)), kRed);

    // SpineLogic1's int index re-targets at once: the next stamp already shows item 3.
    atOnce->updateIndex(3);
    painter->paint(f.lip(22, 28));
    f.stage.step();
    EXPECT_EQ(f.shown(f.lip(22.5f, 28.5f)), kBlue);
}

TEST(SlotPaintLogics, NewPaintersStartAsTheirClassSays) {
    SlotFixture f;
    // The brows show complete at once.
    ToolBean brows = f.bean;
    brows.boneName = "eyebrow1";
    brows.targetPath = "brows";
    f.stage.makeLogic<SpineLogic>("SpineLogic", brows, "B");
    // One stamp of the brush at the world origin, before the new painter is laid over its slot: the brush
    // lands on the canvas centre.
    ToolBean blush = f.bean;
    blush.boneName = "cheek";
    blush.targetPath = "blush";
    auto* ext1 = f.stage.makeLogic<SpineLogic_Ext1>("SpineLogic_Ext1", blush, "C");
    ToolBean tiara = f.bean;
    tiara.targetPath = "tiara/colours";
    auto* tiaraLogic = f.stage.makeLogic<MySpineLogic_Ext>("MySpineLogic_Ext", tiara, "T");
    EXPECT_EQ(tiaraLogic->getTargetFile(), "tiara/colours/1.png");
    f.stage.step();
    for (float x : {-7.5f, 0.5f, 7.5f})
        EXPECT_EQ(f.shown(f.modelAt + Vec2(x, 44)), kGreen);
    EXPECT_EQ(f.shown(f.modelAt + Vec2(44.5f, 0.5f)), kRed);
    EXPECT_EQ(f.shown(f.modelAt + Vec2(50.5f, 6.5f)), kClear);
    ASSERT_NE(ext1->getScribbleNode(), nullptr);
    // The tiara painter has no target until its first touch down.
    f.stroke(tiaraLogic, f.lip(16, 16), f.lip(20, 16));
    EXPECT_EQ(f.shown(f.lip(17.5f, 16.5f)), kGreen);
}

struct CacheCase {
    const char* logic;
    bool dropsItsPainter;
};

TEST(SlotPaintLogics, DestructorsDropTheirOwnCacheEntryOnce) {
    for (const CacheCase& c : {CacheCase{"SpineLogic", false}, CacheCase{"SpineLogic_Ext", true},
                               CacheCase{"MySpineLogic_Ext", true}, CacheCase{"SpineLogic_Ext1", false},
                               CacheCase{"SpineLogic1", true}}) {
        SCOPED_TRACE(c.logic);
        SlotFixture f;
        if (std::string(c.logic) == "MySpineLogic_Ext")
            f.bean.targetPath = "tiara/colours";
        auto* first = f.stage.makeLogic<SlotPaintLogic>(c.logic, f.bean, "A");
        auto* second = f.stage.makeLogic<SlotPaintLogic>(c.logic, f.bean, "B");
        ScribbleSpineNode* painter = first->getScribbleNode();
        ASSERT_NE(painter, nullptr);
        EXPECT_EQ(second->getScribbleNode(), painter);
        f.stage.dropLogic(first);
        f.stage.step();
        EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("lip") == nullptr, c.dropsItsPainter);

        // A later logic caches a painter of its own under the name; the second destructor leaves it.
        ToolBean lips = f.bean;
        lips.targetPath = "lips";
        auto* later = f.stage.makeLogic<SlotPaintLogic>("SpineLogic", lips, "C");
        ScribbleSpineNode* cached = later->getScribbleNode();
        EXPECT_EQ(cached == painter, !c.dropsItsPainter);
        f.stage.dropLogic(second);
        f.stage.step();
        EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("lip"), cached);
        // The dropped painter still works for the logic that kept it.
        f.stroke(later, f.lip(6, 16), f.lip(12, 16));
        EXPECT_EQ(f.shown(f.lip(8.5f, 16.5f)), kRed);
    }
}

// The paint of one visit shows again on the next, and the cached painter follows the new model's slot.
TEST(SlotPaintLogics, PaintOfOneSceneShowsAgainOnTheNextVisit) {
    SlotFixture f;
    auto* first = f.stage.makeLogic<SpineLogic>("SpineLogic", f.bean, "A");
    f.stroke(first, f.lip(4, 16), f.lip(28, 16));
    EXPECT_EQ(f.shown(f.lip(16.5f, 16.5f)), kRed);
    ScribbleSpineNode* painter = first->getScribbleNode();

    // A second visit: a new scene, a new model elsewhere, a new tool's logic.
    engine::Scene* again = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    again->addChild(layer);
    engine::Director::getInstance()->replaceScene(again);
    f.stage.step();
    f.stage.step();
    EXPECT_EQ(painter->getParent(), nullptr);
    auto* model = engine::SkeletonAnimation::createWithFile("model.json", "model.atlas", 1);
    ASSERT_NE(model, nullptr);
    model->setPosition(200, 60);
    layer->addChild(model);
    f.stage.step();
    ToolBean bean = f.bean;
    bean.target = model;
    auto* second = dynamic_cast<SpineLogic*>(RuntimeFactory::getInstance()->getRuntimeByName("SpineLogic"));
    engine::RefPtr<SpineLogic> hold(second);
    second->setToolAndNode(nullptr, layer);
    second->setData(&bean);
    EXPECT_EQ(second->getScribbleNode(), painter);
    EXPECT_EQ(painter->getParent(), layer);
    f.stage.step();
    f.stage.step();
    EXPECT_EQ(f.shown(Vec2(200.5f, 60.5f)), kRed);
    EXPECT_EQ(f.shown(Vec2(200.5f, 72.5f)), kClear);
    // Strokes land where the new slot is.
    second->touchDown(Vec2(200, 72));
    second->touchMove(Vec2(200, 72), Vec2(206, 72));
    second->touchEnd(Vec2(206, 72));
    f.stage.step();
    EXPECT_EQ(f.shown(Vec2(202.5f, 72.5f)), kRed);
    second->setToolAndNode(nullptr, nullptr);
}

TEST(SlotPaintLogics, TheEraserClearsEverySlotOfItsListAndPaintingWorksAfterIt) {
    SlotFixture f;
    auto* lips = f.stage.makeLogic<SpineLogic>("SpineLogic", f.bean, "L");
    f.stroke(lips, f.lip(0, 16), f.lip(31, 16));
    ToolBean eraserBean = f.bean;
    eraserBean.boneName = "{lip,cheek}";
    eraserBean.brushPath = "dot.png";
    LogicEventLog events;
    auto* eraser = f.stage.makeLogic<SpineLogic2>("SpineLogic2", eraserBean, "E");
    EXPECT_EQ(eraser->getScribbleNodes().size(), 1u);
    EXPECT_EQ(eraser->getPendingSlots(), std::vector<std::string>{"cheek"});

    // The cheek gets a painter later; the next touch down picks it up.
    ToolBean blush = f.bean;
    blush.boneName = "cheek";
    blush.targetPath = "blush";
    auto* cheek = f.stage.makeLogic<SpineLogic>("SpineLogic", blush, "C");
    const Vec2 cheekAt = f.modelAt + Vec2(44, 0);
    f.stroke(cheek, cheekAt + Vec2(-8, 0), cheekAt + Vec2(7, 0));
    EXPECT_EQ(f.shown(cheekAt + Vec2(0.5f, 0.5f)), kRed);

    f.stroke(eraser, f.lip(0, 16), f.lip(31, 16));
    f.stroke(eraser, cheekAt + Vec2(-8, 0), cheekAt + Vec2(7, 0));
    EXPECT_EQ(eraser->getScribbleNodes().size(), 2u);
    EXPECT_TRUE(eraser->getPendingSlots().empty());
    EXPECT_EQ(f.shown(f.lip(16.5f, 16.5f)), kClear);
    EXPECT_EQ(f.shown(cheekAt + Vec2(0.5f, 0.5f)), kClear);
    EXPECT_EQ(events.entries,
              (std::vector<LogicEvent>{named("logic_begin", eraser->getTool(), "{lip,cheek}"),
                                       named("logic_done", eraser->getTool(), "{lip,cheek}"),
                                       named("logic_begin", eraser->getTool(), "{lip,cheek}"),
                                       named("logic_done", eraser->getTool(), "{lip,cheek}")}));

    // A painting tool used after it paints again.
    f.stroke(lips, f.lip(4, 16), f.lip(12, 16));
    EXPECT_EQ(f.shown(f.lip(8.5f, 16.5f)), kRed);
}

TEST(SlotPaintLogics, OtherTargetsMissingSlotsAndPicturesMakeNoPainter) {
    SlotFixture f;
    struct BadCase {
        const char* what;
        ToolBean bean;
        const char* logged;
    };
    ToolBean notASkeleton = f.bean;
    notASkeleton.target = f.stage.content();
    ToolBean noSlot = f.bean;
    noSlot.boneName = "nose";
    ToolBean noPicture = f.bean;
    noPicture.targetPath = "none";
    for (const BadCase& c : {BadCase{"notASkeleton", notASkeleton, "传入数据与逻辑处理类所需数据不符..."},
                             BadCase{"noSlot", noSlot, "逻辑要操作的骨骼不存在：nose"},
                             BadCase{"noPicture", noPicture, "no painter for slot lip"}}) {
        for (const char* name : {"SpineLogic", "SpineLogic_Ext", "SpineLogic_Ext1", "SpineLogic1"}) {
            SCOPED_TRACE(std::string(c.what) + " " + name);
            f.stage.harness().logs().clear();
            auto* logic = f.stage.makeLogic<SlotPaintLogic>(name, c.bean, name);
            EXPECT_TRUE(f.stage.harness().logs().contains(c.logged));
            EXPECT_EQ(logic->getScribbleNode(), nullptr);
            f.stroke(logic, f.lip(4, 16), f.lip(12, 16));
            logic->clearResults();
            EXPECT_TRUE(logic->getLogicResults().empty());
        }
    }
    EXPECT_EQ(ScribbleSpineNode::getScribbleNodeIncache("lip"), nullptr);
    EXPECT_EQ(f.shown(f.lip(8.5f, 16.5f)), kGrey);
}

TEST(SlotPaintLogics, ClearingFadesTheSlotsPaintAwayAndTheSlotFollowsOn) {
    SlotFixture f;
    auto* logic = f.stage.makeLogic<SpineLogic>("SpineLogic", f.bean, "P");
    f.stroke(logic, f.lip(4, 16), f.lip(28, 16));
    logic->clearResults();
    f.stage.step(0.4f);
    EXPECT_EQ(f.shown(f.lip(16.5f, 16.5f)), kClear);
    // Still on stage and still following its slot.
    EXPECT_TRUE(logic->getScribbleNode()->isRunning());
    f.model->setPosition(150, 150);
    f.stage.step();
    f.stage.step();
    logic->touchDown(Vec2(150, 150));
    logic->touchMove(Vec2(150, 150), Vec2(156, 150));
    f.stage.step();
    EXPECT_EQ(f.shown(Vec2(152.5f, 150.5f)), kRed);
}

} // namespace
