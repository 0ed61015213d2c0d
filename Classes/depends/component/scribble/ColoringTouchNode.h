// Region colouring at the finger: a swallowing one-by-one touch listener (scene-graph priority) colours the
// region under a touch as it begins. With the ignore flag set a touch on the background (a template colour
// of a corner) is not claimed.
#pragma once

#include "ColoringLineFrameNode.h"
#include "ColoringNode.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

#include <string>

// The touch handling shared by both touch nodes, over the colouring node it is built on.
template <typename ColouringBase> class ColoringTouch : public ColouringBase {
public:
    virtual bool getIgnoreOutOfLineframe() const { return _ignoreOutOfLineframe; }
    virtual void setIgnoreOutOfLineframe(bool ignore) { _ignoreOutOfLineframe = ignore; }

    bool touchBegan(engine::Touch* touch) {
        const engine::Vec2 location = touch->getLocation();
        if (_ignoreOutOfLineframe && !this->insideLineframe(location))
            return false;
        return this->coloring(location);
    }

protected:
    // Called by the subclass's initialisation once the colouring node is built.
    bool listen() {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        if (!listener)
            return false;
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch); };
        listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
        listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, this);
        return true;
    }

    bool _ignoreOutOfLineframe = false;
};

class ColoringTouchNode : public ColoringTouch<ColoringNode> {
public:
    static ColoringTouchNode* create(const std::string& templatePath, const std::string& lineFramePath);
    bool init(const std::string& templatePath, const std::string& lineFramePath) override;

protected:
    ColoringTouchNode() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
};

class ColoringLineFrameTouchNode : public ColoringTouch<ColoringLineFrameNode> {
public:
    static ColoringLineFrameTouchNode* create(const std::string& path);
    bool init(const std::string& path) override;

protected:
    ColoringLineFrameTouchNode() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
};
