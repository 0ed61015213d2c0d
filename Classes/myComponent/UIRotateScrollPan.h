// A wheel of items on a circle that the player spins with a finger. Let go, it turns on, slows down at a
// fixed rate and stops with the nearest item on the marker angle, and reports each item that comes under
// the marker. With more items than fit in one turn, only one turn's worth is shown at a time, re-placed
// around the item under the marker as the wheel turns.
//
//   UIRotateScrollPan* wheel = UIRotateScrollPan::create("content/wheel/item%d.png", 250, 30, 1, 16);
//   wheel->setMarkerDegree(90);   // the top
//   wheel->setRotateEventCallBack([](UIRotateScrollPan*, int index) { ... });
//   layer->addChild(wheel);
//
// Angles are in degrees, anticlockwise from the positive x axis; the item with index i starts at i × step.
// Engine thread only.
#pragma once

#include "util/NodeTouchListener.h"

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class Touch;
} // namespace engine

class UIRotateScrollPan : public engine::Node {
public:
    using SelectCallback = std::function<void(UIRotateScrollPan* wheel, int index)>;

    // The images of the format (one "%d") numbered first .. last, missing ones skipped. Null (logged)
    // without an item or a step above 0.
    static UIRotateScrollPan* create(const std::string& fileFormat, float radius, float step, int first,
                                     int last);
    static UIRotateScrollPan* create(const engine::Vector<engine::Node*>& items, float radius, float step);
    bool init(const std::string& fileFormat, float radius, float step, int first, int last);
    bool init(const engine::Vector<engine::Node*>& items, float radius, float step);
    bool initWithItems(const engine::Vector<engine::Node*>& items, float radius, float step);

    // The first call adds the picture at the position; later calls change the picture.
    void setBg(const std::string& imagePath, const engine::Vec2& position);
    void setMarkerDegree(float degrees) { _markerDegree = degrees; }
    void setRotateEventCallBack(const SelectCallback& callback) { _onSelect = callback; }
    // Turns on by itself from that speed (finger points per second).
    void autoRotateWithSpeed(float speed);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    engine::Node* getWheel() const { return _wheel; }
    float getItemDegree(int index) const;
    int getSelected() const { return _selected; }
    bool isAutoRotating() const { return _autoRotating; }
    float getStartSpeed() const { return _startSpeed; }
    int getWindowCount() const { return _windowCount; }

protected:
    UIRotateScrollPan() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void autoRotate(float dt);
    void snapToMarker();
    void updateWindow();
    void updateSelected();
    void placeItem(engine::Node* item, float degrees);

    engine::Node* _wheel = nullptr;
    engine::Sprite* _bgSprite = nullptr;
    NodeTouchListener _touchListener;
    SelectCallback _onSelect;
    float _radius = 0;
    float _stepDegree = 0;
    int _itemCount = 0;
    int _windowCount = 0;
    int _selected = 0;
    engine::Vec2 _lastTouch;
    bool _turnPositive = false;
    bool _autoRotating = false;
    bool _touching = false;
    float _touchTime = 0;
    float _autoTime = 0;
    float _startSpeed = 0;
    float _acceleration = -800;
    float _markerDegree = 0;
    // Each item's angle, by its index (its tag).
    std::vector<float> _itemDegrees;
};
