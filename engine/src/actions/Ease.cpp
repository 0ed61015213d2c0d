/*
 * Bends the timing of an inner action. ActionEase has the inner action's duration, passes its own
 * progress through the ease() curve of the subclass and hands the result to the inner update().
 * The inner action is started and stopped with the ease but not stepped by it, so its own elapsed
 * time plays no part. reverse() joins the reversed inner action to a mirrored curve, which plays
 * the motion back with the same timing.
 */
#include "engine/actions/Ease.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// The usual overshoot of the back curves (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
} // namespace

// ---- the common part

ActionEase::~ActionEase() {
    safeRelease(_inner);
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: the action is null");
        return false;
    }
    assignRetained(_inner, action);
    return initWithDuration(action->getDuration());
}

// create() takes no mirroring, so each clone() passes its copy through here to carry the flag
// over. A null copy is handed on as null.
ActionEase* ActionEase::keepMirroring(ActionEase* copy) const {
    if (copy)
        copy->_mirrored = _mirrored;
    return copy;
}

ActionEase* ActionEase::reverse() const {
    ActionInterval* reversedInner = _inner->reverse();
    if (!reversedInner) {
        log("ActionEase: the action has no reverse");
        return nullptr;
    }
    // The clone brings its own copy of the inner action, which is then replaced by the reversed
    // one.
    ActionEase* reversed = clone();
    if (!reversed)
        return nullptr;
    assignRetained(reversed->_inner, reversedInner);
    // Flipped rather than set, so reversing twice gives the first curve again.
    reversed->_mirrored = !_mirrored;
    return reversed;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

// Mirroring runs the curve from its other end: EaseIn with rate 2 gives 0.0625 at t = 0.25, and
// mirrored 1 - 0.75 * 0.75 = 0.4375.
void ActionEase::update(float t) {
    // The ends are fixed because not every curve meets them: EaseExponentialOut gives 1 - 1/1024
    // at t = 1, which would leave the inner action just short of its end.
    float eased;
    if (t <= 0)
        eased = 0;
    else if (t >= 1)
        eased = 1;
    else
        eased = _mirrored ? 1 - ease(1 - t) : ease(t);
    // Between the ends, the back and elastic curves can go below 0 or above 1, so an inner
    // update() has to accept such values.
    _inner->update(eased);
}

// ---- power curves

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) {
    _rate = rate;
    return initWithAction(action);
}

EaseIn* EaseIn::clone() const {
    // The cast holds because keepMirroring() returns the very object that create() made here.
    return static_cast<EaseIn*>(keepMirroring(create(_inner->clone(), _rate)));
}

float EaseIn::ease(float t) const {
    return std::pow(t, _rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    _rate = rate;
    return initWithAction(action);
}

EaseOut* EaseOut::clone() const {
    return static_cast<EaseOut*>(keepMirroring(create(_inner->clone(), _rate)));
}

float EaseOut::ease(float t) const {
    // The inverse function of EaseIn, not its mirror image: with rate 2, t = 0.25 gives 0.5.
    return std::pow(t, 1 / _rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseInOut>(action, rate);
}

bool EaseInOut::init(ActionInterval* action, float rate) {
    _rate = rate;
    return initWithAction(action);
}

EaseInOut* EaseInOut::clone() const {
    return static_cast<EaseInOut*>(keepMirroring(create(_inner->clone(), _rate)));
}

float EaseInOut::ease(float t) const {
    // Two halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, _rate);
    return 1 - 0.5f * std::pow(2 - t, _rate);
}

// ---- curves without parameters

#define ENGINE_DEFINE_EASE_FACTORIES(Name)                                                                   \
    Name* Name::create(ActionInterval* action) {                                                             \
        return createAutoreleased<Name>(action);                                                             \
    }                                                                                                        \
    Name* Name::clone() const {                                                                              \
        return static_cast<Name*>(keepMirroring(create(_inner->clone())));                                   \
    }

// These classes differ only in ease(), so one macro writes create() and clone() for each.
ENGINE_DEFINE_EASE_FACTORIES(EaseSineIn)
ENGINE_DEFINE_EASE_FACTORIES(EaseSineOut)
ENGINE_DEFINE_EASE_FACTORIES(EaseSineInOut)
ENGINE_DEFINE_EASE_FACTORIES(EaseBackIn)
ENGINE_DEFINE_EASE_FACTORIES(EaseBackOut)
ENGINE_DEFINE_EASE_FACTORIES(EaseBackInOut)
ENGINE_DEFINE_EASE_FACTORIES(EaseBounceOut)
ENGINE_DEFINE_EASE_FACTORIES(EaseExponentialOut)

#undef ENGINE_DEFINE_EASE_FACTORIES

float EaseSineIn::ease(float t) const {
    return 1 - std::cos(t * kPi / 2);
}

float EaseSineOut::ease(float t) const {
    return std::sin(t * kPi / 2);
}

float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float EaseBackIn::ease(float t) const {
    const float s = kBackOvershoot;
    // Goes below 0 before it rises to 1: about -0.088 at t = 0.5.
    return t * t * ((s + 1) * t - s);
}

float EaseBackOut::ease(float t) const {
    const float s = kBackOvershoot;
    // EaseBackIn turned round, 1 - f(1 - t), so it passes 1 before settling: about 1.088 at t =
    // 0.5.
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float EaseBackInOut::ease(float t) const {
    const float s = kBackOvershoot * 1.525f;
    // The back-in curve at half size up to 0.5, then the back-out curve from 0.5 to 1, both with a
    // larger overshoot.
    t *= 2;
    if (t < 1)
        return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

float EaseBounceOut::ease(float t) const {
    // Four arcs of falling height.
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    // The arcs meet at 1. As 7.5625 is 2.75 squared, the first ends at 1 and the second begins at
    // 0.25 + 0.75; the added constant is the lowest point of each later arc.
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float EaseExponentialOut::ease(float t) const {
    return 1 - std::pow(2.0f, -10 * t);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createAutoreleased<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period) {
    // ease() divides by the period, so it must be positive.
    if (period <= 0) {
        log("EaseElasticOut: period %f is not positive; 0.3 is used", period);
        period = 0.3f;
    }
    _period = period;
    return initWithAction(action);
}

EaseElasticOut* EaseElasticOut::clone() const {
    return static_cast<EaseElasticOut*>(keepMirroring(create(_inner->clone(), _period)));
}

float EaseElasticOut::ease(float t) const {
    // A quarter period back, the sine starts at -1, so the curve starts at -1 + 1 = 0.
    float shift = _period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / _period) + 1;
}

} // namespace engine
