// Shows an animation's frames on a sprite, each for the animation's delay per unit, for its number of loops.
// When the animation asks for it, the sprite gets back the frame it had when the action started on stop.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Null (logged) for a null animation. An animation without frames lasts no time and shows nothing.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }

    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;
    // A target that is not a sprite is logged; the action then shows nothing.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Animate() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    Animation* _animation = nullptr;
    Sprite* _sprite = nullptr;
    SpriteFrame* _originalFrame = nullptr;
    // Index over all loops of the frame on show; -1 before the first.
    long _shown = -1;
};

} // namespace engine
