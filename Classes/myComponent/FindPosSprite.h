// A layout aid: a sprite a designer drags around inside the visible area; letting it go logs where it
// stands ("Vec2(x, y)"), to be copied into the code.
//
//   FindPosSprite* probe = FindPosSprite::create("content/public/star.png");
//   layer->addChild(probe);
//
// Made from a sprite frame it takes no touches. Engine thread only.
#pragma once

#include "util/NodeTouchListener.h"

#include "engine/scene/Sprite.h"

#include <functional>
#include <string>

namespace engine {
class SpriteFrame;
class Touch;
} // namespace engine

class FindPosSprite : public engine::Sprite {
public:
    using Callback = std::function<void(FindPosSprite* sprite)>;

    // Null when the image cannot be loaded.
    static FindPosSprite* create(const std::string& imagePath);
    static FindPosSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    bool init(const std::string& imagePath);
    bool init(engine::SpriteFrame* frame);

    // A swallowing listener for touches that begin on the sprite; the bounds become the visible area.
    void initTouchEvent();

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isTouched() const { return _touched; }
    const engine::Rect& getBounds() const { return _bounds; }
    void setBounds(const engine::Rect& bounds) { _bounds = bounds; }
    void setBeganCallback(const Callback& callback) { _beganCallback = callback; }
    void setMovedCallback(const Callback& callback) { _movedCallback = callback; }
    void setEndedCallback(const Callback& callback) { _endedCallback = callback; }
    // When set, the sprite no longer moves itself and this is called at the end instead of the ended one.
    void setReplaceCallback(const Callback& callback) { _replaceCallback = callback; }

protected:
    FindPosSprite() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded();

    bool _enabled = true;
    bool _touched = false;
    engine::Rect _bounds;
    Callback _beganCallback;
    Callback _movedCallback;
    Callback _endedCallback;
    Callback _replaceCallback;
    NodeTouchListener _touchListener;
};
