// A running scene on a harness of a given frame over the test's own resource folder (small pictures and
// tables it writes first), with the game's design area fitted in.
#pragma once

#include "engine/tests/kit/TempFolder.h"

#include "engine/app/Harness.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "manage/QKVisibleRect.h"

#include <gtest/gtest.h>
#include <memory>

class ResourceStage : public testing::Test {
protected:
    // Once the resources are written.
    void startStage(int frameWidth, int frameHeight) {
        engine::HarnessOptions options;
        options.frameWidth = frameWidth;
        options.frameHeight = frameHeight;
        options.resourceRoot = resources.path();
        harness = std::make_unique<engine::Harness>(options);
        harness->createView();
        QKVisibleRect::setupVisibleRect(640, 960);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        harness->step();
    }

    // A white layer under everything that counts the touches reaching it.
    void addCountingGround() {
        engine::LayerColor* ground = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
        scene->addChild(ground, -1);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesOnScene;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, ground);
    }

    kit::TempFolder resources;
    std::unique_ptr<engine::Harness> harness;
    engine::Scene* scene = nullptr;
    int touchesOnScene = 0;
};
