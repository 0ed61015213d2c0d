// A running scene root that the event dispatcher walks, and a journal of what the listeners heard, for the
// dispatcher's tests.
//
//   class KeyTest : public kit::EventStage {};
//   root->addChild(node);
//   dispatcher->addEventListenerWithSceneGraphPriority(listener, node);   // a listener pushes onto calls
#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit {

class EventStage : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
        root = engine::Node::create();
        root->retain();
        dispatcher->setSceneRootProvider([this] { return root; });
        root->onEnter();
    }
    void TearDown() override {
        root->onExit();
        root->cleanup();
        root->release();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::destroyInstance();
    }

    engine::EventDispatcher* dispatcher = nullptr;
    engine::Node* root = nullptr;
    std::vector<std::string> calls;
};

} // namespace kit
