/*
 * Builds particle systems from small property lists written to disk and compares the live
 * particles, or the pixels drawn, with values worked out by hand. The fixture turns a table of
 * overrides into a list file and loads it. Tests of motion, colour and seeds call update() on a
 * system without a scene, which gives exact control of the number of steps. Tests of staging,
 * removal and drawing put the system in a scene and let the harness run the frames. A rate of 60
 * births per second with a step of 1/60 s gives one birth per update, and many expected counts
 * rest on that.
 */
#include "engine/app/Harness.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// std::to_string writes six decimals, so 0.5 becomes <real>0.500000</real> and anything finer than
// a millionth is lost.
std::string real(double v) {
    return "<real>" + std::to_string(v) + "</real>";
}

// A small emitter: no spread, white, 8 points, infinite duration; `extra` entries override.
std::string plistText(const Entries& extra) {
    // Ten particles living one second each give an emission rate of 10 / 1 = 10 per second unless
    // a test overrides either value or sets the rate itself.
    Entries entries = {{"maxParticles", real(10)},
                       {"particleLifespan", real(1)},
                       {"duration", real(-1)},
                       {"emitterType", real(0)},
                       {"angle", real(90)},
                       {"speed", real(0)},
                       {"startParticleSize", real(8)},
                       {"finishParticleSize", real(8)}};
    // An override replaces the default in place, so no key is written twice. For example "speed"
    // takes the place of the default 0, while "gravityx" has no default and is appended.
    for (const auto& [key, value] : extra) {
        bool replaced = false;
        for (auto& entry : entries)
            if (entry.first == key) {
                entry.second = value;
                replaced = true;
            }
        if (!replaced)
            entries.emplace_back(key, value);
    }
    // Values go into the text as they are, without escaping, so an entry must already be a
    // complete element such as <string>dot.png</string>.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries)
        text += "  <key>" + key + "</key>" + value + "\n";
    return text + "</dict>\n</plist>\n";
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // Runs before each test, so every test finds its own view and the dot image that some lists
    // name as their texture.
    void SetUp() override {
        harness.createView();
        dir = harness.writablePath() + "/";
        // A white 4 x 4 dot beside the lists.
        kit::writeSolidImage(dir + "dot.png", 4, 4, Color4B(255, 255, 255, 255));
    }
    // Writes the list and makes a system from it.
    ParticleSystemQuad* make(const std::string& name, const Entries& extra) {
        const std::string path = dir + name;
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns a pointer.
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(plistText(extra), path));
        return ParticleSystemQuad::create(path);
    }
    // Makes a new scene the running one with the node as its child. From then on the harness
    // frames drive the system, so tests that call update() themselves do not use this.
    Scene* stage(Node* node) {
        Scene* scene = Scene::create();
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
        return scene;
    }

    // A frame of 64 x 64 puts (32, 32) at the centre and leaves room for the three probe points at
    // x = 16, 32 and 48.
    Harness harness{{.frameWidth = 64, .frameHeight = 64}};
    std::string dir;
};

// One frame at 60 frames per second.
const float kDt = 1.0f / 60;

} // namespace

TEST_F(ParticleSystemTest, EmitsAtMaxParticlesOverLifespanWhileOnStageEvenHidden) {
    ParticleSystemQuad* system =
        make("rate.plist", {{"maxParticles", real(10)}, {"particleLifespan", real(1)}});
    ASSERT_NE(system, nullptr);
    // The list holds no rate: it is derived as maxParticles / particleLifespan = 10 / 1.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 10);
    // Off stage nothing runs.
    system->retain();
    // Frames run here before the system has a parent, so the retain() above keeps it alive. The
    // matching release() comes after stage(), when the scene holds it.
    harness.stepFrames(10);
    EXPECT_EQ(system->getParticleCount(), 0);

    // Hidden before it is staged, so all the births counted below happen while it is invisible.
    system->setVisible(false);
    stage(system);
    system->release();
    int previous = 0;
    // 50 frames last 0.833 s, which is shorter than the lifespan of 1 s. Nothing can die yet, so
    // the count may only stay or grow, and 10 x 0.833 gives about 8 births.
    for (int frame = 1; frame <= 50; ++frame) {
        harness.step(kDt);
        EXPECT_GE(system->getParticleCount(), previous);
        previous = system->getParticleCount();
    }
    // Ten per second for about 0.8 s.
    EXPECT_NEAR(system->getParticleCount(), 8, 1);
    // The run now reaches about 2.83 s, well past the lifespan. A death may come a moment before
    // the birth that replaces it, hence 9 is accepted as well as 10.
    harness.runFor(2.0);
    // Births replace deaths; never more than the total.
    EXPECT_GE(system->getParticleCount(), 9);
    EXPECT_LE(system->getParticleCount(), 10);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, GravityModeFlightFollowsSpeedAndGravity) {
    // One birth per frame; the first particle flies right at 50 points/s and falls at 100 points/s².
    ParticleSystemQuad* system = make("gravity.plist", {{"maxParticles", real(60)},
                                                        {"particleLifespan", real(1)},
                                                        {"angle", real(0)},
                                                        {"speed", real(50)},
                                                        {"gravityx", real(0)},
                                                        {"gravityy", real(-100)}});
    ASSERT_NE(system, nullptr);
    // This update only gives birth: the new particle is still at the origin afterwards, so its
    // flight is counted from the next update.
    system->update(kDt);
    ASSERT_EQ(system->getParticleCount(), 1);
    EXPECT_EQ(system->getParticles()[0].pos, Vec2(0, 0));
    const int steps = 30;
    for (int i = 0; i < steps; ++i)
        system->update(kDt);
    // After 30 steps t = 0.5 s and x = 50 x 0.5 = 25. For y the sum gives -100 / 3600 x 465 =
    // -12.917, whereas the continuous formula would give -12.5, far outside the tolerance.
    // Changing the order of the velocity and position steps would therefore fail here.
    const Vec2 pos = system->getParticles()[0].pos;
    const float t = steps * kDt;
    EXPECT_NEAR(pos.x, 50 * t, 1e-3);
    // Each step moves the velocity first, then the position: after n steps y = -g dt² n(n+1)/2.
    EXPECT_NEAR(pos.y, -100 * kDt * kDt * steps * (steps + 1) / 2, 1e-3);
    EXPECT_LT(pos.y, 0);
    // One birth in the first update and one in each of the 30 that follow. The oldest is about
    // half a second old, so none has died.
    EXPECT_EQ(system->getParticleCount(), steps + 1);
}

TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationActAboutTheBirthPlace) {
    // The speed stays at the default 0, so all movement comes from the two accelerations.
    ParticleSystemQuad* system = make("radial.plist", {{"maxParticles", real(60)},
                                                       {"sourcePositionVariancex", real(10)},
                                                       {"radialAcceleration", real(100)},
                                                       {"tangentialAcceleration", real(100)}});
    ASSERT_NE(system, nullptr);
    system->update(kDt);
    ASSERT_EQ(system->getParticleCount(), 1);
    const Vec2 start = system->getParticles()[0].pos;
    // At the birth place itself there is no direction to push along, so the test needs a particle
    // that was born clearly off it.
    ASSERT_GT(std::fabs(start.x), 0.5f);
    for (int i = 0; i < 20; ++i)
        system->update(kDt);
    const Vec2 end = system->getParticles()[0].pos;
    // Pushed away from the birth place and turned counter-clockwise about it.
    EXPECT_GT(end.length(), start.length());
    // A positive cross product means a counter-clockwise turn: from (5, 0) to (6, 1) it is 5 x 1 -
    // 0 x 6 = 5.
    EXPECT_GT(start.cross(end), 0);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesFromStartToEndRadius) {
    ParticleSystemQuad* system = make("radius.plist", {{"maxParticles", real(2)},
                                                       {"particleLifespan", real(2)},
                                                       {"emitterType", real(1)},
                                                       {"angle", real(0)},
                                                       {"maxRadius", real(40)},
                                                       {"minRadius", real(0)},
                                                       {"rotatePerSecond", real(90)}});
    ASSERT_NE(system, nullptr);
    // The list alone gives 2 / 2 = 1 birth per second. At 60 the first update already has its
    // particle, so the steps below measure that particle's age.
    system->setEmissionRate(60);
    system->update(kDt);
    ASSERT_EQ(system->getParticleCount(), 1);
    EXPECT_NEAR(system->getParticles()[0].pos.x, 40, 1e-3);
    for (int i = 0; i < 60; ++i)
        system->update(kDt);
    // One second of two: a quarter turn, half way in.
    const Vec2 pos = system->getParticles()[0].pos;
    // The radius has gone from 40 to 40 - 40 x 1/2 = 20 and the angle from 0 to 90 degrees, which
    // puts the particle at (20 cos 90, 20 sin 90) = (0, 20).
    EXPECT_NEAR(pos.x, 0, 0.05);
    EXPECT_NEAR(pos.y, 20, 0.05);
}

TEST_F(ParticleSystemTest, SizeColourAndSpinGoLinearlyToTheirEndValues) {
    ParticleSystemQuad* system = make("ramp.plist", {{"maxParticles", real(1)},
                                                     {"particleLifespan", real(2)},
                                                     {"startParticleSize", real(10)},
                                                     {"finishParticleSize", real(30)},
                                                     {"startColorRed", real(1)},
                                                     {"startColorGreen", real(0)},
                                                     {"startColorBlue", real(0)},
                                                     {"startColorAlpha", real(1)},
                                                     {"finishColorRed", real(0)},
                                                     {"finishColorGreen", real(0)},
                                                     {"finishColorBlue", real(1)},
                                                     {"finishColorAlpha", real(0)},
                                                     {"rotationStart", real(0)},
                                                     {"rotationEnd", real(180)}});
    ASSERT_NE(system, nullptr);
    // One particle per two seconds would make the first birth late; this rate brings it in the
    // first update.
    system->setEmissionRate(60);
    system->update(kDt);
    for (int i = 0; i < 60; ++i)
        system->update(kDt);
    const ParticleSystem::Particle& p = system->getParticles().at(0);
    // The particle is one second into a life of two, so each value is half way: the size is 10 +
    // (30 - 10) / 2 = 20, the rotation 180 / 2 = 90, and red, blue and alpha are each 0.5.
    EXPECT_NEAR(p.size, 20, 1e-3);
    EXPECT_NEAR(p.color.r, 0.5, 1e-4);
    EXPECT_NEAR(p.color.b, 0.5, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5, 1e-4);
    EXPECT_NEAR(p.rotation, 90, 1e-3);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesOtherSeedOthers) {
    // Speed, angle, lifespan and start position all vary, so a different random sequence shows in
    // the particles.
    const Entries spread = {{"maxParticles", real(60)},
                            {"speed", real(40)},
                            {"speedVariance", real(20)},
                            {"angleVariance", real(180)},
                            {"particleLifespanVariance", real(0.5)},
                            {"sourcePositionVariancex", real(5)}};
    ParticleSystemQuad* a = make("a.plist", spread);
    ParticleSystemQuad* b = make("b.plist", spread);
    ParticleSystemQuad* c = make("c.plist", spread);
    ASSERT_TRUE(a && b && c);
    // The seeds are set before the first update, because births draw on the random numbers.
    a->setRandomSeed(7);
    b->setRandomSeed(7);
    c->setRandomSeed(8);
    for (int i = 0; i < 30; ++i) {
        a->update(kDt);
        b->update(kDt);
        c->update(kDt);
    }
    // The loop below indexes both systems with one count, so a mismatch has to end the test here.
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    bool cDiffers = false;
    for (int i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticles()[i].pos, b->getParticles()[i].pos);
        EXPECT_EQ(a->getParticles()[i].timeToLive, b->getParticles()[i].timeToLive);
        // One differing position is enough; once set, the flag stays set.
        cDiffers = cDiffers || a->getParticles()[i].pos != c->getParticles()[i].pos;
    }
    EXPECT_TRUE(cDiffers);
}

TEST_F(ParticleSystemTest, FiniteDurationStopsEmittingAndAutoRemoveWaitsForTheLastParticle) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "kept");
        ParticleSystemQuad* system =
            make("burst.plist",
                 {{"maxParticles", real(20)}, {"particleLifespan", real(0.5)}, {"duration", real(0.25)}});
        ASSERT_NE(system, nullptr);
        // Auto-removal takes the system from its parent, and the test still reads it afterwards.
        // This hold lasts until the release() at the end of the pass.
        system->retain();
        system->setAutoRemoveOnFinish(autoRemove);
        Node* holder = Node::create();
        holder->addChild(system);
        stage(holder);

        // The rate is 20 / 0.5 = 40 per second for 0.25 s. At 0.2 s it still emits; at 0.3 s it
        // has stopped, but the first particles live until about 0.5 s.
        harness.runFor(0.2);
        EXPECT_TRUE(system->isActive());
        EXPECT_GT(system->getParticleCount(), 0);
        harness.runFor(0.1);
        EXPECT_FALSE(system->isActive());
        const int afterStop = system->getParticleCount();
        EXPECT_GT(afterStop, 0);
        // Stopped: live particles die out and none is born.
        float waited = 0;
        // Ends when the system is removed or empty. The limit of two seconds keeps a system that
        // never empties from hanging the test.
        while (system->getParent() && system->getParticleCount() > 0 && waited < 2) {
            const int before = system->getParticleCount();
            harness.step(kDt);
            waited += kDt;
            EXPECT_LE(system->getParticleCount(), before);
        }
        EXPECT_EQ(system->getParticleCount(), 0);
        // Removed in the update where the last particle died, not before.
        EXPECT_GT(waited, 0.1f);
        // A few more frames show that the kept system stays a child even when it has been empty
        // for a while.
        harness.stepFrames(3);
        EXPECT_EQ(system->getParent() == nullptr, autoRemove);
        EXPECT_EQ(holder->getChildrenCount(), autoRemove ? 0u : 1u);
        system->release();
    }
}

TEST_F(ParticleSystemTest, StopAndResetAndAShrunkTotal) {
    ParticleSystemQuad* system = make("control.plist", {{"maxParticles", real(60)}});
    ASSERT_NE(system, nullptr);
    // 60 particles over the default lifespan of 1 s give one birth per update.
    for (int i = 0; i < 20; ++i)
        system->update(kDt);
    EXPECT_EQ(system->getParticleCount(), 20);
    // Stopping ends births but leaves the live particles: the next update keeps the count at 20,
    // since none has reached its lifespan.
    system->stopSystem();
    system->update(kDt);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 20);

    // A reset drops all live particles at once and starts emitting again.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    for (int i = 0; i < 5; ++i)
        system->update(kDt);
    EXPECT_EQ(system->getParticleCount(), 5);

    // Five are alive, so lowering the total to 3 cuts the surplus immediately. The next update
    // adds none because the system is full.
    system->setTotalParticles(3);
    EXPECT_EQ(system->getParticleCount(), 3);
    system->update(kDt);
    EXPECT_EQ(system->getParticleCount(), 3);
    EXPECT_TRUE(system->isFull());
    // A total of zero is refused and the old value stays.
    system->setTotalParticles(0);
    EXPECT_EQ(system->getTotalParticles(), 3);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatLiveParticlesFollow) {
    // Each row gives the x at which the dot must be drawn after the emitter moves from 16 to 32,
    // and then after the parent also moves by 16.
    struct Case {
        ParticleSystem::PositionType type;
        const char* name;
        float xAfterEmitterMove, xAfterParentMove;
    };
    // The particle is born at x = 16. FREE stays there through both moves, RELATIVE follows only
    // the parent (16 + 16 = 32), and GROUPED follows both (16 + 16 + 16 = 48).
    const Case cases[] = {
        {ParticleSystem::PositionType::FREE, "free", 16, 16},
        {ParticleSystem::PositionType::RELATIVE, "relative", 16, 32},
        {ParticleSystem::PositionType::GROUPED, "grouped", 32, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystemQuad* system = make("one.plist", {{"maxParticles", real(1)},
                                                        {"particleLifespan", real(100)},
                                                        {"textureFileName", "<string>dot.png</string>"}});
        ASSERT_NE(system, nullptr);
        // 1 / 100 = 0.01 births per second would keep the stage empty for a long time. The long
        // lifespan then keeps this single particle alive through all the steps.
        system->setEmissionRate(1000);
        system->setPositionType(c.type);
        system->setPosition(16, 32);
        Node* parent = Node::create();
        parent->addChild(system);
        stage(parent);
        harness.stepFrames(2);
        ASSERT_EQ(system->getParticleCount(), 1);
        EXPECT_EQ(harness.pixelAt({16, 32}), Color4B::WHITE);

        // Also checks that the other two places are empty, so a dot drawn twice or left behind
        // fails. The dot is 8 points wide and the places are 16 apart, so one dot cannot cover two
        // of them.
        auto drawnAt = [&](float x) {
            for (float other : {16.0f, 32.0f, 48.0f})
                EXPECT_EQ(harness.pixelAt({other, 32}), other == x ? Color4B::WHITE : Color4B(0, 0, 0, 0))
                    << "x " << other;
        };
        system->setPosition(32, 32);
        harness.step();
        drawnAt(c.xAfterEmitterMove);
        parent->setPosition(16, 0);
        harness.step();
        drawnAt(c.xAfterParentMove);
    }
}

TEST_F(ParticleSystemTest, AllParticlesDrawInOneBatchWithStraightAlphaBlendMadePremultiplied) {
    // Red at half alpha, blended (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) as a list for straight alpha says.
    ParticleSystemQuad* system = make("batch.plist", {{"maxParticles", real(50)},
                                                      {"particleLifespan", real(100)},
                                                      {"startParticleSize", real(64)},
                                                      {"finishParticleSize", real(-1)},
                                                      {"startColorRed", real(1)},
                                                      {"startColorGreen", real(0)},
                                                      {"startColorBlue", real(0)},
                                                      {"startColorAlpha", real(0.5)},
                                                      {"finishColorRed", real(1)},
                                                      {"finishColorGreen", real(0)},
                                                      {"finishColorBlue", real(0)},
                                                      {"finishColorAlpha", real(0.5)},
                                                      {"blendFuncSource", "<integer>770</integer>"},
                                                      {"blendFuncDestination", "<integer>771</integer>"},
                                                      {"textureFileName", "<string>dot.png</string>"}});
    ASSERT_NE(system, nullptr);
    // The getter still reports the blend function from the list, although the pixels below are
    // those of premultiplied drawing.
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // A single particle first, so the pixel shows one layer of colour. Its size of 64, centred at
    // (32, 32), covers the frame.
    system->setTotalParticles(1);
    system->setEmissionRate(1000);
    system->setPosition(32, 32);
    stage(system);
    harness.stepFrames(2);
    ASSERT_EQ(system->getParticleCount(), 1);
    const Color4B one = harness.pixelAt({32, 32});
    // Half of 255 is about 128 for both red and alpha. Blending straight colours with SRC_ALPHA
    // would give the same red but an alpha of 0.5 x 0.5, about 64, so the alpha check tells the
    // two apart.
    EXPECT_NEAR(one.r, 128, 2);
    EXPECT_EQ(one.g, 0);
    EXPECT_NEAR(one.a, 128, 2);

    // Stays below the 50 the list asked for. At 1000 births per second, three frames of 1/60 s
    // allow 50 births, more than the 39 still needed.
    system->setTotalParticles(40);
    harness.stepFrames(3);
    ASSERT_EQ(system->getParticleCount(), 40);
    // The count of particles must not affect the number of draw calls: forty quads still go out in
    // one.
    EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), 1);
    // Forty half-transparent layers: nearly opaque red.
    EXPECT_GE(harness.pixelAt({32, 32}).r, 250);
}
