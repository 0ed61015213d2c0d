/*
 * Hides and shows a node a number of times, then gives it back the visibility it had at the start.
 * stop() restores it too, so a blink cut short does not leave the node hidden.
 */
#include "engine/actions/Blink.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float duration, unsigned blinks) {
    return createAutoreleased<Blink>(duration, blinks);
}

bool Blink::init(float duration, unsigned blinks) {
    // update() divides by the count, so zero is refused.
    if (blinks == 0) {
        log("Blink: zero blinks");
        return false;
    }
    _blinks = blinks;
    return initWithDuration(duration);
}

Blink* Blink::clone() const {
    return create(_duration, _blinks);
}

Blink* Blink::reverse() const {
    return clone();
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::stop() {
    if (_target)
        _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!_target)
        return;
    if (t >= 1) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink: hidden for the first half of its slice, shown for the second.
    float slice = 1.0f / static_cast<float>(_blinks);
    // With 2 blinks a slice is 0.5: t = 0.1 hides the node and t = 0.4 shows it.
    _target->setVisible(std::fmod(t, slice) > slice / 2);
}

} // namespace engine
