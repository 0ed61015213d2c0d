// One game screen on stage by itself: the harness on a 720 x 1280 frame with the built resources and the
// game's 640 x 960 fitting (640 x 1137.8 visible), the screen's scene run directly, one frame drawn.
#pragma once

#include "kit/BuiltResources.h"

#include "engine/app/Harness.h"
#include "engine/app/Screens.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "manage/QKVisibleRect.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class SceneStage : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        harness = std::make_unique<engine::Harness>(screenHarnessOptions());
        harness->createView();
        QKVisibleRect::setupVisibleRect(640, 960);
    }

    // Runs the screen's scene and draws its first frame; the screen layer, or null when it is not a T.
    template <typename T> T* stage(engine::Scene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->runWithScene(scene);
        harness->step(kFrame);
        return layerOf<T>(engine::Director::getInstance()->getRunningScene());
    }

    // The scene's first child that is a T.
    template <typename T> static T* layerOf(engine::Scene* scene) { return engine::screenIn<T>(scene); }

    // The running scene's T once no transition runs; null while one does.
    template <typename T> static T* settled() { return engine::settledScreen<T>(); }

    // Steps frames until the predicate holds; false when `limit` seconds pass first.
    bool runUntil(const std::function<bool()>& reached, double limit) {
        return harness->runUntil(reached, limit, kFrame);
    }

    // The effects played since the last call, by name.
    std::vector<std::string> takeEffects() { return harness->audio()->takeEffectNames(); }

    std::unique_ptr<engine::Harness> harness;
};
