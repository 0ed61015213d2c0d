// A scene on stage with a full-screen listener behind everything, for the screen locks of the utility
// singletons: a lock must take every touch before it reaches the scene.
#pragma once

#include "engine/app/Harness.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

class LockStage : public testing::Test {
protected:
    void SetUp() override {
        harness.createView();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        harness.step();
    }

    // A node-bound listener on a full-screen layer of the scene, claiming what reaches it.
    void listenOnScene() {
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++reachedScene;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, layer);
    }

    // The children of the scene with the tag.
    int tagged(int tag) const {
        int count = 0;
        for (engine::Node* child : scene->getChildren())
            count += child->getTag() == tag ? 1 : 0;
        return count;
    }

    engine::Harness harness;
    engine::Scene* scene = nullptr;
    int reachedScene = 0;
};
