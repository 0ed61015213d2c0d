/*
 * Turns touches on a decoration item into strokes confined to one region of it. The picture gives
 * the item its size and coordinate space, while the region map is loaded twice: as the painter's
 * pattern and as _hitImage, from which colours are read. The start of a touch looks up the map
 * colour under it and hands that to the painter as the region to keep to. Moves only paint, so a
 * stroke stays in the region where it began even when the finger leaves it.
 */
#include "ScribblePatternItem.h"

#include "ScribblePatternNode.h"
#include "ScribbleUtil.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdio>

using namespace engine;

namespace {
const char* const kRoot = "content/DIY/decoration";
const char* const kBrush = "content/DIY/color/color_brush.png";
} // namespace

ScribblePatternItem* ScribblePatternItem::create(int itemNumber) {
    return createAutoreleased<ScribblePatternItem>(itemNumber);
}

ScribblePatternItem::~ScribblePatternItem() {
    // The map image is held by the retain in loadMap; the picture and the painter are children and
    // need no release here.
    safeRelease(_hitImage);
}

std::string ScribblePatternItem::picturePath(int itemNumber) {
    char path[256];
    std::snprintf(path, sizeof(path), "%s/%d.png", kRoot, itemNumber);
    return path;
}

std::string ScribblePatternItem::mapPath(int itemNumber) {
    char path[256];
    std::snprintf(path, sizeof(path), "%s/%da.png", kRoot, itemNumber);
    return path;
}

bool ScribblePatternItem::initWithFile(int itemNumber) {
    if (!Node::init())
        return false;
    _itemNumber = itemNumber;
    _picture = Sprite::create(picturePath(itemNumber));
    if (!_picture) {
        log("ScribblePatternItem: no picture \"%s\"", picturePath(itemNumber).c_str());
        return false;
    }
    // Hidden, but still needed: touchBegan uses its transform to turn a touch point into a place
    // on the map.
    _picture->setVisible(false);
    addChild(_picture, 1);
    const Size size = _picture->getContentSize();
    setContentSize(size);
    _picture->setPosition(size.width / 2, size.height / 2);
    _painter = ScribblePatternNode::create(size);
    if (!_painter)
        return false;
    _painter->setPosition(size.width / 2, size.height / 2);
    addChild(_painter);
    if (!_painter->useBrush(kBrush, Scribble::kBrushReplace, 1.0f) || !loadMap(itemNumber))
        return false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return touchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { touchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { touchEnded(touch, event); };
    // Copies the handler as it is now, so this must come after onTouchEnded is set.
    listener->onTouchCancelled = listener->onTouchEnded;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Pattern and _hitImage come from the same file, so that the colour read under a touch is one the
// painter can find in its pattern. _hitImage is replaced only after both have loaded.
bool ScribblePatternItem::loadMap(int itemNumber) {
    const std::string path = mapPath(itemNumber);
    auto* image = new Image();
    image->autorelease();
    if (!_painter->setPattern(path) || !image->initWithImageFile(path)) {
        log("ScribblePatternItem: no region map \"%s\"", path.c_str());
        return false;
    }
    assignRetained(_hitImage, image);
    return true;
}

bool ScribblePatternItem::changeDisplayAndPattern(int itemNumber) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(picturePath(itemNumber));
    if (!texture) {
        log("ScribblePatternItem: no picture \"%s\"; the item stays as it was",
            picturePath(itemNumber).c_str());
        return false;
    }
    const Size kept = getContentSize();
    // The picture's position is not touched, and loadMap centres the new map on the old canvas.
    // After a first picture of 200 x 100, one of 120 x 80 is still centred at (100, 50), covering
    // x 40 to 160 and y 10 to 90.
    _picture->setSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
    if (!loadMap(itemNumber))
        return false;
    _itemNumber = itemNumber;
    setContentSize(kept);
    return true;
}

bool ScribblePatternItem::touchBegan(Touch* touch, Event*) {
    // The point is in the picture's space but is looked up in the map, so the two images must have
    // the same size for the right region to be found.
    if (_hitImage)
        _painter->setPatternColor(ScribbleUtil::getInstance()->getColor(
            _hitImage, _picture->convertToNodeSpace(touch->getLocation())));
    if (_mode == 0)
        _painter->paint(touch->getLocation());
    return true;
}

void ScribblePatternItem::touchMoved(Touch* touch, Event*) {
    if (_mode == 0)
        _painter->paint(touch->getLocation(), touch->getPreviousLocation());
}

void ScribblePatternItem::touchEnded(Touch*, Event*) {
    unschedule("powder_schedule");
    _lastPoint = Vec2::ZERO;
}
