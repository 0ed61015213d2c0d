/*
 * Implements the base of the scene graph: a tree of ordered children, transforms built on demand,
 * opacity and colour handed down, and actions and timers passed on to shared managers. Enter, exit
 * and cleanup calls walk the tree, and _running records whether the node is on stage, which
 * decides if new children and components enter at once and if new actions and timers start paused.
 * visit() sorts the children when needed, multiplies transforms down the tree and draws by z
 * order.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Component.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Shared by all nodes and raised on each insert or reorder, so among siblings of equal z the one
// placed later is drawn later.
unsigned gNextOrderOfArrival = 1;
} // namespace

// Each node retains the three services because its destructor still calls them, even when it
// outlives the director's own hold on them. The director must exist before a node is built.
Node::Node() {
    Director* director = Director::getInstance();
    _scheduler = director->getScheduler();
    _actionManager = director->getActionManager();
    _eventDispatcher = director->getEventDispatcher();
    _scheduler->retain();
    _actionManager->retain();
    _eventDispatcher->retain();
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // Nothing may call back into a node that is gone.
    _scheduler->unscheduleAllForTarget(this);
    _actionManager->removeAllActionsFromTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
    // A child retained elsewhere outlives this node, and _parent is a plain pointer that holds no
    // reference, so it must not be left dangling.
    for (Node* child : _children)
        child->_parent = nullptr;
    _children.clear();
    for (Component* component : _components)
        component->setOwner(nullptr);
    safeRelease(_userObject);
    safeRelease(_glProgram);
    _scheduler->release();
    _actionManager->release();
    _eventDispatcher->release();
}

// ---- children

void Node::addChild(Node* child) {
    // Null gets stand-by values here because the overload with a tag makes the check and logs it.
    addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: child is null");
        return;
    }
    // A node sits under one parent at a time; to move it, remove it from the old parent first.
    if (child->_parent) {
        log("Node::addChild: child already has a parent");
        return;
    }
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        log("Node::addChild: child is null");
        return;
    }
    if (child->_parent) {
        log("Node::addChild: child already has a parent");
        return;
    }
    child->_name = name;
    insertChild(child, localZOrder);
}

// The shared last step of the addChild() overloads, which have already ruled out null and an
// existing parent. Parent link, opacity and colour are in place before the enter handlers run, so
// a handler sees a fully attached node.
void Node::insertChild(Node* child, int z) {
    _reorderChildDirty = true;
    _children.pushBack(child);
    child->_localZOrder = z;
    child->_orderOfArrival = gNextOrderOfArrival++;
    child->_parent = this;
    child->markTransformDirty();
    // A parent that does not cascade counts as 255 and white, which leave the child's own values
    // unchanged.
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::WHITE);
    // Off stage nothing is entered yet; this node's onEnter() will reach the child later.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Searches direct children only. If a tag repeats, the first in list order wins, and sorting can
// change that order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name)
            return child;
    return nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent)
        _parent->removeChild(this, cleanup);
}

// One hidden node on the way to the root is enough for false. Opacity and being on stage play no
// part.
bool Node::isVisibleWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || !_children.contains(child))
        return;
    detachChild(child, cleanup);
}

// The order is exit, cleanup, unlink, so handlers still find their parent. Without cleanup, the
// actions and timers of a running child are only paused and go on if it is added again.
void Node::detachChild(Node* child, bool doCleanup) {
    // Keep the child alive through its exit handlers.
    const RefPtr<Node> held(child);
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup)
        child->cleanup();
    child->_parent = nullptr;
    _children.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Takes the last child until none is left rather than iterating, because exit handlers may
    // change the list.
    while (!_children.empty())
        detachChild(_children.back(), cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this)
        return;
    // A new arrival number puts the child behind siblings of the same z: with A and B both at 0,
    // reorderChild(A, 0) gives B, A. The list itself stays as it is until sortAllChildren() runs.
    child->_orderOfArrival = gNextOrderOfArrival++;
    child->_localZOrder = localZOrder;
    _reorderChildDirty = true;
}

void Node::setLocalZOrder(int z) {
    // Setting the present value again keeps the node's place among its equals, whereas
    // reorderChild() would move it behind them.
    if (_localZOrder == z)
        return;
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

// Sorts by z, then by arrival. Negative z values therefore come first in the list, which visit()
// relies on.
void Node::sortAllChildren() {
    if (!_reorderChildDirty)
        return;
    std::stable_sort(_children.raw().begin(), _children.raw().end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder)
            return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

void Node::setUserObject(Ref* object) {
    assignRetained(_userObject, object);
}

// ---- geometry

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    // The anchor in points follows the size, so a resize changes the translation but leaves
    // rotation, skew and scale alone.
    markTransformDirty();
}

void Node::setScale(float scale) {
    _scaleX = _scaleY = scale;
    markLinearPartDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markLinearPartDirty();
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markLinearPartDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markLinearPartDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markLinearPartDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markLinearPartDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markLinearPartDirty();
}

// The transform is position (plus the anchor when it is ignored for position) * rotation * skew * scale *
// the anchor's negative translation. Rotation, skew and scale change seldom, so their product is kept and a
// move only works out the translation again, term by term as the last product of that chain forms it.
AffineTransform Node::getNodeToParentTransform() const {
    // This flag is tested before _linearPartDirty, so a change of the linear part takes effect
    // only when both are set.
    if (!_transformDirty)
        return _transform;
    if (_linearPartDirty) {
        // Rotation is clockwise-positive, so it turns by the negative angle.
        AffineTransform t;
        if (_rotation != 0)
            t = AffineTransform::rotationDegrees(-_rotation);
        if (_skewX != 0 || _skewY != 0) {
            // A skew of 45 degrees on x makes c equal to 1, so a point at height 10 shifts by 10
            // along x.
            AffineTransform skew{
                1, std::tan(_skewY * kDegreesToRadians), std::tan(_skewX * kDegreesToRadians), 1, 0, 0};
            t = t * skew;
        }
        if (_scaleX != 1 || _scaleY != 1)
            t = t * AffineTransform::scale(_scaleX, _scaleY);
        _transform.a = t.a;
        _transform.b = t.b;
        _transform.c = t.c;
        _transform.d = t.d;
        _linearPartDirty = false;
    }
    // The translation makes the anchor land on the position. With scale 2, an anchor at 50 points
    // and a position of 100, tx is 2 * -50 + 100 = 0, so the corner is at 0 and the anchor at 2 *
    // 50 + 0 = 100.
    const Vec2 anchor = getAnchorPointInPoints();
    float tx = _position.x, ty = _position.y;
    // Adding the anchor puts the corner on the position when there is no rotation, skew or scale.
    // In the example above tx becomes 2 * -50 + 150 = 50: the node still grows about its anchor,
    // now at 150.
    if (_ignoreAnchorPointForPosition) {
        tx = anchor.x + tx;
        ty = anchor.y + ty;
    }
    _transform.tx = _transform.a * -anchor.x + _transform.c * -anchor.y + tx;
    _transform.ty = _transform.b * -anchor.x + _transform.d * -anchor.y + ty;
    _transformDirty = false;
    return _transform;
}

// Each ancestor is multiplied on the left, so a point passes through this node's transform first
// and the root's last. The product is not cached, and its cost grows with depth.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor instead of the corner: a world point lying on the anchor gives (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

// The result is in the parent's space and covers this node's own content size; children are not
// counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// ---- opacity and colour

void Node::setOpacity(uint8_t opacity) {
    // The requested value is kept apart from the displayed one, so a later change in the parent
    // can be applied to it afresh.
    _realOpacity = opacity;
    uint8_t parentOpacity = 255;
    if (_parent && _parent->_cascadeOpacityEnabled)
        parentOpacity = _parent->_displayedOpacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is formed as int and rounds down: 200 under a parent at 128 gives 25600 / 255 =
    // 100.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    // The walk ends at a node that does not cascade; its children keep the values they have.
    if (_cascadeOpacityEnabled)
        for (Node* child : _children)
            child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->_cascadeColorEnabled)
        parentColor = _parent->_displayedColor;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // Each channel is scaled by the parent's: a red of 200 under a parent red of 51 gives 10200 /
    // 255 = 40.
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parent.r / 255),
                              static_cast<uint8_t>(_realColor.g * parent.g / 255),
                              static_cast<uint8_t>(_realColor.b * parent.b / 255));
    if (_cascadeColorEnabled)
        for (Node* child : _children)
            child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    // Switching off hands the children 255, so they return to their own opacity at once instead of
    // keeping the last faded value.
    _cascadeOpacityEnabled = enabled;
    for (Node* child : _children)
        child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColorEnabled = enabled;
    for (Node* child : _children)
        child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
}

// ---- life cycle

void Node::onEnter() {
    for (Component* component : _components)
        component->onEnter();
    // Children may be added or removed by an entering child; walk a copy.
    Vector<Node*> children(_children);
    // A child removed by an earlier sibling's handler is still in the copy; the parent check
    // passes over it.
    for (Node* child : children)
        if (child->_parent == this)
            child->onEnter();
    // Components and children enter first; this node's own timers, actions and listeners resume
    // after them.
    _running = true;
    resume();
}

void Node::onEnterTransitionDidFinish() {
    Vector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this)
            child->onExitTransitionDidStart();
}

// Mirrors onEnter(): this node pauses first, then the children exit, then the components. As
// _running is already false, an action or timer started on this node by one of their handlers
// begins paused.
void Node::onExit() {
    pause();
    _running = false;
    Vector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this)
            child->onExit();
    for (Component* component : _components)
        component->onExit();
}

// Removes the actions, timers and listeners of the whole subtree for good, whereas after pause()
// they can be resumed.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    _eventDispatcher->removeEventListenersForTarget(this);
    Vector<Node*> children(_children);
    for (Node* child : children)
        child->cleanup();
}

// Acts on this node alone; descendants are reached through the walk in onEnter(), and for pause()
// in onExit().
void Node::resume() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

void Node::pause() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

// ---- drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Returning here hides the descendants as well, since they are reached only through this call.
    if (!_visible)
        return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    if (_children.empty()) {
        draw(renderer, transform, parentFlags);
        return;
    }
    sortAllChildren();
    size_t i = 0;
    const size_t count = _children.size();
    // Children of negative z are drawn before the node itself, the others after it. With z values
    // -1, 0 and 2 the loop stops at index 1, and the order is -1, this node, 0, 2.
    for (; i < count; ++i) {
        Node* child = _children.at(i);
        if (child->_localZOrder >= 0)
            break;
        child->visit(renderer, transform, parentFlags);
    }
    draw(renderer, transform, parentFlags);
    for (; i < count; ++i)
        _children.at(i)->visit(renderer, transform, parentFlags);
}

// Starts drawing at this node, with the director's matrix in place of a parent transform; without
// a renderer it does nothing.
void Node::visit() {
    Director* director = Director::getInstance();
    if (Renderer* renderer = director->getRenderer())
        visit(renderer, director->getMatrix(), 0);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

void Node::setGLProgram(GLProgram* program) {
    assignRetained(_glProgram, program);
}

// Reaches the children present now; one added later keeps its own program.
void Node::setGLProgramRecursively(GLProgram* program) {
    setGLProgram(program);
    for (Node* child : _children)
        child->setGLProgramRecursively(program);
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: action is null");
        return nullptr;
    }
    // On a node that is off stage the action is added paused, and resume() in onEnter() starts it.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    return _actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

void Node::setActionManager(ActionManager* manager) {
    if (!manager || manager == _actionManager)
        return;
    // Actions are dropped, not moved. Left in the old manager they would be out of reach of this
    // node's stop calls and its destructor.
    _actionManager->removeAllActionsFromTarget(this);
    assignRetained(_actionManager, manager);
}

// ---- timers

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain this pointer, so it must be unscheduled before the node goes; the
    // destructor sees to that.
    _scheduler->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0, Scheduler::REPEAT_FOREVER, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, Scheduler::REPEAT_FOREVER, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // The repeat count covers runs after the first, so 0 means a single call.
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    _scheduler->unschedule(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return _scheduler->isScheduled(selector, const_cast<Node*>(this));
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // Function objects cannot be compared, so the key together with this node identifies the timer
    // when it is unscheduled or looked up.
    _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return _scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == _scheduler)
        return;
    // Timers do not move to the new scheduler; they have to be scheduled again after the change.
    _scheduler->unscheduleAllForTarget(this);
    assignRetained(_scheduler, scheduler);
}

// ---- components

bool Node::addComponent(Component* component) {
    if (!component || component->getOwner()) {
        log("Node::addComponent: the component is null or already owned");
        return false;
    }
    // Names must be unique within a node, because getComponent() and removeComponent() find a
    // component by name alone.
    if (getComponent(component->getName())) {
        log("Node::addComponent: a component named \"%s\" is already there", component->getName().c_str());
        return false;
    }
    _components.pushBack(component);
    component->setOwner(this);
    if (_running)
        component->onEnter();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (Component* component : _components)
        if (component->getName() == name)
            return component;
    return nullptr;
}

bool Node::removeComponent(const std::string& name) {
    Component* component = getComponent(name);
    if (!component)
        return false;
    // The component exits while its owner is still set. Erasing comes last, as the list may hold
    // the final reference to it.
    if (_running)
        component->onExit();
    component->setOwner(nullptr);
    _components.eraseObject(component);
    return true;
}

void Node::removeAllComponents() {
    for (Component* component : _components)
        component->setOwner(nullptr);
    _components.clear();
}

} // namespace engine
