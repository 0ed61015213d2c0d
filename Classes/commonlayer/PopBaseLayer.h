// The base of pop-up panels that grow out of a point: a darkening shade over the screen and a content layer
// for the panel's nodes. The first time the layer enters, the content grows from the origin point while
// the shade darkens; a later entry does not replay it. dismissEffect gives the way out for the subclass to
// run (usually followed by its own removal).
//
//   class ShopPanel : public PopBaseLayer {
//   public:
//       CREATE_FUNC(ShopPanel);
//       bool init() override { if (!PopBaseLayer::init()) return false; _content->addChild(...); return true;
//       }
//   };
//   panel->setOriginPos(button->getPosition());
//   ...
//   panel->getContent()->runAction(Sequence::create(panel->dismissEffect(), RemoveSelf of the panel, ...));
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class FiniteTimeAction;
}

class PopBaseLayer : public engine::Layer {
public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // (0, 0) is stored as it is; any other point is where the content's centre starts.
    void setOriginPos(const engine::Vec2& point);
    engine::Vec2 getOriginPos() const { return _originPos; }
    engine::LayerColor* getShade() const { return _shade; }
    engine::Layer* getContent() const { return _content; }
    bool isShown() const { return _shown; }

    // The content moves from the origin to (0, 0) while it grows to full size; the shade darkens.
    virtual void showEffect();
    // For the caller to run on the content: the shade fades out while the target shrinks back to the origin.
    virtual engine::FiniteTimeAction* dismissEffect();

protected:
    PopBaseLayer() = default;

    engine::LayerColor* _shade = nullptr;
    engine::Layer* _content = nullptr;
    engine::Vec2 _originPos;
    bool _shown = false;
};
