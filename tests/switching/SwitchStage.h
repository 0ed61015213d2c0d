// A stage for scene-switch tests: the harness at 720x1280 with the built resources and the game's 640x960
// fitting, a plain first scene on stage, and the wall clock put at an exact start when a switch begins.
// Time is counted in stepped frames (the wall clock is the switch's own, and a test may set it back); the
// destinations are probe scenes that report their arrival on stage.
#pragma once

#include "manage/QKVisibleRect.h"

#include "engine/app/Harness.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "kit/BuiltResources.h"

#include <functional>
#include <utility>
#include <vector>

// Reports every arrival on stage.
class ProbeScene : public engine::Scene {
public:
    static ProbeScene* create(std::function<void()> arrived) {
        auto* scene = new (std::nothrow) ProbeScene();
        if (scene && scene->init()) {
            scene->_arrived = std::move(arrived);
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }
    void onEnter() override {
        Scene::onEnter();
        _arrived();
    }

private:
    ProbeScene() = default;
    std::function<void()> _arrived;
};

// Something to do once a switch has run for `at` seconds.
struct Cue {
    double at;
    std::function<void()> act;
};

class SwitchStage {
public:
    SwitchStage() : harness(screenHarnessOptions()) {
        harness.createView();
        QKVisibleRect::setupVisibleRect(640, 960);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        harness.step();
    }

    // Puts the wall clock at the switch's start; elapsed() counts from here.
    void startClockAt(long seconds, long microseconds) {
        engine::Clock::getInstance()->useSimulated(seconds, microseconds);
        _steps = 0;
    }
    double elapsed() const { return _steps * static_cast<double>(kFrame); }
    // The frame's time counts from its start, as the harness moves the clock before the frame runs.
    void step() {
        ++_steps;
        harness.step(kFrame);
    }

    // Steps frames until `done` answers true or `limit` seconds have passed; each cue runs between frames as
    // soon as its time has come. Answers whether `done` was reached.
    bool runUntil(const std::function<bool()>& done, double limit, std::vector<Cue> cues = {}) {
        size_t next = 0;
        while (elapsed() < limit) {
            while (next < cues.size() && elapsed() >= cues[next].at)
                cues[next++].act();
            if (done())
                return true;
            step();
        }
        return done();
    }

    static constexpr float kFrame = 1.0f / 60;
    engine::Harness harness;

private:
    long _steps = 0;
};
