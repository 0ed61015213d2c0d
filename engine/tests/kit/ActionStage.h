// Running nodes with an action manager of their own, stepped by hand, for the action tests.
//
//   class MoveTest : public kit::ActionStage {};
//   node->runAction(MoveBy::create(1, Vec2(60, 0)));
//   frames(30);   // half a second at 1/60 s
#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <vector>

namespace kit {

class ActionStage : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        manager = new engine::ActionManager();
        node = makeNode();
    }
    void TearDown() override {
        for (engine::Node* made : nodes) {
            made->cleanup();
            made->release();
        }
        manager->release();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // Another running node on the same manager, cleaned up with the stage.
    engine::Node* makeNode() {
        engine::Node* made = engine::Node::create();
        made->retain();
        made->setActionManager(manager);
        made->onEnter();
        nodes.push_back(made);
        return made;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            manager->update(kFrame);
    }

    engine::ActionManager* manager = nullptr;
    engine::Node* node = nullptr;
    std::vector<engine::Node*> nodes;
};

} // namespace kit
