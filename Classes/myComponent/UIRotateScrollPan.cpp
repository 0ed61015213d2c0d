/*
 * Turns finger drags into rotation of one child node, _wheel, whose children are the items, and
 * lets it run on and settle after release. The touch handlers change the rotation or set a start
 * speed. Each frame update() then applies the slowing spin, chooses which items show and looks for
 * the one at the marker, in that order, because each step reads what the one before it wrote. Item
 * angles in _itemDegrees are fixed to the wheel, so an item appears at its own angle minus the
 * wheel's rotation. An item's tag is its index throughout.
 */
#include "myComponent/UIRotateScrollPan.h"

#include "util/UtilSet.h"

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using engine::Node;
using engine::Vec2;

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kMaxStartSpeed = 1000;
constexpr float kMoveThreshold = 3;

// The angle in 0 .. 360.
float wrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and the next line makes it 330, while 750
    // becomes 30.
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

// Brings any index into 0 .. count - 1: with 16 items, -1 gives 15 and 16 gives 0. The count must
// be above 0, which holds because initWithItems() refuses an empty list.
int wrapIndex(int index, int count) {
    const int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}
} // namespace

UIRotateScrollPan* UIRotateScrollPan::create(const std::string& fileFormat, float radius, float step,
                                             int first, int last) {
    return engine::createAutoreleased<UIRotateScrollPan>(fileFormat, radius, step, first, last);
}

UIRotateScrollPan* UIRotateScrollPan::create(const engine::Vector<Node*>& items, float radius, float step) {
    return engine::createAutoreleased<UIRotateScrollPan>(items, radius, step);
}

// Skipped images leave no gap on the wheel, since indices are given out later by list position:
// for 1 .. 16 with image 3 missing, image 4 gets index 2.
bool UIRotateScrollPan::init(const std::string& fileFormat, float radius, float step, int first, int last) {
    engine::Vector<Node*> items;
    for (int number = first; number <= last; ++number) {
        char path[512];
        std::snprintf(path, sizeof path, fileFormat.c_str(), number);
        if (!engine::FileUtils::getInstance()->isFileExist(path)) {
            engine::log("UIRotateScrollPan: no image \"%s\"; skipped", path);
            continue;
        }
        if (engine::Sprite* item = engine::Sprite::create(path)) {
            item->setTag(number);
            items.pushBack(item);
        }
    }
    return init(items, radius, step);
}

bool UIRotateScrollPan::init(const engine::Vector<Node*>& items, float radius, float step) {
    return Node::init() && initWithItems(items, radius, step);
}

bool UIRotateScrollPan::initWithItems(const engine::Vector<Node*>& items, float radius, float step) {
    // Written as !(step > 0) so that NaN is refused along with zero and negative steps; the step
    // is a divisor here and in updateWindow().
    if (items.empty() || !(step > 0)) {
        engine::log("UIRotateScrollPan: %s; no wheel made",
                    items.empty() ? "no item" : "the step must be above 0");
        return false;
    }
    _radius = radius;
    _stepDegree = step;
    _wheel = Node::create();
    // Order 100 keeps the wheel above the background, which setBg() adds later at the default
    // order.
    addChild(_wheel, 100);
    int index = 0;
    for (Node* item : items) {
        // The tag becomes the index and replaces any tag the item came with. The angle slot has to
        // be pushed before placeItem(), which writes to _itemDegrees at that tag.
        _wheel->addChild(item, 0, index);
        _itemDegrees.push_back(0);
        const float degrees = step * static_cast<float>(index);
        placeItem(item, degrees);
        item->setVisible(degrees >= 0 && degrees <= 360);
        ++index;
    }
    _itemCount = index;
    // The number of whole steps in one turn, rounded down: 12 for a step of 30, 14 for a step of
    // 25.
    _windowCount = static_cast<int>(360 / step);
    scheduleUpdate();
    return true;
}

void UIRotateScrollPan::placeItem(Node* item, float degrees) {
    _itemDegrees[item->getTag()] = degrees;
    const float radians = degrees * kRadiansPerDegree;
    item->setPosition(Vec2(_radius * std::cos(radians), _radius * std::sin(radians)));
}

// An index out of range gives 0, which is also the starting angle of item 0, so the result alone
// doesn't tell the two apart.
float UIRotateScrollPan::getItemDegree(int index) const {
    return index >= 0 && index < _itemCount ? _itemDegrees[index] : 0;
}

void UIRotateScrollPan::setBg(const std::string& imagePath, const Vec2& position) {
    // If the first picture fails to load, _bgSprite stays null and the next call tries to add one
    // again, with its own position.
    if (_bgSprite) {
        _bgSprite->setTexture(imagePath);
        return;
    }
    _bgSprite = engine::Sprite::create(imagePath);
    if (!_bgSprite)
        return;
    _bgSprite->setPosition(position);
    addChild(_bgSprite);
}

// The direction is not a parameter: the spin follows _turnPositive, left by the last drag, or
// lowers the rotation if there was none.
void UIRotateScrollPan::autoRotateWithSpeed(float speed) {
    _autoRotating = true;
    _autoTime = 0;
    _startSpeed = speed;
}

void UIRotateScrollPan::onEnter() {
    Node::onEnter();
    // Binds one listener per stay on stage. onExit() resets it, so that entering again binds a new
    // one.
    if (_touchListener || !_wheel)
        return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch); };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { _touching = false; };
    _touchListener.bind(_wheel, listener);
}

void UIRotateScrollPan::onExit() {
    _touchListener.reset();
    Node::onExit();
}

bool UIRotateScrollPan::touchBegan(engine::Touch* touch) {
    if (!UtilSet::getInstance()->isAncestorsVisible(_wheel))
        return false;
    // Touches count out to 1.2 times the radius, so a radius of 250 accepts them up to 300 points
    // from the centre.
    if (_wheel->convertToNodeSpace(touch->getLocation()).length() > 1.2f * _radius)
        return false;
    _touching = true;
    _lastTouch = touch->getLocation();
    // A finger on the wheel stops a running spin at once, without snapping; the release starts a
    // new one.
    _autoRotating = false;
    _autoTime = 0;
    return true;
}

void UIRotateScrollPan::touchMoved(engine::Touch* touch) {
    const Vec2 location = touch->getLocation();
    float distance = _lastTouch.distance(location);
    // A shorter move leaves _lastTouch as it was, so slow dragging adds up until it passes the
    // threshold.
    if (distance < kMoveThreshold)
        return;
    distance *= 0.5f;
    // Both points are converted before the wheel turns, so their angles share one frame and can be
    // compared. The angles give only the direction; the amount comes from the distance, a tenth of
    // a degree per point, so 30 points turn the wheel by 3 degrees.
    const float before = _wheel->convertToNodeSpace(_lastTouch).getAngle();
    const float after = _wheel->convertToNodeSpace(location).getAngle();
    _turnPositive = before > after;
    _wheel->setRotation(_wheel->getRotation() + (_turnPositive ? distance : -distance) / 5);
    _lastTouch = location;
}

void UIRotateScrollPan::touchEnded(engine::Touch* touch) {
    _touching = false;
    const float distance = touch->getStartLocation().distance(touch->getLocation());
    // A press and release within one frame has no time: a move gives the top speed, none gives none.
    const float speed = _touchTime > 0 ? distance / _touchTime : (distance > 0 ? kMaxStartSpeed : 0);
    // Also needed at speed 0: the next update() then finds no speed left and snaps, so a plain tap
    // on a resting wheel still ends with an item on the marker.
    autoRotateWithSpeed(std::min(speed, kMaxStartSpeed));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%f", _startSpeed);
    engine::log("%s : %s", "onTouchEnded", shown);
    _touchTime = 0;
}

void UIRotateScrollPan::update(float dt) {
    if (_autoRotating)
        autoRotate(dt);
    if (_touching)
        _touchTime += dt;
    updateWindow();
    updateSelected();
}

void UIRotateScrollPan::autoRotate(float dt) {
    const float t0 = _autoTime;
    _autoTime += dt;
    if (_startSpeed + _acceleration * _autoTime > 0) {
        // Mean speed over the frame times its length, which keeps the distance nearly independent
        // of the frame rate. From 1000 with a first frame of 0.1 s it is (1000 - 40) * 0.1 / 5 =
        // 19.2 degrees. At that top speed the spin lasts 1.25 s and covers about 125 degrees.
        const float turn = (_startSpeed + _acceleration * (2 * t0 + dt) * 0.5f) * dt / 5;
        _wheel->setRotation(_wheel->getRotation() + (_turnPositive ? turn : -turn));
        return;
    }
    _autoRotating = false;
    _autoTime = 0;
    _startSpeed = 0;
    snapToMarker();
}

void UIRotateScrollPan::snapToMarker() {
    // The turn that puts an item exactly on the marker, reduced to at most half a step either way.
    // With step 30, marker 90 and rotation 50, fmod gives -20, which becomes 10; at rotation 60
    // the item at 150 then shows at 90.
    float delta = std::fmod(-_wheel->getRotation() - _markerDegree, _stepDegree);
    if (std::fabs(delta) > _stepDegree / 2)
        delta += delta > 0 ? -_stepDegree : _stepDegree;
    _wheel->setRotation(_wheel->getRotation() + delta);
}

void UIRotateScrollPan::updateWindow() {
    // When all items fit in one turn they keep the places and visibility that initWithItems() gave
    // them.
    if (_itemCount <= _windowCount)
        return;
    const int turned = static_cast<int>(-_wheel->getRotation() / _stepDegree);
    // The anchor is the item near angle 0 on screen. With 16 items, step 30 and rotation 60,
    // turned is -2, which wraps to 14, so the anchor is 2. The window of 12 then starts at -4,
    // which is item 12.
    const int anchor = wrapIndex(_itemCount - wrapIndex(turned, _itemCount), _itemCount);
    const int start = anchor - _windowCount / 2;
    for (Node* item : _wheel->getChildren())
        item->setVisible(false);
    for (int k = 0; k < _windowCount; ++k) {
        Node* item = _wheel->getChildByTag(wrapIndex(start + k, _itemCount));
        if (!item)
            continue;
        item->setVisible(true);
        // The anchor keeps its angle because the others are measured from it. In the same example
        // item 12 goes to 60 - 180 = -120, wrapped to 240.
        if (item->getTag() != anchor)
            placeItem(item, wrapDegrees(_itemDegrees[anchor] +
                                        static_cast<float>(start + k - anchor) * _stepDegree));
    }
}

void UIRotateScrollPan::updateSelected() {
    const float rotation = _wheel->getRotation();
    for (Node* item : _wheel->getChildren()) {
        if (!item->isVisible())
            continue;
        // Measured round the circle, so that a marker at 0 also finds the item just below 360.
        float apart =
            std::fabs(wrapDegrees(_itemDegrees[item->getTag()] - rotation) - wrapDegrees(_markerDegree));
        apart = std::min(apart, 360 - apart);
        if (apart > _stepDegree / 2)
            continue;
        // Reports changes only. _selected starts at 0, so item 0 under the marker at the start
        // brings no callback.
        if (item->getTag() != _selected) {
            _selected = item->getTag();
            char shown[32];
            std::snprintf(shown, sizeof shown, "%d selected", _selected);
            engine::log("%s : %s", "_updateMakerSelected", shown);
            if (_onSelect)
                _onSelect(this, _selected);
        }
        return;
    }
}
