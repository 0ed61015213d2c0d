// The more-games button: small for the button bar, big (with a promotional icon that changes every 7 s) for
// the home scene. Hidden until the host has delivered its images, then it appears with a short animation; a
// tap that begins and ends on it runs the click callback.
#pragma once

#include "bridge/ZPXMoreGameDelegate.h"
#include "engine/scene/Sprite.h"

#include <functional>

namespace engine {
class ClippingNode;
class Event;
class Touch;
} // namespace engine

class ZPXMoreGameButton : public engine::Sprite, public ZPXMoreGameDelegate {
public:
    static ZPXMoreGameButton* create(bool small);
    ~ZPXMoreGameButton() override;

    void setClickCall(const std::function<void(ZPXMoreGameButton*)>& callback) { _clickCall = callback; }

    // On-screen sizes; a zero size puts back the default (big 103 x 142, small 90 x 96, icon 160 x 160).
    const engine::Size& getButtonSize() const { return _bigSize; }
    const engine::Size& getSmallButtonSize() const { return _smallSize; }
    void setButtonSize(const engine::Size& size);
    void setSmallButtonSize(const engine::Size& size);
    void setIconSize(const engine::Size& size);

    bool isSmall() const { return _small; }
    // The big button's promotional icon; null until its images have arrived.
    engine::Sprite* getIcon() const { return _icon; }

    // The host's images are there: set them up on the next frame.
    void downloadImagesFinished() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    ZPXMoreGameButton() = default;
    bool initWithForm(bool small);

private:
    // Runs the image set-up at the next frame.
    void setUpImagesSoon();
    void setUpImages();
    void setUpSmallImage();
    void setUpBigImages();
    void appear();
    void changeIcon(float dt);
    // The host's paths the button needs for its form are known.
    bool imagesReady();
    bool containsTouch(engine::Touch* touch) const;
    void tint(const engine::Color3B& color);

    std::function<void(ZPXMoreGameButton*)> _clickCall;
    engine::Sprite* _icon = nullptr;
    engine::ClippingNode* _clipper = nullptr;
    engine::Vec2 _startPosition;
    bool _small = false;
    bool _bigShown = false;
    bool _smallShown = false;
    engine::Size _smallSize;
    engine::Size _bigSize;
    engine::Size _iconSize;
};
