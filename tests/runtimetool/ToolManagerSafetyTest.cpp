// What must not crash or leak: tools and logics outliving their scene, touches kept after they ended, a
// picked-up tool put down on the hold path, names from the wrong table, and scenes re-entering the manager.
#include "kit/ToolTestKit.h"

#include "manage/QKAudioUtil.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

// Drives the tool manager through situations where objects vanish or calls come at the wrong time,
// and checks the journal, the log and the recorded sounds afterwards. Most tests put tools on a
// ToolStage, start a touch and then disturb it: the scene is replaced, the tool let go, the
// manager cleared or released. They then finish the touch and let time pass, since a forgotten
// timer, touch or pointer would show up there. Others pass bad names, indexes and registrations
// and expect a message with nothing run.
const engine::Vec2 kToolA(100, 300);
const engine::Vec2 kToolB(300, 300);
const engine::Vec2 kEmpty(500, 700);

// Sets a click sound beside the loop, so a test has to find the looping call among the recorded
// ones.
ToolBean loopingBean() {
    ToolBean bean;
    bean.soundLoop = "sounds/loop.mp3";
    bean.soundClick = "sounds/click.mp3";
    return bean;
}

// Gives the first looping call, or null if none was played. The result points into the recording,
// so the tests ask again after each step instead of keeping it.
const engine::RecordingAudioBackend::EffectCall* loopCall(ToolStage& stage) {
    for (const auto& call : stage.harness().audio()->effectCalls()) {
        if (call.loop)
            return &call;
    }
    return nullptr;
}

TEST(ToolManagerSafety, SceneSwitchInMidUseDropsTheToolsAndStopsTheirSounds) {
    ToolStage stage;
    Tool* a = stage.addTool("A", kToolA);
    a->setLogicData(loopingBean());
    stage.journalCallbacks();
    stage.harness().touchBegan(kToolA);
    stage.step(0.35f);
    ASSERT_NE(loopCall(stage), nullptr);
    // The count covers all living JournalLogic objects, so exactly 1 also means that no earlier
    // test left one behind.
    ASSERT_EQ(JournalLogic::alive(), 1);

    // The next activity replaces the scene while the finger is still down.
    engine::Scene* next = engine::Scene::create();
    // The switch is carried out as frames run, which is why the test steps before looking at the
    // tools.
    engine::Director::getInstance()->replaceScene(next);
    stage.step();
    stage.step();

    EXPECT_TRUE(stage.manager()->getTools().empty());
    EXPECT_EQ(stage.manager()->getCurrentTool(), nullptr);
    EXPECT_EQ(JournalLogic::alive(), 0);
    EXPECT_TRUE(loopCall(stage)->stopped);

    // The rest of the old touch and later touches reach nothing of the old scene.
    journal().clear();
    stage.harness().touchMoved(kToolA + engine::Vec2(30, 0));
    stage.harness().touchEnded(kToolA + engine::Vec2(30, 0));
    stage.harness().touchBegan(kToolA);
    stage.step(0.5f);
    stage.harness().touchEnded(kToolA);
    EXPECT_TRUE(journal().empty());

    // The next activity registers the manager as usual.
    engine::Layer* content = engine::Layer::create();
    next->addChild(content);
    // Clearing comes first because a manager that is still registered ignores registerManager.
    stage.manager()->clear(true);
    stage.manager()->registerManager(content, 49);
    EXPECT_EQ(stage.manager()->getParent(), content);
}

TEST(ToolManagerSafety, ALogicKeptByTheSceneDoesNotReachItsDeadTool) {
    ToolStage stage;
    Tool* a = stage.addTool("A", kToolA);
    OperateLogic* logic = a->getLogic();
    // This reference keeps the logic alive after its tool has gone; the release at the end
    // balances it.
    logic->retain();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    stage.step();
    stage.step();

    EXPECT_EQ(logic->getTool(), nullptr);
    EXPECT_EQ(logic->getBean(), nullptr);
    // With tool and bean both null, these calls must return without touching either.
    logic->touchDown(kToolA);
    logic->touchEnd(kToolA);
    logic->release();
}

TEST(ToolManagerSafety, NoToolKeepsATouchAfterItEnded) {
    ToolStage stage;
    Tool* a = stage.addTool("A", kToolA);
    Tool* b = stage.addTool("B", kToolB);
    // B is refused, so its touch takes the let-go path, while A goes through a tap and a cancelled
    // use.
    stage.refused = {"B"};
    stage.journalCallbacks();

    stage.harness().touchBegan(kToolA);
    ASSERT_NE(a->getCurrentTouch(), nullptr);
    stage.harness().touchEnded(kToolA);
    EXPECT_EQ(a->getCurrentTouch(), nullptr);

    // A let-go tool ignores the rest of its touch but gives the touch up too.
    stage.harness().touchBegan(kToolB);
    stage.harness().touchEnded(kToolB);
    EXPECT_EQ(b->getCurrentTouch(), nullptr);

    stage.harness().touchBegan(kToolA);
    stage.step(0.35f);
    stage.harness().touchCancelled(kToolA);
    EXPECT_EQ(a->getCurrentTouch(), nullptr);

    // An effect a scene runs later has no touch to follow: the use sprite only turns.
    const engine::Vec2 usePosition = a->getUseSprite()->getPosition();
    auto* tilt = dynamic_cast<Effect*>(RuntimeFactory::getInstance()->getRuntimeByName("Using_4"));
    ASSERT_NE(tilt, nullptr);
    // Run directly, outside any phase, when A's last touch is already over. The effect has to cope
    // with a null touch and still turn the sprite to -90 degrees.
    tilt->execute(a, true);
    stage.step(0.4f);
    EXPECT_EQ(a->getUseSprite()->getPosition(), usePosition);
    EXPECT_FLOAT_EQ(a->getUseSprite()->getRotation(), -90);
}

TEST(ToolManagerSafety, NamesFromTheWrongTableAreRefusedWithAMessage) {
    ToolStage stage;
    ToolNames names;
    names.beforeEffect = "JournalLogic";
    names.usingEffect = "OperateLogic";
    names.logic = "Click_3";
    // The bad logic name is reported here already. The effect names are looked up when their
    // phases run, so their messages are checked after the touch.
    Tool* a = stage.addTool("A", kToolA, names);
    EXPECT_EQ(a->getLogic(), nullptr);
    EXPECT_TRUE(stage.harness().logs().contains("没有找到名为Click_3的逻辑"));

    stage.journalCallbacks();
    journal().clear();
    stage.harness().touchBegan(kToolA);
    stage.step(0.35f);
    stage.harness().touchEnded(kToolA);
    EXPECT_TRUE(stage.harness().logs().contains("没有找到名为JournalLogic的效果"));
    EXPECT_TRUE(stage.harness().logs().contains("没有找到名为OperateLogic的效果"));
    // The phases go on around the refused names.
    EXPECT_EQ(journal(), std::vector<std::string>({"A.begin", "A.after", "A.end"}));
}

TEST(ToolManagerSafety, BadEffectIndexesAndNamesAreLoggedAndSkipped) {
    ToolStage stage;
    Tool* a = stage.addTool("A", kToolA);
    ToolManager* manager = stage.manager();
    const std::vector<std::string> names = {"none", "", "NoSuchEffect", "JournalClick"};
    journal().clear();
    engine::LogCapture log;

    // The list has four names, so -1 and 4 are the nearest indexes outside it at either end.
    manager->executeEffect(a, -1, names, false);
    manager->executeEffect(a, 4, names, false);
    // The name none is reported by its own message and not as a failed lookup.
    manager->executeEffect(a, 0, names, false);
    manager->executeEffect(a, 1, names, false);
    manager->executeEffect(a, 2, names, false);
    EXPECT_EQ(log.count("无效的效果下标:-1"), 1u);
    EXPECT_EQ(log.count("无效的效果下标:4"), 1u);
    EXPECT_EQ(log.count("无效果"), 1u);
    EXPECT_EQ(log.count("没有找到名为的效果"), 1u);
    EXPECT_EQ(log.count("没有找到名为NoSuchEffect的效果"), 1u);
    EXPECT_TRUE(journal().empty());

    a->setActionLock(true);
    // Index 3 is a usable effect, so the lock alone keeps it from running. The same call after
    // unlocking writes A.click, with @out for the outside flag passed as true.
    manager->executeEffect(a, 3, names, true);
    EXPECT_TRUE(journal().empty());
    a->setActionLock(false);
    manager->executeEffect(a, 3, names, true);
    EXPECT_EQ(journal(), std::vector<std::string>({"A.click@out"}));

    EXPECT_EQ(manager->getLogic(99), nullptr);
    EXPECT_TRUE(log.contains("无效的逻辑处理下标:99"));
}

TEST(ToolManagerSafety, UnregisteredManagerRefusesToolsAndTouches) {
    ToolStage stage;
    Tool* a = stage.makeTool("A");
    // The stage comes with a registered manager; this undoes it. The tool was made but not
    // registered, so the list must stay empty.
    stage.manager()->clear(true);
    engine::LogCapture log;
    stage.manager()->registerTool(a);
    EXPECT_TRUE(stage.manager()->getTools().empty());
    engine::Touch touch;
    touch.setTouchInfo(0, kToolA.x, kToolA.y);
    // Called directly, as a cleared manager cannot be relied on to receive touches. It reports the
    // same message as registerTool, which makes the count 2.
    EXPECT_FALSE(stage.manager()->toolTouchBegin(&touch, nullptr));
    EXPECT_EQ(log.count("ToolManager 未注册..."), 2u);
}

TEST(ToolManagerSafety, RegisteringTwiceIsReportedAndIgnored) {
    ToolStage stage;
    stage.addTool("A", kToolA);
    engine::Layer* other = engine::Layer::create();
    stage.scene()->addChild(other, 1);
    engine::LogCapture log;
    stage.manager()->registerManager(other, 49);
    EXPECT_TRUE(log.contains("ToolManager 已注册,要重新注册请先调用clear()"));
    EXPECT_TRUE(log.contains("registerManager"));
    EXPECT_EQ(stage.manager()->getParent(), stage.content());

    // Still one listener: a tap runs its phase once.
    journal().clear();
    stage.harness().touchBegan(kToolA);
    stage.harness().touchEnded(kToolA);
    EXPECT_EQ(journal(), std::vector<std::string>({"A.before", "A.tap", "A.click"}));
}

TEST(ToolManagerSafety, SceneClearingTheManagerInACallbackEndsTheTouchQuietly) {
    ToolStage stage;
    stage.addTool("A", kToolA);
    stage.journalCallbacks();
    // Replaces the journal's own begin callback, so it has to write the entry itself, and does so
    // before it clears the manager under the running touch.
    stage.manager()->setToolBeginCallback([](Tool* tool) {
        note(tool, "begin");
        ToolManager::getInstance()->clear(true);
        ToolManager::getInstance()->clearToolfnCall();
    });
    journal().clear();
    stage.harness().touchBegan(kToolA);
    // A move of 20 is over the drag limit, so the use begins here and the callback fires. In a
    // drag the using effect would come next; the journal ends at A.begin because the manager has
    // been cleared in between.
    stage.harness().touchMoved(kToolA + engine::Vec2(20, 0));
    stage.harness().touchMoved(kToolA + engine::Vec2(40, 0));
    stage.harness().touchEnded(kToolA + engine::Vec2(40, 0));
    stage.step(0.5f);
    EXPECT_EQ(journal(), std::vector<std::string>({"A.before", "A.down", "A.begin"}));
}

TEST(ToolManagerSafety, StaleHoldTimerNeverStartsUseOnTheNextTouchsTool) {
    ToolStage stage;
    stage.addTool("A", kToolA);
    stage.addTool("B", kToolB);
    stage.refused = {"B"};
    stage.journalCallbacks();
    journal().clear();

    stage.harness().touchBegan(kToolA);
    // Lets A go before its hold time is up. The timer started by this touch must not fire during
    // the wait below, when B is the tool under the finger.
    stage.manager()->toolExitUse();
    stage.harness().touchEnded(kToolA);
    // As during a shelf swipe: the refused tool is neither reported nor let go.
    stage.manager()->setToolInScroll(true);
    stage.harness().touchBegan(kToolB);
    stage.step(0.5f);
    stage.harness().touchEnded(kToolB);
    // No entry names B, and A has neither using nor begin, so the old timer started nothing on
    // either tool.
    EXPECT_EQ(journal(), std::vector<std::string>({"A.before", "A.after", "A.cancel", "A.after"}));
}

TEST(ToolManagerSafety, LettingGoAToolInUseEndsItsLogic) {
    ToolStage stage;
    Tool* a = stage.addTool("A", kToolA);
    a->setLogicData(loopingBean());
    stage.journalCallbacks();
    stage.harness().touchBegan(kToolA);
    stage.step(0.35f);
    // Drops the entries of the start of the use, leaving what letting go writes.
    journal().clear();

    stage.manager()->toolExitUse();
    // The logic gets its up and the after effect runs, but the end callback is not called. Ending
    // the touch later adds nothing.
    EXPECT_EQ(journal(), std::vector<std::string>({"A.up", "A.after"}));
    ASSERT_NE(loopCall(stage), nullptr);
    EXPECT_TRUE(loopCall(stage)->stopped);
    stage.harness().touchEnded(kToolA);
    EXPECT_EQ(journal(), std::vector<std::string>({"A.up", "A.after"}));
}

TEST(ToolManagerSafety, LettingGoUnlocksBeforeTheAfterEffectRuns) {
    ToolStage stage;
    Tool* a = stage.addTool("A", kToolA);
    stage.harness().touchBegan(kToolA);
    // Locked while the finger is down and before the hold time, so no use has begun and no A.up is
    // expected.
    a->setActionLock(true);
    journal().clear();
    stage.manager()->toolExitUse();
    EXPECT_FALSE(a->isActionLock());
    // A locked tool's effects are skipped, so this entry appears only if the lock was lifted
    // first. With the order reversed the journal would be empty.
    EXPECT_EQ(journal(), std::vector<std::string>({"A.after"}));
    stage.harness().touchEnded(kToolA);
}

TEST(ToolManagerSafety, ReleasingTheManagerMidTouchIsSafe) {
    ToolStage stage;
    stage.addTool("A", kToolA);
    stage.harness().touchBegan(kToolA);
    ToolManager::releaseManager();
    // Runs past the hold time, so a timer still pointing at the released manager would fire here.
    // The touch end after it checks the listener in the same way.
    stage.step(0.5f);
    stage.harness().touchEnded(kToolA);
    // A fresh manager starts empty and off the scene.
    EXPECT_TRUE(ToolManager::getInstance()->getTools().empty());
    EXPECT_EQ(ToolManager::getInstance()->getParent(), nullptr);
}

} // namespace
