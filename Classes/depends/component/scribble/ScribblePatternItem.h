// A ready-made decoration item to paint: a picture ("content/DIY/decoration/%d.png", hidden) over a pattern
// painter whose pattern is the item's region map ("%da.png"); a touch picks the region under it from the map
// and strokes paint inside that region with the brush "content/DIY/color/color_brush.png".
//
//   ScribblePatternItem* item = ScribblePatternItem::create(1);
//   item->getPainter()->useTarget(Color4B(255, 0, 0, 255));
//   layer->addChild(item);
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Image;
class Sprite;
class Touch;
} // namespace engine

class ScribblePatternNode;

class ScribblePatternItem : public engine::Node {
public:
    static ScribblePatternItem* create(int itemNumber);
    bool initWithFile(int itemNumber);
    bool init(int itemNumber) { return initWithFile(itemNumber); }

    // Another item's picture and map; the item and its canvas keep the first picture's size.
    bool changeDisplayAndPattern(int itemNumber);

    ScribblePatternNode* getPainter() const { return _painter; }
    engine::Sprite* getPicture() const { return _picture; }
    int getItemNumber() const { return _itemNumber; }
    int getMode() const { return _mode; }

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);

protected:
    ScribblePatternItem() = default;
    ~ScribblePatternItem() override;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    static std::string picturePath(int itemNumber);
    static std::string mapPath(int itemNumber);
    bool loadMap(int itemNumber);

    int _mode = 0;
    ScribblePatternNode* _painter = nullptr;
    engine::Sprite* _picture = nullptr;
    engine::Image* _hitImage = nullptr;
    int _itemNumber = 0;
    std::string _powderImagePath;
    engine::Vec2 _lastPoint;
};
