/*
 * Handles the shelf's touches, lays out its pages and dots, and animates page turns. The listener
 * made at init feeds the three maskTouch methods, which share the touch with the one ToolManager,
 * drag the pages through handleMoveLogic and scrollPages, and leave the snap to
 * handleReleaseLogic. A snap sets curPageIndex first; update then closes the remaining distance
 * frame by frame. New pages and dots only mark layoutDirty, and doLayout places them at the next
 * drawing, or sooner when a scroll needs the true positions.
 */
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {
// Compared with the summed length of the moves, not the straight distance from the start: three
// moves of 4 points make 12 and pass it, even if the finger circles back.
const float kDecisionDistance = 10.0f;
const float kRepickRise = 30.0f;
const float kSnapDuration = 0.2f;
const float kDotGap = 20.0f;
const int kDotZOrder = 100;
const int kDotTag = 1000;
const int kSelectedDotTag = 1001;
const int kDirectionLeft = 0;
const int kDirectionRight = 1;
} // namespace

ToolPageControl* ToolPageControl::create(float height) {
    return engine::createAutoreleasedWith(new (std::nothrow) ToolPageControl(), [&](ToolPageControl* shelf) {
        return shelf->initWithHeight(height);
    });
}

bool ToolPageControl::initWithHeight(float height) {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // Alpha 0 keeps the strip itself unseen, while its content size still serves as the touch area
    // in maskTouchBegin.
    if (!initWithColor(engine::Color4B(255, 255, 0, 0), width, height))
        return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    rightBoundary = width;

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // A claimed touch goes no further, so the shelf has to hand it to the tool manager itself.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return maskTouchBegin(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        maskTouchMove(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        maskTouchEnd(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        // Cancel shares the release path; maskTouchEnd tells the two apart by the event code.
        maskTouchEnd(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ToolPageControl::onEnter() {
    LayerColor::onEnter();
    // Auto scrolling is driven from update; without this a snap would change curPageIndex but
    // leave the pages where they are.
    scheduleUpdate();
}

void ToolPageControl::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                            uint32_t parentFlags) {
    // Done before the base class draws the children, so a change shows in the right place in the
    // same frame. A hidden shelf keeps its dirty flag until it is shown or a scroll needs the
    // layout.
    if (isVisible() && layoutDirty)
        doLayout();
    LayerColor::visit(renderer, parentTransform, parentFlags);
}

// Keeps pages and pageTools the same length, since both are indexed by the same page number. The
// new page has no position of its own yet; the caller marks the layout dirty.
engine::Layer* ToolPageControl::addPage() {
    engine::Layer* page = engine::Layer::create();
    page->setContentSize(getContentSize());
    // The page edges are computed from the anchor: a page is placed by its lower-left corner.
    page->setAnchorPoint(engine::Vec2::ZERO);
    addChild(page, 0);
    pages.pushBack(page);
    pageTools.emplace_back();
    if (indicatorOn)
        addDot();
    return page;
}

void ToolPageControl::addTool(Tool* tool, int pageIndex) {
    if (!tool) {
        engine::log("ToolPageControl::addTool: tool is null");
        return;
    }
    if (pageIndex < 0)
        pageIndex = 0;
    // An index past the end makes just one page, however large it is: index 7 on a two-page shelf
    // puts the tool on the new page with index 2.
    if (pages.empty() || pageIndex >= static_cast<int>(pages.size())) {
        addPage();
        pageIndex = static_cast<int>(pages.size()) - 1;
    }
    engine::Layer* page = pages.at(static_cast<size_t>(pageIndex));
    page->addChild(tool);
    allTools.pushBack(tool);
    pageTools[static_cast<size_t>(pageIndex)].pushBack(tool);

    // Cells follow the page's sorted child order, while the position in getTool follows the order
    // of adding; the two can differ when tools have different z orders.
    page->sortAllChildren();
    const auto& children = page->getChildren();
    const float cellCount = static_cast<float>(children.size());
    const float width = page->getContentSize().width;
    float cell = 0;
    for (engine::Node* child : children) {
        child->setAnchorPoint(engine::Vec2(0.5f, 0));
        child->setIgnoreAnchorPointForPosition(false);
        // The page is split into equal cells with a tool centred in each: three tools on a width
        // of 900 stand at 150, 450 and 750. One more tool changes the cell width, so the whole
        // page is placed again. marginBottom is read here, so a new margin reaches a page when a
        // tool is next added to it.
        child->setPosition((2 * cell + 1) * width / (2 * cellCount), marginBottom);
        ++cell;
    }
    if (pages.size() > 1)
        canScroll = true;
    layoutDirty = true;
}

void ToolPageControl::addTool(Tool* tool) {
    addTool(tool, static_cast<int>(pages.size()));
}

Tool* ToolPageControl::getTool(int page, int position) const {
    if (page < 1 || page > static_cast<int>(pageTools.size()))
        return nullptr;
    const engine::Vector<Tool*>& list = pageTools[static_cast<size_t>(page - 1)];
    if (position < 1 || position > static_cast<int>(list.size()))
        return nullptr;
    return list.at(static_cast<size_t>(position - 1));
}

// Searches in page order, then in order of adding, so the first of several tools with the same tag
// wins.
Tool* ToolPageControl::getTool(const std::string& tag) const {
    for (const engine::Vector<Tool*>& list : pageTools) {
        for (Tool* tool : list) {
            if (tool->getToolTag() == tag)
                return tool;
        }
    }
    return nullptr;
}

Tool* ToolPageControl::getTool(int page, const std::string& tag) const {
    if (page < 1 || page > static_cast<int>(pageTools.size()))
        return nullptr;
    for (Tool* tool : pageTools[static_cast<size_t>(page - 1)]) {
        if (tool->getToolTag() == tag)
            return tool;
    }
    return nullptr;
}

float ToolPageControl::getPositionXByIndex(int pageIndex) const {
    // The resting place relative to the current page, without any drag or scroll under way: with
    // page index 1 current and a width of 900, index 2 gives 900.
    return static_cast<float>(pageIndex - curPageIndex) * getContentSize().width;
}

void ToolPageControl::setPage(long page) {
    // Not checked here; doLayout brings an index outside the pages back into range.
    curPageIndex = page - 1;
    layoutDirty = true;
}

void ToolPageControl::doLayout() {
    const long count = static_cast<long>(pages.size());
    // With no pages this gives -1, which the next check turns into 0, so the index is never
    // negative after a layout.
    if (curPageIndex > count - 1)
        curPageIndex = count - 1;
    if (curPageIndex < 0)
        curPageIndex = 0;
    const float width = getContentSize().width;
    for (long i = 0; i < count; ++i) {
        engine::Layer* page = pages.at(static_cast<size_t>(i));
        page->setPosition(static_cast<float>(i - curPageIndex) * width, 0);
        page->setContentSize(getContentSize());
    }
    // Plain pointers into pages, renewed at each layout; scrollPages refuses to move while they
    // are null.
    leftBoundaryPage = pages.empty() ? nullptr : pages.front();
    rightBoundaryPage = pages.empty() ? nullptr : pages.back();
    rightBoundary = width;
    layoutDots();
    layoutDirty = false;
}

void ToolPageControl::setIndicate(const std::string& normalImage, const std::string& selectedImage) {
    // Loaded first to test the image and to measure it; on failure the method returns before any
    // existing dots or names are touched.
    engine::Sprite* probe = engine::Sprite::create(normalImage);
    if (!probe) {
        engine::log("not found img:%s", normalImage.c_str());
        return;
    }
    normalDotImage = normalImage;
    selectedDotImage = selectedImage;
    dotWidth = probe->getContentSize().width;
    dotHeight = probe->getContentSize().height;
    if (indicatorOn) {
        for (engine::Sprite* dot : dots)
            dot->removeFromParent();
        dots.clear();
    }
    indicatorOn = true;
    for (size_t i = 0; i < pages.size(); ++i)
        addDot();
    layoutDirty = true;
}

void ToolPageControl::addDot() {
    engine::Sprite* dot = engine::Sprite::create(normalDotImage);
    if (!dot) {
        engine::log("not found img:%s", normalDotImage.c_str());
        return;
    }
    engine::Sprite* selected = engine::Sprite::create(selectedDotImage);
    if (!selected) {
        engine::log("not found img:%s", selectedDotImage.c_str());
        // An empty sprite stands in, so the dot still has its tagged child and the row stays
        // complete.
        selected = engine::Sprite::create();
    }
    selected->setPosition(dot->getContentSize().width / 2, dot->getContentSize().height / 2);
    dot->addChild(selected, 0, kSelectedDotTag);
    addChild(dot, kDotZOrder, kDotTag);
    dots.pushBack(dot);
}

void ToolPageControl::layoutDots() {
    const float count = static_cast<float>(dots.size());
    if (dots.empty())
        return;
    // The row is centred, and x is the middle of a dot: three dots of width 10 make a row of 70,
    // so on a width of 900 they stand at 420, 450 and 480.
    const float rowWidth = count * dotWidth + (count - 1) * kDotGap;
    float x = (getContentSize().width - rowWidth) / 2 + dotWidth / 2;
    long index = 0;
    for (engine::Sprite* dot : dots) {
        dot->setPosition(x, dotHeight / 2);
        if (engine::Node* selected = dot->getChildByTag(kSelectedDotTag))
            selected->setVisible(index == curPageIndex);
        x += dotWidth + kDotGap;
        ++index;
    }
}

float ToolPageControl::leftEdge(const engine::Node* page) {
    return page->getPositionX() - page->getAnchorPoint().x * page->getContentSize().width;
}

void ToolPageControl::movePages(float delta) {
    for (engine::Layer* page : pages)
        page->setPositionX(page->getPositionX() + delta);
}

bool ToolPageControl::scrollPages(float delta) {
    if (pages.empty() || !leftBoundaryPage || !rightBoundaryPage)
        return false;
    // The last drag direction, not the sign of delta, picks which end is checked.
    if (touchMoveDirection == kDirectionLeft) {
        const float rightEdge = leftEdge(rightBoundaryPage) + rightBoundaryPage->getContentSize().width;
        // The move is cut short to land on the edge: with the boundary at 900, a right edge at 905
        // and a delta of -10, the pages move by -5.
        if (rightEdge + delta <= rightBoundary) {
            movePages(rightBoundary - rightEdge);
            return false;
        }
    } else {
        const float left = leftEdge(leftBoundaryPage);
        if (left + delta >= leftBoundary) {
            movePages(leftBoundary - left);
            return false;
        }
    }
    movePages(delta);
    return true;
}

void ToolPageControl::handleMoveLogic(engine::Touch* touch) {
    // A purely vertical move gives 0 and keeps the earlier direction.
    const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    if (dx < 0)
        touchMoveDirection = kDirectionLeft;
    else if (dx > 0)
        touchMoveDirection = kDirectionRight;
    scrollPages(dx);
}

void ToolPageControl::handleReleaseLogic(engine::Touch*, bool allowTurn) {
    if (pages.empty())
        return;
    // A fresh layout puts the current page at 0, so a drag made before it no longer counts as a
    // turn. It also brings curPageIndex into range for the lookup below.
    if (layoutDirty)
        doLayout();
    const float width = getContentSize().width;
    const long count = static_cast<long>(pages.size());
    const long current = curPageIndex + 1;
    const float x = pages.at(static_cast<size_t>(curPageIndex))->getPositionX();
    // A tenth of the width is enough to turn: 90 points on a width of 900. At the first or last
    // page the current page snaps back instead.
    if (allowTurn && x <= -width / 10) {
        if (current < count)
            scrollToPage(current + 1, true);
        else
            scrollToPage(current, false);
    } else if (allowTurn && x >= width / 10) {
        if (current > 1)
            scrollToPage(current - 1, true);
        else
            scrollToPage(current, false);
    } else {
        scrollToPage(current, false);
    }
}

// Expects curPageIndex to be the target already and duration to be above 0. A turn released at -90
// on a width of 900 finds the next page at 810, so the distance is -810 and, over 0.2 s, the speed
// 4050 points a second.
void ToolPageControl::startAutoScroll(float duration) {
    const float distance = -pages.at(static_cast<size_t>(curPageIndex))->getPositionX();
    autoScrollDistance = distance;
    autoScrollSpeed = std::fabs(distance) / duration;
    // A page already in place has nothing to scroll; the scroll ends at once.
    if (distance == 0)
        finishAutoScroll();
    else
        autoScrolling = true;
}

void ToolPageControl::finishAutoScroll() {
    autoScrollDistance = 0;
    autoScrolling = false;
    // The selected dot moves on here, at the end of the scroll, not when the page index changes.
    layoutDots();
}

void ToolPageControl::scrollToPage(long page, bool notify) {
    if (page < 1 || page > static_cast<long>(pages.size()))
        return;
    // A pending layout first, so that the scroll starts from where the pages really are.
    if (layoutDirty)
        doLayout();
    curPageIndex = page - 1;
    startAutoScroll(kSnapDuration);
    if (notify && pageChangeCallback) {
        // The copy stays valid even if the callback sets another page-change callback while it
        // runs.
        PageCallback callback = pageChangeCallback;
        callback(page);
    }
}

void ToolPageControl::scrollToPage(long page, float duration, const PageCallback& done) {
    if (page < 1 || page > static_cast<long>(pages.size()) || duration < 0)
        return;
    if (duration == 0) {
        setPage(page);
        if (done)
            done(page);
        return;
    }
    if (layoutDirty)
        doLayout();
    curPageIndex = page - 1;
    startAutoScroll(duration);
    // Timed by an action of its own rather than by finishAutoScroll, so done still comes after the
    // full duration when the page was already in place.
    if (done)
        runAction(engine::Sequence::create(engine::DelayTime::create(duration),
                                           engine::CallFunc::create([done, page]() { done(page); })));
}

void ToolPageControl::update(float dt) {
    if (!autoScrolling)
        return;
    // Distance is what remains, signed, and step is the part for this frame. When a step would
    // reach or pass the target, the exact rest is used instead, so a long frame does not
    // overshoot.
    const float step = autoScrollSpeed * dt;
    const float distance = autoScrollDistance;
    if (distance < 0) {
        if (distance + step < 0) {
            autoScrollDistance += step;
            scrollPages(-step);
        } else {
            // The rest of the way, still to the left.
            scrollPages(distance);
            finishAutoScroll();
        }
    } else if (distance > 0) {
        if (distance - step > 0) {
            autoScrollDistance -= step;
            scrollPages(step);
        } else {
            scrollPages(distance);
            finishAutoScroll();
        }
    } else {
        finishAutoScroll();
    }
}

bool ToolPageControl::canDragTool(const engine::Vec2& delta) const {
    // With one page there is nothing to turn, and a zero x must not reach the division below.
    if (!canScroll || delta.x == 0)
        return true;
    // A delta of (3, 5) gives about 59 degrees and drags the tool; (5, 3) gives about 31 and turns
    // the pages. Exactly 45 goes to the pages.
    const float degrees = std::fabs(std::atan(delta.y / delta.x) * 57.29578f);
    return degrees > 45.0f;
}

bool ToolPageControl::maskTouchBegin(engine::Touch* touch, engine::Event* event) {
    if (touchLock || !touch)
        return false;
    if (!isVisibleWithAncestors())
        return false;
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    const engine::Size& size = getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local))
        return false;
    toolChosen = false;
    dySum = 0;
    moveSum = 0;
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolInScroll(true);
    toolTouched = manager->toolTouchBegin(touch, event);
    // Claimed even when no tool was hit, so that a swipe on the empty part of the shelf can turn
    // the pages.
    return true;
}

void ToolPageControl::maskTouchMove(engine::Touch* touch, engine::Event* event) {
    ToolManager* manager = ToolManager::getInstance();
    // Without a tool there is nothing to decide, so the pages follow from the first move.
    if (!toolTouched) {
        manager->setToolInScroll(false);
        if (canScroll)
            handleMoveLogic(touch);
        return;
    }
    const engine::Vec2 delta = touch->getDelta();
    // Past this point moveSum no longer grows, so the choice below is made once per touch; only
    // the upward pull here can still change it.
    if (moveSum > kDecisionDistance) {
        manager->toolTouchMove(touch, event);
        if (canScroll && !toolChosen) {
            handleMoveLogic(touch);
            // Counted only while the pages have the touch, and downward moves take away from it.
            dySum += delta.y;
            if (dySum >= kRepickRise) {
                toolChosen = true;
                manager->setToolInScroll(false);
                // Undoes the toolExitUse of the earlier decision, so the manager may use the tool
                // again; the page then snaps back without turning.
                manager->toolEnterUse();
                handleReleaseLogic(touch, false);
            }
        }
        return;
    }
    moveSum += delta.length();
    if (moveSum <= kDecisionDistance) {
        manager->toolTouchMove(touch, event);
        return;
    }
    // The slope is taken from the move that crosses the limit, not from the whole path so far.
    if (manager->isExecuteMove() || canDragTool(delta)) {
        toolChosen = true;
        manager->setToolInScroll(false);
        manager->toolTouchMove(touch, event);
    } else {
        toolChosen = false;
        manager->toolExitUse();
    }
    manager->stopExecuteMoveEffect(false);
}

void ToolPageControl::maskTouchEnd(engine::Touch* touch, engine::Event* event) {
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolInScroll(false);
    if (!toolTouched) {
        handleReleaseLogic(touch, true);
        return;
    }
    // A cancelled touch is no tap: the manager must not run the click phase for it.
    auto* touchEvent = dynamic_cast<engine::EventTouch*>(event);
    if (touchEvent && touchEvent->getEventCode() == engine::EventTouch::EventCode::CANCELLED)
        manager->toolTouchCancel(touch, event);
    else
        manager->toolTouchEnd(touch, event);
    toolTouched = false;
    // Also reached after a tap, when the page is normally still in place and the scroll ends at
    // once.
    if (!toolChosen)
        handleReleaseLogic(touch, true);
}
