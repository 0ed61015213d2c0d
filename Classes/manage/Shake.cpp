/*
 * Jitters a node by writing its position outright at each step: startWithTarget records where the
 * node stands, update adds a fresh random offset to that record, and stop writes the record back.
 */
#include "manage/Shake.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cstdlib>

namespace {
// -strength .. +strength.
float jitter(float strength) {
    // drand48 gives 0 up to but not including 1; with strength 8 a draw of 0.25 becomes 0.25 * 16
    // - 8 = -4.
    return static_cast<float>(drand48()) * 2 * strength - strength;
}
} // namespace

Shake* Shake::create(float duration, float strength) {
    return create(duration, strength, strength);
}

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    return engine::createAutoreleased<Shake>(duration, strengthX, strengthY);
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!ActionInterval::initWithDuration(duration))
        return false;
    _strengthX = strengthX;
    _strengthY = strengthY;
    return true;
}

Shake* Shake::clone() const {
    return create(_duration, _strengthX, _strengthY);
}

Shake* Shake::reverse() const {
    ENGINE_ASSERT(false, "reverse() not supported in Shake");
    return nullptr;
}

void Shake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void Shake::update(float) {
    // The offset is added to the recorded start, not to the current position, so the steps never
    // add up to a drift. Other moves of the node during the shake are overwritten.
    if (_target)
        _target->setPosition(_startPosition + engine::Vec2(jitter(_strengthX), jitter(_strengthY)));
}

void Shake::stop() {
    if (_target)
        _target->setPosition(_startPosition);
    ActionInterval::stop();
}
