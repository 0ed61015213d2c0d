/*
 * Builds an animation from sprite frames kept in the order they are added, with a delay per unit
 * and a loop count. The ways of adding a frame shown here end in addSpriteFrame(), which drops
 * null.
 */
#include "engine/scene/Animation.h"

#include "engine/base/Log.h"

namespace engine {

Animation* Animation::create() {
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    if (!animation)
        return nullptr;
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

// A file that fails to load is left out, so the animation can hold fewer frames than were asked
// for.
void Animation::addSpriteFrameWithFile(const std::string& filename) {
    SpriteFrame* frame = SpriteFrame::create(filename);
    if (!frame) {
        log("Animation: frame \"%s\" does not load; skipped", filename.c_str());
        return;
    }
    addSpriteFrame(frame);
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame)
        _frames.pushBack(frame);
}

} // namespace engine
