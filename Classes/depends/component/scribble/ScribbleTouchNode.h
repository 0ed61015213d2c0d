// A canvas painter that paints under the finger while enabled, through a swallowing one-by-one touch
// listener at fixed priority 1 (so it hears touches whether or not it is on stage).
#pragma once

#include "ScribbleNode.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class ScribbleTouchNode : public ScribbleNode {
public:
    static ScribbleTouchNode* create(const engine::Size& size);

    // Disabled, the painter claims no touch: every touch passes to the listeners behind it.
    void enable() { _enabled = true; }
    void disable() { _enabled = false; }
    bool isEnabled() const { return _enabled; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

    bool init(const engine::Size& size) override;

    // Stamps at the touch; false (not claimed) while disabled.
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    // A stroke from the current location towards the previous one: the current point is stamped.
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);

protected:
    ScribbleTouchNode() = default;
    ~ScribbleTouchNode() override;

    bool _enabled = true;
    bool _paintOnBegan = true;
    bool _paintOnMoved = true;
    bool _paintOnEnded = true;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
