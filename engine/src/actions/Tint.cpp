/*
 * Fades a node's colour to a given one over an interval. The starting colour is read in
 * startWithTarget, and each update blends red, green and blue separately from it.
 */
#include "engine/actions/Tint.h"

#include "ActionTime.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {
uint8_t channel(uint8_t from, uint8_t to, float t) {
    // Clamping comes before the narrowing because t may lie outside 0 to 1: from 0 to 255 at t =
    // 1.2 gives 306, which would wrap to 50 as a byte. Rounding then takes the nearest value
    // instead of cutting the fraction off.
    float value = std::clamp(action_time::lerp(from, to, t), 0.0f, 255.0f);
    return static_cast<uint8_t>(std::lround(value));
}
} // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    _to = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const {
    return create(_duration, _to);
}

TintTo* TintTo::reverse() const {
    log("TintTo: has no reverse");
    return nullptr;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (_target)
        _target->setColor(
            Color3B(channel(_from.r, _to.r, t), channel(_from.g, _to.g, t), channel(_from.b, _to.b, t)));
}

} // namespace engine
