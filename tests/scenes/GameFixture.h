// The whole game on a 720 x 1280 frame: the Java host journal running, the application made through its
// entry and launched by the harness, with helpers to wait for a screen and to read what the host was asked.
#pragma once

#include "kit/BuiltResources.h"
#include "kit/JavaHost.h"

#include "GameApp.h"
#include "engine/app/Harness.h"
#include "engine/app/Screens.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Helper.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class GameFixture : public testing::Test {
protected:
    static constexpr const char* kCrosspromoShow = "CrosspromoAdsJni.show()";
    static constexpr double kFrame = 1.0 / 60;
    // The launch animation (4.9 s) and its pause (3.5 s).
    static constexpr double kLaunchTime = 8.4;

    void SetUp() override {
        JavaHost::start();
        harness = std::make_unique<engine::Harness>(screenHarnessOptions());
    }

    // The entry, then the launch handler with the harness's view.
    void launch() {
        applicationEntry(nullptr);
        ASSERT_NE(engine::Application::getInstance(), nullptr);
        ASSERT_TRUE(harness->launch(engine::Application::getInstance()));
        JavaHost::clearCalls();
    }

    // Launches and waits until the home scene stands on its own; the journal starts afresh there.
    template <typename Home> Home* launchToHome() {
        launch();
        Home* home = waitFor<Home>(kLaunchTime + 1.0);
        JavaHost::clearCalls();
        return home;
    }

    // The running scene when no transition runs, else null.
    static engine::Scene* settledScene() { return engine::settledScene(); }

    // The settled scene if it is a T, else its first child that is one.
    template <typename T> static T* screen() { return engine::settledScreen<T>(); }

    // Steps frames until the predicate holds; false when `limit` seconds pass first.
    bool runUntil(const std::function<bool()>& reached, double limit) {
        return harness->runUntil(reached, limit, static_cast<float>(kFrame));
    }

    template <typename T> T* waitFor(double limit) {
        runUntil([] { return screen<T>() != nullptr; }, limit);
        return screen<T>();
    }

    static int hostCalls(const std::string& call) {
        const std::vector<std::string> calls = JavaHost::calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // The effects played since the last call, by name.
    std::vector<std::string> takeEffects() { return harness->audio()->takeEffectNames(); }

    // Taps the middle of the named node under the root.
    void tapNode(engine::Node* root, const std::string& name) {
        engine::Node* node = root ? engine::ui::findNodeByName(root, name) : nullptr;
        ASSERT_NE(node, nullptr) << name;
        const engine::Size size = node->getContentSize();
        harness->tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    std::unique_ptr<engine::Harness> harness;
};
