/*
 * Takes a node's opacity from its value at the start to a given one. FadeIn and FadeOut are FadeTo
 * with the fixed ends 255 and 0, and each is the other's reverse.
 */
#include "engine/actions/Fade.h"

#include "ActionTime.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _to);
}

FadeTo* FadeTo::reverse() const {
    // The opacity to go back to is known only once the action starts, so none can be built in
    // advance.
    log("FadeTo: has no reverse");
    return nullptr;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target)
        return;
    // Clamped before the cast because an ease can pass a t above 1: from 0 to 255, t = 1.1 gives
    // 280.5, which does not fit in a uint8_t.
    float value = std::clamp(action_time::lerp(_from, _to, t), 0.0f, 255.0f);
    _target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration);
}

bool FadeIn::init(float duration) {
    return FadeTo::init(duration, 255);
}

FadeIn* FadeIn::clone() const {
    return create(_duration);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}

bool FadeOut::init(float duration) {
    return FadeTo::init(duration, 0);
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

} // namespace engine
