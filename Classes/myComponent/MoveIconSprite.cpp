/*
 * Moves a sprite with the touch and checks one point of it against a list of world rectangles. The
 * listener set up in init feeds touchBegan, touchMoved and touchEnded; the last two report to
 * touchCallback first, then test getJudgePosition with isInRect and report to rectCallback.
 * _inside and _lastRect carry the state from move to move, so entering and leaving can be told
 * apart. _rects gives each rectangle its index, and _rectNodes maps some of those indices to
 * nodes, so both must change together.
 */
#include "myComponent/MoveIconSprite.h"

#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {
// The node's box (0, 0, content size) in world space.
Rect worldBox(const Node* node, const engine::Size& size) {
    // The size is used as given, so a caller that wants a scaled box multiplies it first, as
    // addResponseRectByBone does.
    return Rect(node->convertToWorldSpace(Vec2::ZERO), size);
}
} // namespace

MoveIconSprite* MoveIconSprite::create(const std::string& imagePath) {
    return engine::createAutoreleased<MoveIconSprite>(imagePath);
}

bool MoveIconSprite::init(const std::string& imagePath) {
    if (!Sprite::initWithFile(imagePath))
        return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch); };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
        if (_eventAble && touchCallback)
            touchCallback(this, kCancelled);
    };
    _touchListener.bind(this, listener);
    return true;
}

void MoveIconSprite::onEnter() {
    Sprite::onEnter();
    if (Node* parent = getParent()) {
        // Read on each entry into the scene, not on each move; getJudgePosition adds it as a plain
        // shift.
        _parentOrigin = parent->convertToWorldSpace(Vec2::ZERO);
        if (!_responsePointSet)
            _responsePoint = getAnchorPoint();
    }
}

void MoveIconSprite::setResponsePoint(const Vec2& point) {
    _responsePoint = point;
    _responsePointSet = true;
}

Vec2 MoveIconSprite::inParent(const Vec2& world) const {
    Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

bool MoveIconSprite::touchBegan(engine::Touch* touch) {
    // Refusing the touch here also means that no moves or end of it are delivered.
    if (!_eventAble)
        return false;
    setPosition(inParent(touch->getLocation()));
    return true;
}

void MoveIconSprite::touchMoved(engine::Touch* touch) {
    if (!_eventAble || !_dragAble)
        return;
    const engine::Size size = getContentSize();
    // Only (-1, -1) means no drag point; one coordinate other than -1 is enough to set it.
    if (_dragPoint.x != -1 || _dragPoint.y != -1) {
        const Vec2 p = inParent(touch->getPreviousLocation());
        // Places the sprite so that its drag point lies on p: with size 100 x 40, anchor (0.5,
        // 0.5) and drag point (0.5, 0), the anchor goes 20 above p and the bottom edge meets it.
        setPosition(Vec2(size.width * (_anchorPoint.x - _dragPoint.x) + p.x,
                         size.height * (_anchorPoint.y - _dragPoint.y) + p.y));
    } else {
        setPosition(getPosition() + touch->getDelta());
    }
    if (touchCallback)
        touchCallback(this, kMoved);
    if (!rectCallback)
        return;
    const int index = isInRect(getJudgePosition());
    if (index == -1) {
        if (_inside) {
            _inside = false;
            // No rectangle holds the point now, so the index reported is the one stored on entry.
            rectCallback(this, _lastRect, kRectLeft);
        }
        return;
    }
    // The move that enters reports kRectEntered and then, below, kRectMoved as well.
    if (!_inside) {
        _lastRect = index;
        _inside = true;
        rectCallback(this, index, kRectEntered);
    }
    rectCallback(this, index, kRectMoved);
    // With a count of 2 the counter reads 0, 1, 2, so the third move responds and starts over;
    // with 0 every move does. Leaving does not reset it, so moves add up over several visits.
    if (_moveCounter++ >= _responsCount) {
        _moveCounter = 0;
        rectCallback(this, index, kRectResponded);
    }
}

void MoveIconSprite::touchEnded(engine::Touch* touch) {
    if (!_eventAble)
        return;
    if (touchCallback) {
        touchCallback(this, kReleased);
        // Tested after the kReleased call, so a handler that moves the sprite there changes the
        // result. The box is in the parent's space, hence the converted finger.
        const bool inside = getBoundingBox().containsPoint(inParent(touch->getLocation()));
        touchCallback(this, inside ? kReleasedInside : kReleasedOutside);
    }
    const int index = isInRect(getJudgePosition());
    if (index != -1 && rectCallback)
        rectCallback(this, index, kRectReleased);
}

void MoveIconSprite::addResponseRect(const Rect& rect) {
    if (isContainRect(rect)) {
        engine::log("This rect is already exist. Please do not add it again!");
        return;
    }
    _rects.push_back(rect);
}

void MoveIconSprite::addResponseRectByNode(Node* node) {
    if (!node) {
        engine::log("MoveIconSprite::addResponseRectByNode: no node; nothing added");
        return;
    }
    const Rect rect = worldBox(node, node->getContentSize());
    if (isContainRect(rect))
        return;
    // The size before push_back is the index the new rectangle will get, so this line must come
    // first. The box is a snapshot: it does not follow the node later.
    _rectNodes[static_cast<int>(_rects.size())] = node;
    _rects.push_back(rect);
}

void MoveIconSprite::addResponseRectByBone(engine::armature::Bone* bone) {
    Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display) {
        engine::log("MoveIconSprite::addResponseRectByBone: %s; nothing added",
                    bone ? "the bone shows nothing" : "no bone");
        return;
    }
    const engine::Size size = display->getContentSize();
    const Rect rect = worldBox(display, engine::Size(size.width * bone->getBoneData()->scaleX,
                                                     size.height * bone->getBoneData()->scaleY));
    // No node is recorded, so getRectNodeById gives null for this index.
    if (!isContainRect(rect))
        _rects.push_back(rect);
}

void MoveIconSprite::removeAllRect() {
    _rects.clear();
    _rectNodes.clear();
}

void MoveIconSprite::removeRectById(int index) {
    if (index < 0 || index >= static_cast<int>(_rects.size())) {
        engine::log("MoveIconSprite::removeRectById: no rectangle %d of %d", index,
                    static_cast<int>(_rects.size()));
        return;
    }
    const Rect removed = _rects[index];
    // The add methods refuse equal rectangles, so the search by value stops at index itself.
    _rects.erase(std::find(_rects.begin(), _rects.end(), removed));
    std::map<int, engine::RefPtr<Node>> renumbered;
    for (auto& [key, node] : _rectNodes) {
        // Keys follow the shifted list: with nodes at 0, 2 and 3, removing 1 leaves them at 0, 1
        // and 2.
        if (key != index)
            renumbered[key > index ? key - 1 : key] = node;
    }
    _rectNodes.swap(renumbered);
}

Node* MoveIconSprite::getRectNodeById(int index) const {
    auto found = _rectNodes.find(index);
    return found == _rectNodes.end() ? nullptr : found->second.get();
}

void MoveIconSprite::removeRectNodeById(int index) {
    // Only the node is let go; its rectangle stays listed and keeps reporting.
    _rectNodes.erase(index);
}

bool MoveIconSprite::isContainRect(const Rect& rect) const {
    return std::find(_rects.begin(), _rects.end(), rect) != _rects.end();
}

int MoveIconSprite::isInRect(const Vec2& point) const {
    for (size_t i = 0; i < _rects.size(); ++i) {
        if (_rects[i].containsPoint(point))
            return static_cast<int>(i);
    }
    return -1;
}

Vec2 MoveIconSprite::getJudgePosition() const {
    const engine::Size size = getContentSize();
    // With size 100 x 40, anchor (0.5, 0.5) and response point (0.5, 1), the judged point is 20
    // above the sprite's position: the middle of its top edge.
    return getPosition() +
           Vec2(size.width * (_responsePoint.x - _anchorPoint.x),
                size.height * (_responsePoint.y - _anchorPoint.y)) +
           _parentOrigin;
}
