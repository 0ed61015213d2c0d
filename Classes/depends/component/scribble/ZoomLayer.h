// Pans and pinch-zooms content such as a colouring page: a transparent layer of the content's size holding
// the content (anchor (0, 0) at first), moved by one finger and scaled by two (1 to 4 times). The content
// always covers the layer. A touch that begins sets the content's user data to 1 (a tap so far); any move
// sets it to 0, so that the content can tell a tap from a drag.
//
//   ZoomLayer* zoom = ZoomLayer::create(colouringNode);
//   scene->addChild(zoom);
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Touch;
} // namespace engine

class ZoomLayer : public engine::LayerColor {
public:
    static constexpr float kMinimumScale = 1.0f, kMaximumScale = 4.0f;
    // The user data values.
    static void* const kTapping;
    static void* const kMoved;

    static ZoomLayer* create(engine::Node* content);
    bool init(engine::Node* content);

    engine::Node* getContent() const { return _content; }
    // The content's bottom-left corner in this layer's space, as the moves have kept it.
    const engine::Vec2& getOffset() const { return _offset; }

    void touchesBegan(const std::vector<engine::Touch*>& touches);
    void touchesMoved(const std::vector<engine::Touch*>& touches);

protected:
    ZoomLayer() = default;
    ~ZoomLayer() override;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    void pan(const engine::Vec2& delta);
    void pinch(engine::Touch* first, engine::Touch* second);
    // The content's position kept where it covers the layer; answers which axes were held.
    void keepCovering(bool& heldX, bool& heldY);

    engine::Node* _content = nullptr;
    engine::EventListenerTouchAllAtOnce* _listener = nullptr;
    engine::Vec2 _offset;
};
