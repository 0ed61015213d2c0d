/*
 * Keeps the list of touches that a one-by-one listener has accepted. The dispatcher claims a touch
 * when onTouchBegan returns true, asks hasClaimed before later phases and releases the claim at
 * the end. Each claim owns one reference, so a touch stays valid while it is listed.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include "engine/events/Touch.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    releaseAllClaims();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    if (!copy)
        return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // Claims are not copied: the clone has accepted no touch yet.
    copy->_swallowTouches = _swallowTouches;
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) != _claimedTouches.end();
}

// A second claim adds no reference, which matches the single release later.
void EventListenerTouchOneByOne::claim(Touch* touch) {
    if (hasClaimed(touch))
        return;
    touch->retain();
    _claimedTouches.push_back(touch);
}

void EventListenerTouchOneByOne::releaseClaim(Touch* touch) {
    auto it = std::find(_claimedTouches.begin(), _claimedTouches.end(), touch);
    if (it == _claimedTouches.end())
        return;
    // Erased first, as the release may destroy the touch.
    _claimedTouches.erase(it);
    touch->release();
}

void EventListenerTouchOneByOne::releaseAllClaims() {
    std::vector<Touch*> claimed;
    claimed.swap(_claimedTouches);
    for (Touch* touch : claimed)
        touch->release();
}

} // namespace engine
