// The invisible full-screen layer through which the reception and the map hear taps: red at opacity 0,
// centred on the visible area in the owner's UI sub-layer, carrying a one-by-one listener that does not
// swallow, so the controls and the scroll strip below still get the same touches.
#pragma once

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
} // namespace engine

class WQLayer;

// Registers the listener on the new layer (scene-graph priority) and returns the layer; null when it cannot
// be made. The layer takes a touch only while it and its ancestors are visible; the listener's own
// onTouchBegan, when set, then runs and has the last word.
engine::LayerColor* addTouchLayer(WQLayer* owner, engine::EventListenerTouchOneByOne* listener);
