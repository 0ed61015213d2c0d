/*
 * Lets a sprite be dragged with the finger and logs its position on release. The file-based init()
 * connects a touch listener whose handlers pass through touchBegan(), touchMoved() and
 * touchEnded(), each of which does nothing while the sprite is disabled. A replace callback
 * changes the flow: the sprite stays where it is, and that callback takes the place of the ended
 * one.
 */
#include "myComponent/FindPosSprite.h"

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

using engine::Vec2;

FindPosSprite* FindPosSprite::create(const std::string& imagePath) {
    return engine::createAutoreleased<FindPosSprite>(imagePath);
}

FindPosSprite* FindPosSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return engine::createAutoreleased<FindPosSprite>(frame);
}

bool FindPosSprite::init(const std::string& imagePath) {
    if (!Sprite::initWithFile(imagePath))
        return false;
    initTouchEvent();
    return true;
}

// Only loads the frame and fails on null. No listener is connected and the bounds stay empty until
// initTouchEvent() is called.
bool FindPosSprite::init(engine::SpriteFrame* frame) {
    return frame && Sprite::initWithSpriteFrame(frame);
}

void FindPosSprite::initTouchEvent() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { touchEnded(); };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { touchEnded(); };
    _touchListener.bind(this, listener);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _bounds = engine::Rect(0, 0, visible.width, visible.height);
}

bool FindPosSprite::touchBegan(engine::Touch* touch) {
    if (!isVisible() || !_enabled)
        return false;
    engine::Node* parent = getParent();
    // getBoundingBox() is expressed in the parent's space, so the touch has to be converted to
    // that space before the test.
    const Vec2 point = parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    _touched = getBoundingBox().containsPoint(point);
    // Runs before the touch is accepted, and only for touches that hit the sprite.
    if (_touched && _beganCallback)
        _beganCallback(this);
    return _touched;
}

void FindPosSprite::touchMoved(engine::Touch* touch) {
    if (!_enabled)
        return;
    const Vec2 next = getPosition() + touch->getDelta();
    // Tests the sprite's position, not its whole picture, so part of the image may reach past the
    // edge. With bounds 960 wide, a sprite at x 950 moved by 20 would land on 970: the step is
    // refused and the sprite stays at 950.
    if (!_bounds.containsPoint(next)) {
        engine::log("==== out of range ====");
        return;
    }
    if (_replaceCallback)
        return;
    setPosition(next);
    if (_movedCallback)
        _movedCallback(this);
}

void FindPosSprite::touchEnded() {
    if (!_enabled)
        return;
    // The format prints no decimals, so 12.6 is logged as 13. A cancelled touch is logged as well,
    // since it ends here too.
    engine::log("Vec2(%.f, %.f)", getPositionX(), getPositionY());
    if (_replaceCallback)
        _replaceCallback(this);
    else if (_endedCallback)
        _endedCallback(this);
}
