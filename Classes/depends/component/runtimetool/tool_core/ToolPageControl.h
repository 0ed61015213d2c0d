// The tool shelf: an invisible strip as wide as the visible area holding pages of tools side by side, one
// shown at a time. A swipe turns the pages (with a snap to the nearest); a drag takes a tool off the shelf.
//
// The shelf owns the touches that begin on it and shares them with the tool manager: every touch goes to the
// manager too, and once the finger has moved more than 10 points the shelf decides between the tool (already
// in use, or a steep move, or a one-page shelf) and the pages (a mostly sideways move). A later move 30
// points upwards hands the touch back to the tool. A locked shelf claims nothing, so the manager gets every
// touch.
//
// Pages are laid out in the drawing pass, when marked dirty.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class Sprite;
class Touch;
} // namespace engine

class Tool;

class ToolPageControl : public engine::LayerColor {
public:
    typedef std::function<void(long)> PageCallback;

    // A shelf of the visible width and the given height, anchored at its centre.
    static ToolPageControl* create(float height);
    ~ToolPageControl() override = default;

    void setMarginBottom(float margin) { marginBottom = margin; }
    // Told the new 1-based page when a page turn starts.
    void setPageChaneCallback(const PageCallback& callback) { pageChangeCallback = callback; }
    void setTouchLock(bool lock) { touchLock = lock; }
    bool isTouchLock() const { return touchLock; }

    // Onto the 0-based page; a negative index means page 0, one past the last page makes a new page.
    void addTool(Tool* tool, int pageIndex);
    // Onto a new page of its own.
    void addTool(Tool* tool);
    // Page and position are 1-based; null when out of range.
    Tool* getTool(int page, int position) const;
    Tool* getTool(const std::string& tag) const;
    Tool* getTool(int page, const std::string& tag) const;

    size_t getPageCount() const { return pages.size(); }
    const engine::Vector<engine::Layer*>& getPages() const { return pages; }
    const engine::Vector<engine::Sprite*>& getDots() const { return dots; }
    // 1-based.
    long getCurPageIndex() const { return curPageIndex + 1; }
    float getPositionXByIndex(int pageIndex) const;
    bool isAutoScrolling() const { return autoScrolling; }

    // Takes effect at the next drawing, without animation or callback.
    void setPage(long page);
    // Snaps the page into place in 0.2 s; with `notify` the page-change callback is told at once.
    void scrollToPage(long page, bool notify);
    // Scrolls the page into place in `duration` seconds and then calls `done` with it (not the page-change
    // callback); a duration of 0 sets the page at once.
    void scrollToPage(long page, float duration, const PageCallback& done);
    // Dots under the pages: the selected image marks the current one. A normal image that cannot be loaded
    // leaves the shelf without dots.
    void setIndicate(const std::string& normalImage, const std::string& selectedImage);

    bool maskTouchBegin(engine::Touch* touch, engine::Event* event);
    void maskTouchMove(engine::Touch* touch, engine::Event* event);
    // Release and cancel.
    void maskTouchEnd(engine::Touch* touch, engine::Event* event);
    // Whether a move past the decision distance drags the tool rather than the pages.
    bool canDragTool(const engine::Vec2& delta) const;

    // Moves every page by the delta, held so that the first page never leaves the left edge and the last
    // never leaves the right edge; false when it was held.
    virtual bool scrollPages(float delta);
    virtual void handleMoveLogic(engine::Touch* touch);
    virtual void handleReleaseLogic(engine::Touch* touch, bool allowTurn);
    virtual void doLayout();

    void onEnter() override;
    using engine::Node::visit;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;
    void update(float dt) override;

protected:
    ToolPageControl() = default;
    bool initWithHeight(float height);

private:
    engine::Layer* addPage();
    void addDot();
    void layoutDots();
    void startAutoScroll(float duration);
    void finishAutoScroll();
    void movePages(float delta);
    static float leftEdge(const engine::Node* page);

    engine::Vector<engine::Sprite*> dots;
    std::string normalDotImage, selectedDotImage;
    float dotWidth = 0, dotHeight = 0;
    bool indicatorOn = false;
    bool canScroll = false;
    float marginBottom = 0;
    float moveSum = 0;
    bool touchLock = false;
    bool toolTouched = false;
    bool toolChosen = false;
    engine::Vector<engine::Layer*> pages;
    engine::Vector<Tool*> allTools;
    std::vector<engine::Vector<Tool*>> pageTools;
    float dySum = 0;
    PageCallback pageChangeCallback;
    bool autoScrolling = false;
    float autoScrollDistance = 0;
    float autoScrollSpeed = 0;
    long curPageIndex = 0;
    int touchMoveDirection = 0;
    engine::Layer* leftBoundaryPage = nullptr;
    engine::Layer* rightBoundaryPage = nullptr;
    float leftBoundary = 0;
    float rightBoundary = 0;
    bool layoutDirty = false;
};
