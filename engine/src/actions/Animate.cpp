/*
 * Plays the frames of an animation on a sprite. Starting finds the sprite and, if the animation
 * asks for it, keeps its current frame; update() turns the progress into a frame index counted
 * over all loops; stop() puts the kept frame back. A target that is not a sprite is logged, and
 * the action then runs without showing anything.
 */
#include "engine/actions/Animate.h"

#include "ActionTime.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation) {
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        log("Animate: the animation is null");
        return false;
    }
    if (animation->getFrames().empty())
        log("Animate: the animation has no frames");
    assignRetained(_animation, animation);
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate::~Animate() {
    safeRelease(_originalFrame);
    safeRelease(_animation);
}

Animate* Animate::clone() const {
    return create(_animation);
}

Animate* Animate::reverse() const {
    const Vector<SpriteFrame*>& frames = _animation->getFrames();
    Vector<SpriteFrame*> reversed;
    // The test comes before the decrement, so the unsigned index ends at 0 without wrapping and an
    // empty list makes no pass.
    for (size_t i = frames.size(); i-- > 0;)
        reversed.pushBack(frames.at(i));
    Animation* animation =
        Animation::createWithSpriteFrames(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
    if (!animation)
        return nullptr;
    animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    // No index equals -1, so the first update after a start sets a frame.
    _shown = -1;
    safeRelease(_originalFrame);
    if (!_sprite) {
        log("Animate: the target is not a sprite");
        return;
    }
    if (_animation->getRestoreOriginalFrame())
        assignRetained(_originalFrame, _sprite->getSpriteFrame());
}

void Animate::stop() {
    if (_sprite && _originalFrame)
        _sprite->setSpriteFrame(_originalFrame);
    safeRelease(_originalFrame);
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const Vector<SpriteFrame*>& frames = _animation->getFrames();
    if (!_sprite || frames.empty())
        return;
    long perLoop = static_cast<long>(frames.size());
    // Zero loops count as one here. The action then has no length and goes straight to the last
    // frame.
    long total = perLoop * static_cast<long>(std::max(1u, _animation->getLoops()));
    double delay = _animation->getDelayPerUnit();
    // The last frame is used at the end of the action and when there is no delay to divide by.
    long index = total - 1;
    // Frame i shows from i delays on; the epsilon lets frame times summed from float dts land on time.
    if (t < 1 && delay > 0)
        index = std::min(total - 1,
                         static_cast<long>(std::floor((t * _duration + action_time::kEpsilon) / delay)));
    if (index == _shown)
        return;
    _shown = index;
    // With 3 frames, 2 loops and a delay of 0.1 s, the index at 0.4 s is 4, and 4 % 3 shows frame
    // 1 of the second loop.
    _sprite->setSpriteFrame(frames.at(static_cast<size_t>(index % perLoop)));
}

} // namespace engine
