// A headless view and a running scene for the loaders that build nodes; each input's nodes go on it for a
// few frames and are taken off again.
#pragma once

#include "FuzzInput.h"

#include "engine/app/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace fuzz {

class Stage {
public:
    Stage() : _harness({.frameWidth = 64, .frameHeight = 64, .resourceRoot = folder()}) {
        _harness.createView();
        _scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(_scene);
        _harness.step();
    }

    // Shows the node for a short frame and a long one, then drops it.
    void show(engine::Node* node) {
        _scene->addChild(node);
        _harness.step(1.f / 60);
        _harness.step(5.f);
        node->removeFromParent();
    }

    void step() { _harness.step(); }

private:
    engine::Harness _harness;
    engine::Scene* _scene = nullptr;
};

// Made once, before the first input, and kept to the end of the process: the GL driver's own start-up and
// shut-down allocations then fall outside the inputs' leak checks.
inline Stage& stage() {
    static Stage* made = new Stage();
    return *made;
}

} // namespace fuzz
