// A full-screen scrolling strip: background images laid edge to edge at whole-point offsets inside a scroll
// view (bounce on, bounded: it does not wrap around), an optional extra image just before the start and
// just after the end that shows only while the strip bounces past an end, and a container for the caller's
// own nodes so that they scroll with the background.
//
//   auto* strip = CycleScrollView::create({"content/bg/map_bg_2.jpg", "content/bg/map_bg_3.jpg"}, 0);
//   strip->addExtraLeft("content/bg/map_bg_1.jpg");
//   strip->addExtraRight("content/bg/map_bg_4.jpg");   // after every image is in: it reads the width
//   strip->addChildToContainer(building);              // raised by the design offset
//   strip->getScrollView()->setContentOffset(savedOffset);
//
// Images load in order when the strip is made; one that cannot be loaded is skipped and the strip closes
// up. Engine thread only.
#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class CycleScrollView : public engine::LayerColor, public engine::ui::ScrollViewDelegate {
public:
    enum Direction { kHorizontal = 0, kVertical = 1 };

    // Null when the strip cannot be made.
    static CycleScrollView* create(const std::vector<std::string>& imagePaths, int direction);
    bool initWithImages(const std::vector<std::string>& imagePaths, int direction);

    // A null node is refused. Horizontal strips raise the node by the design offset's y, vertical ones
    // shift it by its x, so that design positions land on the centred design area.
    void addChildToContainer(engine::Node* node);
    // Ends exactly where the strip starts.
    void addExtraLeft(const std::string& imagePath);
    // Starts exactly where the strip ends now.
    void addExtraRight(const std::string& imagePath);

    virtual engine::LayerColor* getContainer() const { return _container; }
    virtual void setContainer(engine::LayerColor* container) { _container = container; }
    virtual engine::ui::ScrollView* getScrollView() const { return _scrollView; }
    virtual void setScrollView(engine::ui::ScrollView* scrollView) { _scrollView = scrollView; }
    // Images are always loaded while the strip is made, so the flag is only kept for callers that ask.
    virtual bool getAsyncLoad() const { return _asyncLoad; }
    virtual void setAsyncLoad(bool asyncLoad) { _asyncLoad = asyncLoad; }
    virtual int getScrollViewDirection() const { return _scrollViewDirection; }
    // Also turns the scroll view.
    virtual void setScrollViewDirection(int direction);

    const engine::Vector<engine::Sprite*>& getBgSprites() const { return _bgSprites; }
    engine::Sprite* getExtraLeft() const { return _extraLeft; }
    engine::Sprite* getExtraRight() const { return _extraRight; }

protected:
    CycleScrollView() = default;

private:
    void buildScrollView();
    void loadImages();
    void addBackground(engine::Sprite* sprite);
    bool isHorizontal() const { return _scrollViewDirection == kHorizontal; }

    // Where the next image goes; along the strip this is also its length so far.
    int _nextX = 0;
    int _nextY = 0;
    engine::Size _visibleSize;
    std::vector<std::string> _imagePaths;
    engine::Vector<engine::Sprite*> _bgSprites;
    engine::LayerColor* _container = nullptr;
    engine::ui::ScrollView* _scrollView = nullptr;
    bool _asyncLoad = false;
    int _scrollViewDirection = kHorizontal;
    engine::Sprite* _extraLeft = nullptr;
    engine::Sprite* _extraRight = nullptr;
};
