// A touch listener that sees touches one at a time. onTouchBegan answers whether the listener claims the
// touch; only a claimer then receives that touch's moved, ended and cancelled. A swallowing claimer keeps the
// touch from every listener after it.
#pragma once

#include "engine/events/EventListener.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    ~EventListenerTouchOneByOne() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    // Claimed touches are retained until they end, so that a new touch at a reused address is never taken
    // for an old one.
    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void releaseClaim(Touch* touch);
    void releaseAllClaims();

    bool _swallowTouches = false;
    std::vector<Touch*> _claimedTouches;
};

} // namespace engine
