/*
 * Builds a scrolling strip by placing background sprites one after another inside a container node
 * that the scroll view moves. initWithImages() sets the direction and size, builds the container
 * and scroll view, then loads the pictures; later steps rely on what earlier ones stored. The two
 * cursors _nextX and _nextY are the shared layout state: addBackground() reads them to place a
 * sprite, moves the one that runs along the strip and resizes the scroll view to match. Extra
 * pictures and the caller's nodes go into the same container, so they scroll with the backgrounds.
 */
#include "myComponent/CycleScrollView.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "manage/QKVisibleRect.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::ui::ScrollView;

CycleScrollView* CycleScrollView::create(const std::vector<std::string>& imagePaths, int direction) {
    return engine::createAutoreleasedWith(new (std::nothrow) CycleScrollView(), [&](CycleScrollView* strip) {
        return strip->initWithImages(imagePaths, direction);
    });
}

bool CycleScrollView::initWithImages(const std::vector<std::string>& imagePaths, int direction) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(251, 187, 184, 255)))
        return false;
    // Checked before it is stored, because isHorizontal() treats any value other than kHorizontal
    // as vertical.
    if (direction != kHorizontal && direction != kVertical) {
        engine::log("CycleScrollView: unknown direction %d", direction);
        return false;
    }
    _scrollViewDirection = direction;
    _imagePaths = imagePaths;
    _visibleSize = engine::Director::getInstance()->getVisibleSize();
    setAnchorPoint(Vec2::ZERO);
    setContentSize(_visibleSize);
    setPosition(Vec2::ZERO);
    buildScrollView();
    // Still null when either the container or the scroll view could not be made. loadImages() uses
    // both without checking, so the build has to stop here.
    if (!_scrollView)
        return false;
    loadImages();
    return true;
}

void CycleScrollView::buildScrollView() {
    const Size size = getContentSize();
    // Alpha 0 keeps the container's own colour invisible, so the strip's background colour shows
    // wherever no image lies.
    _container = engine::LayerColor::create(engine::Color4B(155, 170, 170, 0));
    if (!_container)
        return;
    _container->setContentSize(size);
    _container->setAnchorPoint(Vec2::ZERO);
    _container->setPosition(Vec2::ZERO);

    _scrollView = ScrollView::create(size, _container);
    if (!_scrollView)
        return;
    _scrollView->setDelegate(this);
    _scrollView->setBounceable(true);
    _scrollView->setDirection(isHorizontal() ? ScrollView::Direction::HORIZONTAL
                                             : ScrollView::Direction::VERTICAL);
    _scrollView->setAnchorPoint(Vec2::ZERO);
    _scrollView->setContentSize(size);
    _scrollView->setPosition(Vec2::ZERO);
    addChild(_scrollView);

    // Images run along the strip through its middle.
    if (isHorizontal())
        _nextY = static_cast<int>(size.height / 2);
    else
        _nextX = static_cast<int>(size.width / 2);
}

void CycleScrollView::loadImages() {
    _bgSprites.clear();
    // The cursor moves only in addBackground(), so a path that fails to load leaves no gap: the
    // next sprite takes the place it would have had.
    for (const std::string& path : _imagePaths) {
        Sprite* sprite = Sprite::create(path);
        if (!sprite) {
            engine::log("CycleScrollView: image \"%s\" skipped", path.c_str());
            continue;
        }
        addBackground(sprite);
    }
}

void CycleScrollView::addBackground(Sprite* sprite) {
    // The anchor sits on the sprite's leading edge and is centred across the strip. The cursor can
    // therefore be used directly as the position, whatever the image's size.
    sprite->setAnchorPoint(isHorizontal() ? Vec2(0, 0.5f) : Vec2(0.5f, 0));
    sprite->setPosition(Vec2(static_cast<float>(_nextX), static_cast<float>(_nextY)));
    _container->addChild(sprite);
    _bgSprites.pushBack(sprite);
    // The scroll view's content size is its container's.
    const Size size = _container->getContentSize();
    if (isHorizontal()) {
        // The cast drops any fraction, which keeps every start on a whole point. Widths of 100.5
        // and 200 move the cursor from 0 to 100 and then to 300, so the second image starts at 100
        // and overlaps the first by half a point.
        _nextX = static_cast<int>(static_cast<float>(_nextX) + sprite->getContentSize().width);
        _scrollView->setContentSize(Size(static_cast<float>(_nextX), size.height));
    } else {
        _nextY = static_cast<int>(static_cast<float>(_nextY) + sprite->getContentSize().height);
        _scrollView->setContentSize(Size(size.width, static_cast<float>(_nextY)));
    }
}

void CycleScrollView::addChildToContainer(engine::Node* node) {
    // The return keeps a null node from being dereferenced below when the assertion does not stop
    // the program.
    if (!node) {
        ENGINE_ASSERT(node, "Child node can not be none!");
        return;
    }
    const Vec2 offset = QKVisibleRect::getDesignOffset();
    if (isHorizontal())
        node->setPositionY(node->getPositionY() + offset.y);
    else
        node->setPositionX(node->getPositionX() + offset.x);
    _container->addChild(node);
}

void CycleScrollView::addExtraLeft(const std::string& imagePath) {
    engine::SpriteFrame* frame = engine::SpriteFrame::create(imagePath);
    if (!frame) {
        engine::log("CycleScrollView: extra image \"%s\" ignored", imagePath.c_str());
        return;
    }
    // The sprite is made once and kept. A later call only swaps its frame, so extra pictures never
    // pile up at this end.
    if (!_extraLeft) {
        _extraLeft = Sprite::create();
        _container->addChild(_extraLeft);
    }
    _extraLeft->setSpriteFrame(frame);
    // Anchored by its right edge at x 0, a picture 300 wide covers -300 to 0, outside the
    // scrollable range. On a horizontal strip _nextY stays at half the height, which centres it.
    _extraLeft->setAnchorPoint(Vec2(1, 0.5f));
    _extraLeft->setPosition(Vec2(0, static_cast<float>(_nextY)));
}

void CycleScrollView::addExtraRight(const std::string& imagePath) {
    engine::SpriteFrame* frame = engine::SpriteFrame::create(imagePath);
    if (!frame) {
        engine::log("CycleScrollView: extra image \"%s\" ignored", imagePath.c_str());
        return;
    }
    if (!_extraRight) {
        _extraRight = Sprite::create();
        _container->addChild(_extraRight);
    }
    _extraRight->setSpriteFrame(frame);
    _extraRight->setAnchorPoint(Vec2(0, 0.5f));
    // The container's width is read once, here. Backgrounds added afterwards do not move this
    // sprite; calling the method again places it at the new end.
    _extraRight->setPosition(Vec2(_container->getContentSize().width, static_cast<float>(_nextY)));
}

void CycleScrollView::setScrollViewDirection(int direction) {
    // Stored first, because isHorizontal() below reads this field to choose the scroll view's
    // direction.
    _scrollViewDirection = direction;
    if (_scrollView)
        _scrollView->setDirection(isHorizontal() ? ScrollView::Direction::HORIZONTAL
                                                 : ScrollView::Direction::VERTICAL);
}
