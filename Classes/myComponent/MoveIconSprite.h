// A sprite the player drags with a finger. It reports the phases of the drag, and whether its response
// point (a fraction of its size) enters, stays in or leaves any of a list of response rectangles in world
// space.
//
//   MoveIconSprite* lipstick = MoveIconSprite::create("content/makeup/lipstick.png");
//   lipstick->addResponseRectByNode(lips);
//   lipstick->setResponsCount(2);          // "responded" on every third move inside
//   lipstick->rectCallback = [](MoveIconSprite*, int rect, MoveIconSprite::RectEventType type) { ... };
//   panel->addChild(lipstick);
//
// A touch anywhere takes the sprite to the finger (there is no hit test), and the touch goes on to other
// listeners too. Engine thread only.
#pragma once

#include "util/NodeTouchListener.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Touch;
namespace armature {
class Bone;
}
} // namespace engine

class MoveIconSprite : public engine::Sprite {
public:
    enum TouchEventType {
        kMoved = 1,
        kReleased = 2,
        // After kReleased: where the finger was let go, inside or outside the sprite's box.
        kReleasedInside = 3,
        kReleasedOutside = 4,
        kCancelled = 5,
    };
    enum RectEventType {
        kRectEntered = 0,
        kRectMoved = 1,
        // Every (respons count + 1)-th move inside a rectangle.
        kRectResponded = 2,
        kRectReleased = 3,
        kRectLeft = 4,
    };
    using TouchCallback = std::function<void(MoveIconSprite* sprite, TouchEventType type)>;
    using RectCallback = std::function<void(MoveIconSprite* sprite, int rectIndex, RectEventType type)>;

    // Null when the image cannot be loaded.
    static MoveIconSprite* create(const std::string& imagePath);
    bool init(const std::string& imagePath);
    void onEnter() override;

    TouchCallback touchCallback;
    RectCallback rectCallback;

    // The point of the sprite (fractions of its size) that follows the finger; (-1, -1): none, the sprite
    // moves by the finger's steps.
    engine::Vec2 getDragPoint() const { return _dragPoint; }
    void setDragPoint(const engine::Vec2& point) { _dragPoint = point; }
    bool getDragAble() const { return _dragAble; }
    void setDragAble(bool able) { _dragAble = able; }
    const std::string& getData() const { return _data; }
    void setData(const std::string& data) { _data = data; }
    bool getEventAble() const { return _eventAble; }
    void setEventAble(bool able) { _eventAble = able; }
    int getResponsCount() const { return _responsCount; }
    void setResponsCount(int count) { _responsCount = count; }
    // The anchor point unless set before the sprite enters the scene.
    engine::Vec2 getResponsePoint() const { return _responsePoint; }
    void setResponsePoint(const engine::Vec2& point);

    // An equal rectangle already listed is logged and not added again.
    void addResponseRect(const engine::Rect& rect);
    // The node's box in world space; the node is found again by the rectangle's index.
    void addResponseRectByNode(engine::Node* node);
    // The box of the bone's display, scaled by the bone's set-up scale.
    void addResponseRectByBone(engine::armature::Bone* bone);
    void removeAllRect();
    // Later rectangles and their nodes move down by one index. An index out of range is logged.
    void removeRectById(int index);
    engine::Node* getRectNodeById(int index) const;
    void removeRectNodeById(int index);
    bool isContainRect(const engine::Rect& rect) const;
    // The index of the first rectangle holding the point; -1 for none.
    int isInRect(const engine::Vec2& point) const;
    const std::vector<engine::Rect>& getResponseRects() const { return _rects; }
    // The response point in world space.
    engine::Vec2 getJudgePosition() const;

protected:
    MoveIconSprite() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    engine::Vec2 inParent(const engine::Vec2& world) const;

    engine::Vec2 _dragPoint{-1, -1};
    bool _dragAble = true;
    std::string _data;
    bool _eventAble = true;
    NodeTouchListener _touchListener;
    int _responsCount = 0;
    engine::Vec2 _responsePoint;
    bool _responsePointSet = false;
    bool _inside = false;
    int _lastRect = -1;
    int _moveCounter = 0;
    engine::Vec2 _parentOrigin;
    std::vector<engine::Rect> _rects;
    std::map<int, engine::RefPtr<engine::Node>> _rectNodes;
};
