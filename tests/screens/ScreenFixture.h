// A running scene on a 720 x 1280 frame with the game's design area fitted in and the built resources,
// for tests of the shared screen pieces (popups, the button bar).
#pragma once

#include "kit/BuiltResources.h"

#include "commonlayer/WQLayer.h"
#include "engine/app/Harness.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "manage/QKVisibleRect.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class ScreenFixture : public testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<engine::Harness>(screenHarnessOptions());
        harness->createView();
        QKVisibleRect::setupVisibleRect(640, 960);
        scene = engine::Scene::create();
        // The screen under the pieces: a white layer that counts the touches reaching it.
        engine::LayerColor* ground = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
        scene->addChild(ground);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesOnScene;
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, ground);
        // Last in the order, as the painters and the tool manager listen.
        auto* last = engine::EventListenerTouchOneByOne::create();
        last->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesAtFixedPriority;
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(last, 1);
        engine::Director::getInstance()->runWithScene(scene);
        harness->step();
    }

    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }

    // The world position of the named node's centre under the root.
    static engine::Vec2 centreOf(engine::Node* root, const std::string& name) {
        engine::Node* node = engine::ui::findNodeByName(root, name);
        EXPECT_NE(node, nullptr) << name;
        if (!node)
            return engine::Vec2::ZERO;
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // The effects played since the last call, by name.
    std::vector<std::string> takeEffects() { return harness->audio()->takeEffectNames(); }

    std::unique_ptr<engine::Harness> harness;
    engine::Scene* scene = nullptr;
    int touchesOnScene = 0;
    int touchesAtFixedPriority = 0;
};
