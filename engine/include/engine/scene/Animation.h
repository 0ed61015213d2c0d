// A frame animation: sprite frames shown one after another, each for delayPerUnit seconds, `loops` times.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    // Appends the whole image as a frame; a file that does not load is logged and skipped.
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrame(SpriteFrame* frame);

    const Vector<SpriteFrame*>& getFrames() const { return _frames; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // One loop's duration.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    bool init() { return true; }

protected:
    Animation() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

private:
    Vector<SpriteFrame*> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace engine
