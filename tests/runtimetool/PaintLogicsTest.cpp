// The stock painting logics on a synthetic armature: painters made, found and shared on bones, paint read
// back from the canvases, the events of a stroke, and logics that outlive their model.
#include "kit/LogicTestKit.h"

#include "depends/component/runtimetool/tool_effect/PaintLogics.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Color4B;
using engine::Vec2;
using engine::armature::Armature;

namespace {

const Color4B kClear(0, 0, 0, 0), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255);

// "cheek" at the armature's origin and "lip" 40 above it, neither with a display of its own.
const char* const kDoll = R"({"frameRate": 10, "armatures": [{"name": "doll",
    "bones": [{"name": "cheek"}, {"name": "lip", "y": 40}]}]})";

// The doll at (100, 100): a 32 x 32 canvas on "cheek" spans the world from (84, 84) to (116, 116).
const Vec2 kDollAt(100, 100);
Vec2 cheekWorld(float x, float y) {
    return Vec2(84 + x, 84 + y);
}

struct PaintFixture {
    LogicStage stage;
    Armature* doll = nullptr;
    ToolBean bean;

    PaintFixture() {
        stage.picture("face.png", 32, 32, uniform(kRed));
        stage.picture("makeup/lips/1.png", 32, 32, uniform(kGreen));
        stage.picture("makeup/lips/3.png", 32, 32, uniform(kRed));
        stage.picture("makeup/lips/5.png", 32, 32, uniform(kBlue));
        stage.picture("dot.png", 4, 4, uniform(kWhite));
        doll = stage.addArmature(kDoll, "doll", kDollAt);
        bean.target = doll;
        bean.boneName = "cheek";
        bean.targetPath = "face.png";
        bean.brushPath = "dot.png";
    }
    ScribbleArmatureNode* painterOn(const std::string& bone) const {
        return dynamic_cast<ScribbleArmatureNode*>(doll->getBone(bone)->getDisplayRenderNode());
    }
};

// Drives one touch through the logic: down at the first point, a move to each next point, up at the last.
void stroke(OperateLogic* logic, const std::vector<Vec2>& points) {
    logic->touchDown(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        logic->touchMove(points[i - 1], points[i]);
    logic->touchEnd(points.back());
}

// Canvas row 16 is painted from x = 6 on, towards x = 26; the rest of the canvas is untouched.
void expectPaintAlongTheStroke(ScribbleArmatureNode* painter, Color4B paint) {
    const Picture canvas = readCanvas(painter);
    for (int x : {6, 12, 16, 22})
        EXPECT_EQ(canvas.at(x, 16), paint) << "stroke pixel " << x;
    EXPECT_EQ(canvas.at(16, 26), kClear);
    EXPECT_EQ(canvas.at(16, 6), kClear);
    EXPECT_EQ(canvas.at(1, 16), kClear);
    EXPECT_EQ(canvas.at(31, 16), kClear);
}

const std::vector<Vec2> kStroke = {cheekWorld(6, 16), cheekWorld(16, 16), cheekWorld(26, 16)};

TEST(PaintLogics, Logic_1MakesThePainterOnTheFirstTouchAndPaintsFromTheSecond) {
    PaintFixture f;
    auto* logic = f.stage.makeLogic<Logic_1>("Logic_1", f.bean, "P");
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(f.painterOn("cheek"), nullptr);

    stroke(logic, kStroke);
    ScribbleArmatureNode* painter = f.painterOn("cheek");
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(f.doll->getBone("cheek")->getDisplayIndex(), 0);
    EXPECT_EQ(painter->getCanvasSize(), engine::Size(32, 32));
    EXPECT_FALSE(painter->isEnabled());
    EXPECT_TRUE(logic->getLogicResults().empty());
    // The first stroke is lost: the painter was only made.
    EXPECT_EQ(readCanvas(painter).at(16, 16), kClear);

    stroke(logic, kStroke);
    ASSERT_EQ(logic->getLogicResults().size(), 1u);
    EXPECT_EQ(logic->getLogicResults().at(0), painter);
    expectPaintAlongTheStroke(painter, kRed);

    // The armature shows the paint where it was painted.
    f.stage.step();
    EXPECT_EQ(f.stage.harness().pixelAt(cheekWorld(16.5f, 16.5f)), kRed);
    EXPECT_EQ(f.stage.harness().pixelAt(cheekWorld(16.5f, 26.5f)), kClear);
}

TEST(PaintLogics, ALaterLogicOnTheSameBoneReusesThePainterAndItsPaint) {
    PaintFixture f;
    auto* first = f.stage.makeLogic<Logic_1>("Logic_1", f.bean, "P");
    stroke(first, kStroke);
    stroke(first, kStroke);
    ScribbleArmatureNode* painter = f.painterOn("cheek");
    ASSERT_NE(painter, nullptr);

    auto* second = f.stage.makeLogic<Logic_1>("Logic_1", f.bean, "Q");
    second->touchDown(cheekWorld(16, 4));
    second->touchMove(cheekWorld(16, 4), cheekWorld(26, 4));
    second->touchEnd(cheekWorld(26, 4));
    EXPECT_EQ(f.painterOn("cheek"), painter);
    const Picture canvas = readCanvas(painter);
    EXPECT_EQ(canvas.at(16, 16), kRed);
    EXPECT_EQ(canvas.at(20, 4), kRed);
}

TEST(PaintLogics, Logic_9FadesThePaintingToBlackOnReleaseAndLeavesAnEmptyOpaqueCanvas) {
    PaintFixture f;
    auto* logic = f.stage.makeLogic<Logic_9>("Logic_9", f.bean, "P");
    stroke(logic, kStroke);
    ScribbleArmatureNode* painter = f.painterOn("cheek");
    ASSERT_NE(painter, nullptr);
    logic->touchDown(kStroke[0]);
    logic->touchMove(kStroke[0], kStroke[2]);
    expectPaintAlongTheStroke(painter, kRed);
    logic->touchEnd(kStroke[2]);
    EXPECT_TRUE(logic->getLogicResults().empty());

    engine::Sprite* canvasSprite = painter->getCanvas()->getSprite();
    f.stage.step(0.15f);
    EXPECT_NEAR(canvasSprite->getOpacity(), 127, 10);
    EXPECT_LT(canvasSprite->getColor().r, 200);
    EXPECT_EQ(readCanvas(painter).at(16, 16), kRed);
    f.stage.step(0.2f);
    EXPECT_EQ(canvasSprite->getOpacity(), 255);
    EXPECT_EQ(canvasSprite->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(readCanvas(painter).at(16, 16), kClear);
}

TEST(PaintLogics, Logic_2StartsWithThePictureAndRubsItAwayWhileHeld) {
    PaintFixture f;
    LogicEventLog events;
    f.bean.brushPath = f.stage.picture("bar.png", 1, 4, uniform(kWhite));
    auto* logic = f.stage.makeLogic<Logic_2>("Logic_2", f.bean, "P");
    ScribbleArmatureNode* painter = f.painterOn("cheek");
    ASSERT_NE(painter, nullptr);
    // One stamp of the picture at the armature's position, the canvas centre: the whole canvas.
    Picture canvas = readCanvas(painter);
    for (Vec2 at : {Vec2(0, 0), Vec2(31, 31), Vec2(16, 16), Vec2(0, 31)})
        EXPECT_EQ(canvas.at(static_cast<int>(at.x), static_cast<int>(at.y)), kRed);

    // Held still from the start: every tick stamps an empty segment.
    logic->touchDown(kStroke[0]);
    f.stage.step(0.5f);
    EXPECT_EQ(readCanvas(painter).at(6, 16), kRed);

    // Moved once and held for 1 s: the segment is multiplied by 0.9 about 20 times (the brush is one
    // pixel wide, so each stamp of a tick covers a pixel of the row once).
    logic->touchMove(kStroke[0], kStroke[2]);
    f.stage.step(1.0f);
    logic->touchEnd(kStroke[2]);
    canvas = readCanvas(painter);
    const int left = canvas.at(16, 16).a;
    EXPECT_GE(left, static_cast<int>(255 * std::pow(0.9, 22)));
    EXPECT_LE(left, static_cast<int>(255 * std::pow(0.9, 18)));
    EXPECT_EQ(canvas.at(16, 28), kRed);

    // The tick stops at the release.
    f.stage.step(0.5f);
    EXPECT_EQ(readCanvas(painter).at(16, 16).a, left);
    EXPECT_EQ(events.entries, (std::vector<LogicEvent>{named("logic_begin", logic->getTool(), "cheek"),
                                                       named("logic_done", logic->getTool(), "cheek")}));
}

TEST(PaintLogics, Logic_10PaintsTheChosenItemAndSwitchesItemOnTheSameCanvas) {
    PaintFixture f;
    f.bean.targetPath = "lips";
    auto* logic = f.stage.makeLogic<Logic_10>("Logic_10", f.bean, "P");
    logic->updateIndex(3);
    EXPECT_EQ(logic->getTargetFile(), "makeup/lips/3.png");
    ScribbleArmatureNode* painter = f.painterOn("cheek");
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(readCanvas(painter).at(16, 16), kClear);

    logic->touchDown(kStroke[0]);
    logic->touchMove(kStroke[0], kStroke[2]);
    logic->touchEnd(kStroke[2]);
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
    expectPaintAlongTheStroke(painter, kRed);

    logic->updateIndex(5);
    EXPECT_EQ(logic->getTargetFile(), "makeup/lips/5.png");
    logic->touchDown(cheekWorld(16, 4));
    logic->touchMove(cheekWorld(16, 4), cheekWorld(16, 28));
    logic->touchEnd(cheekWorld(16, 28));
    const Picture canvas = readCanvas(painter);
    EXPECT_EQ(canvas.at(16, 16), kBlue);
    EXPECT_EQ(canvas.at(8, 16), kRed);
}

TEST(PaintLogics, Logic_12StartsWithTheItemStampedIn) {
    PaintFixture f;
    f.bean.targetPath = "lips";
    auto* logic = f.stage.makeLogic<Logic_12>("Logic_12", f.bean, "P");
    ScribbleArmatureNode* painter = f.painterOn("cheek");
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(readCanvas(painter).at(2, 2), kGreen);
    EXPECT_EQ(readCanvas(painter).at(29, 29), kGreen);
    EXPECT_EQ(logic->getTargetFile(), "makeup/lips/1.png");
}

TEST(PaintLogics, MissingBonesAndOtherTargetsAreReported) {
    PaintFixture f;
    ToolBean missing = f.bean;
    missing.boneName = "nose";
    f.stage.makeLogic<Logic_10>("Logic_10", missing, "P");
    EXPECT_TRUE(f.stage.harness().logs().contains("逻辑要操作的骨骼不存在：nose"));

    ToolBean notAnArmature = f.bean;
    notAnArmature.target = f.stage.content();
    f.stage.harness().logs().clear();
    LogicEventLog events;
    for (const char* name : {"Logic_1", "Logic_9", "Logic_2", "Logic_10", "Logic_12", "Logic_11"}) {
        SCOPED_TRACE(name);
        OperateLogic* logic = f.stage.makeLogic(name, notAnArmature, name);
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(f.stage.harness().logs().count("传入数据与逻辑处理类所需数据不符..."), 1u);
        f.stage.harness().logs().clear();
        stroke(logic, kStroke);
        stroke(logic, kStroke);
        logic->clearResults();
        EXPECT_TRUE(logic->getLogicResults().empty());
    }
    EXPECT_EQ(f.painterOn("cheek"), nullptr);
    // Logic_2 and Logic_11 still report their touches.
    EXPECT_EQ(events.count("logic_begin"), 4u);
    EXPECT_EQ(events.count("logic_done"), 4u);
}

TEST(PaintLogics, Logic_11ErasesOnThePaintersItFindsAndPicksUpLaterOnes) {
    PaintFixture f;
    auto* cheekPainter = f.stage.makeLogic<Logic_1>("Logic_1", f.bean, "P");
    stroke(cheekPainter, kStroke);
    cheekPainter->touchDown(kStroke[0]);
    cheekPainter->touchMove(cheekWorld(0, 16), cheekWorld(31, 16));
    ScribbleArmatureNode* cheek = f.painterOn("cheek");
    ASSERT_NE(cheek, nullptr);

    ToolBean eraser = f.bean;
    eraser.boneName = "{cheek,lip}";
    LogicEventLog events;
    auto* logic = f.stage.makeLogic<Logic_11>("Logic_11", eraser, "E");
    EXPECT_EQ(logic->getScribbleNodes().size(), 1u);
    stroke(logic, {cheekWorld(16, 16), cheekWorld(16, 17)});
    Picture canvas = readCanvas(cheek);
    EXPECT_EQ(canvas.at(16, 16), kClear);
    EXPECT_EQ(canvas.at(4, 16), kRed);

    // "lip" gets a painter later; the next touch down erases on both.
    ToolBean lipBean = f.bean;
    lipBean.boneName = "lip";
    auto* lipPainter = f.stage.makeLogic<Logic_1>("Logic_1", lipBean, "L");
    const Vec2 lipAt(100, 140);
    stroke(lipPainter, {lipAt});
    lipPainter->touchDown(lipAt);
    lipPainter->touchMove(lipAt + Vec2(-16, 0), lipAt + Vec2(15, 0));
    ScribbleArmatureNode* lip = f.painterOn("lip");
    ASSERT_NE(lip, nullptr);
    EXPECT_EQ(readCanvas(lip).at(16, 16), kRed);

    stroke(logic, {cheekWorld(4, 16), cheekWorld(4, 17)});
    stroke(logic, {lipAt, lipAt + Vec2(0, 1)});
    EXPECT_EQ(logic->getScribbleNodes().size(), 2u);
    EXPECT_EQ(readCanvas(cheek).at(4, 16), kClear);
    EXPECT_EQ(readCanvas(lip).at(16, 16), kClear);
    EXPECT_EQ(readCanvas(lip).at(28, 16), kRed);
    const std::vector<LogicEvent> oneTouch = {named("logic_begin", logic->getTool(), "{cheek,lip}"),
                                              named("logic_done", logic->getTool(), "{cheek,lip}")};
    ASSERT_EQ(events.entries.size(), 6u);
    EXPECT_EQ(std::vector<LogicEvent>(events.entries.begin(), events.entries.begin() + 2), oneTouch);
}

// A stroke played through the tool manager: the relay's events come in the order of the touch, each with
// the tool and the bone name, between the manager's own callbacks.
TEST(PaintLogics, TheRelaySendsTheEventsOfAScriptedStrokeInOrder) {
    LogicStage stage;
    ToolNames names;
    names.logic = "Logic_7";
    const Vec2 at(100, 200);
    Tool* tool = stage.addTool("R", at, names);
    ToolBean bean;
    bean.boneName = "cheek";
    tool->setLogicData(bean);
    ASSERT_NE(dynamic_cast<Logic_7*>(tool->getLogic()), nullptr);
    stage.journalCallbacks();
    LogicEventLog events;

    stage.harness().touchBegan(at);
    // The first move starts the use; the next two are moves of the logic.
    stage.harness().touchMoved(at + Vec2(0, 20));
    stage.harness().touchMoved(at + Vec2(0, 30));
    stage.harness().touchMoved(at + Vec2(0, 40));
    stage.harness().touchEnded(at + Vec2(0, 40));
    stage.step(0.5f);
    stage.harness().touchBegan(at);
    stage.harness().touchEnded(at);

    EXPECT_EQ(events.entries, (std::vector<LogicEvent>{
                                  named("logic_begin", tool, "cheek"), named("logic_move", tool, "cheek"),
                                  named("logic_move", tool, "cheek"), named("logic_done", tool, "cheek"),
                                  named("logic_click", tool, "cheek")}));
}

// A display that says when it goes, as it does with its armature.
class Probe : public engine::Node {
public:
    static bool& alive() {
        static bool flag = false;
        return flag;
    }
    Probe() { alive() = true; }
    ~Probe() override { alive() = false; }
};

// The tool, and with it the logic, outlives the scene and everything else that held the model.
TEST(PaintLogics, ALogicKeepsItsArmatureAndPainterAfterTheModelsSceneHasGone) {
    PaintFixture f;
    auto* logic = f.stage.makeLogic<Logic_1>("Logic_1", f.bean, "P");
    stroke(logic, kStroke);
    ScribbleArmatureNode* painter = f.painterOn("cheek");
    ASSERT_NE(painter, nullptr);
    auto* probe = new Probe();
    f.doll->getBone("lip")->addDisplay(probe, 0);
    probe->release();
    f.doll->removeFromParent();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    f.stage.step();
    f.stage.step();

    // Still the same painter, still painting: nothing it reaches has gone.
    EXPECT_TRUE(Probe::alive());
    stroke(logic, kStroke);
    EXPECT_EQ(logic->getLogicResults().at(0), painter);
    expectPaintAlongTheStroke(painter, kRed);
    logic->clearResults();
    f.stage.step(0.4f);
    EXPECT_EQ(readCanvas(painter).at(16, 16), kClear);

    // The model goes with the last logic that holds it.
    f.stage.dropLogic(logic);
    f.stage.step();
    EXPECT_FALSE(Probe::alive());
}

TEST(PaintLogics, ARubbingTickStopsWithItsLogicWhenTheTouchNeverEnded) {
    PaintFixture f;
    auto* logic = f.stage.makeLogic<Logic_2>("Logic_2", f.bean, "P");
    logic->touchDown(kStroke[0]);
    logic->touchMove(kStroke[0], kStroke[2]);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    EXPECT_TRUE(scheduler->isScheduled(schedule_selector(Logic_2::schdulePaint), logic));

    // The scene goes mid-touch and the tool with it: no touch end reaches the logic.
    engine::Ref* const address = logic;
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    f.stage.manager()->clear(true);
    f.stage.dropLogic(logic);
    f.stage.step(0.2f);
    EXPECT_FALSE(scheduler->isScheduled(schedule_selector(Logic_2::schdulePaint), address));
}

} // namespace
