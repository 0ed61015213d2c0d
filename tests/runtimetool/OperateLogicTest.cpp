// The base logic: the loop sound while the tool is used, the click sound, the particle and the results.
#include "kit/ToolTestKit.h"

#include "manage/QKAudioUtil.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

const engine::Vec2 kPoint(10, 10);

// Builds a bare "OperateLogic" by name and gives it a tool, the content layer and a bean with both
// sounds. Tests reach the bean through the fixture and call dataRefresh after changing it.
struct LogicFixture {
    ToolStage stage;
    Tool* tool = nullptr;
    OperateLogic* logic = nullptr;
    ToolBean bean;

    LogicFixture() {
        tool = stage.addTool("A", engine::Vec2(200, 300));
        bean.soundLoop = "sounds/brush_loop.mp3";
        bean.soundClick = "sounds/click.mp3";
        logic = dynamic_cast<OperateLogic*>(RuntimeFactory::getInstance()->getRuntimeByName("OperateLogic"));
        // The fixture keeps its own reference, since the logic has to last across frames until the
        // destructor or the test releases it.
        logic->retain();
        logic->setToolAndNode(tool, stage.content());
        // The logic is given the address of the fixture's bean, so later edits to `bean` reach it
        // at the next dataRefresh.
        logic->setData(&bean);
    }
    // Some tests release the logic themselves, so this relies on safeRelease leaving a null
    // pointer behind. The body runs before the members are destroyed, so the stage and the bean
    // are still there when the logic goes.
    ~LogicFixture() { engine::safeRelease(logic); }
    // Returns the backend's own list by reference: entries are updated in place, so `stopped` on
    // an old call can turn true later.
    const std::vector<engine::RecordingAudioBackend::EffectCall>& calls() {
        return stage.harness().audio()->effectCalls();
    }
};

TEST(OperateLogic, LoopSoundPlaysWhileTheToolIsUsed) {
    LogicFixture f;
    f.logic->touchDown(kPoint);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].path.name, "sounds/brush_loop.mp3");
    EXPECT_TRUE(f.calls()[0].loop);
    EXPECT_EQ(f.logic->getLoopSoundId(), f.calls()[0].id);

    // A second touchDown without an end stops the first loop before it starts the next.
    f.logic->touchDown(kPoint);
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_TRUE(f.calls()[0].stopped);
    EXPECT_FALSE(f.calls()[1].stopped);

    f.logic->touchEnd(kPoint);
    EXPECT_TRUE(f.calls()[1].stopped);
    // An id of 0 means that no loop is held, which is what lets a second touchEnd pass without
    // effect.
    EXPECT_EQ(f.logic->getLoopSoundId(), 0u);
    // Ending with no sound playing is harmless.
    f.logic->touchEnd(kPoint);
    EXPECT_EQ(f.calls().size(), 2u);
}

TEST(OperateLogic, TapPlaysTheClickSoundOnce) {
    LogicFixture f;
    f.logic->touchClick(kPoint);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].path.name, "sounds/click.mp3");
    EXPECT_FALSE(f.calls()[0].loop);
    EXPECT_EQ(f.logic->getLoopSoundId(), 0u);
}

TEST(OperateLogic, SilencedEffectsKeepTheNoSoundIdAndStopIt) {
    LogicFixture f;
    QKAudioUtil::getInstance()->closeAllEffect();
    f.logic->touchDown(kPoint);
    // While effects are silenced the logic stores the id it was given, kNoSoundId, and the release
    // resets it to 0 as it would a real one.
    EXPECT_EQ(f.logic->getLoopSoundId(), QKAudioUtil::kNoSoundId);
    EXPECT_TRUE(f.calls().empty());
    f.logic->touchEnd(kPoint);
    EXPECT_EQ(f.logic->getLoopSoundId(), 0u);
}

TEST(OperateLogic, ALogicGoingAwayStopsItsLoop) {
    LogicFixture f;
    f.logic->touchDown(kPoint);
    // Released in mid-use with no touchEnd, so the logic's own end has to stop the loop; otherwise
    // it would play on with nobody holding its id.
    engine::safeRelease(f.logic);
    f.stage.step();
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_TRUE(f.calls()[0].stopped);
}

TEST(OperateLogic, NoParticleForAnEmptyOrUnloadableParticleFile) {
    LogicFixture f;
    EXPECT_EQ(f.logic->getParticle(), nullptr);
    // Counted before the failed load, to show that no half-made particle is left on the layer.
    const size_t children = f.stage.content()->getChildrenCount();

    f.bean.particle = "particles/missing.plist";
    f.logic->dataRefresh();
    EXPECT_EQ(f.logic->getParticle(), nullptr);
    EXPECT_EQ(f.stage.content()->getChildrenCount(), children);
    // Use goes on without it.
    f.logic->touchDown(kPoint);
    f.logic->touchMove(kPoint, kPoint);
    f.logic->touchEnd(kPoint);
    EXPECT_EQ(f.calls().size(), 1u);
}

TEST(OperateLogic, ParticleIsShownAtTheActionPointOnlyWhileTheToolIsUsed) {
    LogicFixture f;
    const std::string plist = f.stage.harness().writablePath() + "/sparkle.plist";
    // Written at run time with just a particle count and a lifespan, so the test needs no resource
    // file.
    engine::FileUtils::getInstance()->writeStringToFile(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><integer>8</integer><key>particleLifespan</key><real>1</real>"
        "</dict></plist>\n",
        plist);
    f.bean.particle = plist;
    f.tool->setActionPoint(engine::Vec2(1, 1));
    f.logic->dataRefresh();
    engine::ParticleSystemQuad* particle = f.logic->getParticle();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getParent(), f.stage.content());
    EXPECT_EQ(particle->getLocalZOrder(), 50);
    EXPECT_FALSE(particle->isVisible());
    EXPECT_EQ(particle->getPosition(), engine::Vec2(-100, -100));

    f.logic->touchDown(kPoint);
    EXPECT_TRUE(particle->isVisible());
    EXPECT_EQ(particle->getPosition(), f.tool->getActionPos());
    // Moves the tool's sprite while the touch point stays at kPoint. The particle can only match
    // afterwards if the move reads the action position again.
    f.tool->getUseSprite()->setPosition(0, 0);
    f.logic->touchMove(kPoint, kPoint);
    EXPECT_EQ(particle->getPosition(), f.tool->getActionPos());
    f.logic->touchEnd(kPoint);
    EXPECT_FALSE(particle->isVisible());
    EXPECT_EQ(particle->getPosition(), engine::Vec2(-100, -100));

    // A refresh replaces the particle; the old one leaves the scene.
    particle->retain();
    f.logic->dataRefresh();
    EXPECT_NE(f.logic->getParticle(), particle);
    EXPECT_EQ(particle->getParent(), nullptr);
    particle->release();

    // A logic whose scene is gone keeps its particle safe to drop.
    f.stage.content()->removeAllChildren();
    EXPECT_EQ(f.logic->getParticle()->getParent(), nullptr);
    f.logic->touchDown(kPoint);
    engine::safeRelease(f.logic);
}

TEST(OperateLogic, ResultsAreKeptOnceAndForgottenOnRequest) {
    LogicFixture f;
    engine::Node* bubble = engine::Node::create();
    engine::Node* other = engine::Node::create();
    f.stage.content()->addChild(bubble);
    f.logic->addResult(bubble);
    f.logic->addResult(other);
    // A repeated node and a null one are both ignored, so two results remain, in the order they
    // were first added.
    f.logic->addResult(bubble);
    f.logic->addResult(nullptr);
    ASSERT_EQ(f.logic->getLogicResults().size(), 2u);
    EXPECT_EQ(f.logic->getLogicResults().at(0), bubble);
    EXPECT_EQ(f.logic->getLogicResults().at(1), other);

    // In the base logic this leaves the list as it is; only forceClearResult empties it.
    f.logic->clearResults();
    EXPECT_EQ(f.logic->getLogicResults().size(), 2u);
    f.logic->forceClearResult();
    EXPECT_TRUE(f.logic->getLogicResults().empty());
    // The nodes stay where they are.
    EXPECT_EQ(bubble->getParent(), f.stage.content());
}

} // namespace
