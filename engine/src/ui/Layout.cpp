/*
 * A container widget with an optional solid colour and picture behind its children, and optional
 * clipping of what it draws. Clipping wraps the whole Widget::visit call between a scissor push
 * and its matching pop.
 */
#include "engine/ui/Layout.h"

#include "PictureQuad.h"
#include "TextureLoad.h"

#include "engine/render/Scissor.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
    return createAutoreleased<Layout>();
}

bool Layout::init() {
    if (!Widget::init())
        return false;
    // Set after Widget::init, so this anchor is the one a new layout starts with.
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

Layout::~Layout() {
    safeRelease(_backgroundImage);
}

void Layout::setBackgroundImage(const std::string& path) {
    loadPicture(_backgroundImage, path);
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // An invisible layout needs no scissor, so it takes the plain path.
    if (!_clippingEnabled || !_visible) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Widget::visit gets the parent's transform, so the layout's own is worked out here just to
    // place the clip rectangle.
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    pushScissor(renderer, transform.apply(Rect(Vec2::ZERO, _contentSize)), _globalZOrder);
    Widget::visit(renderer, parentTransform, parentFlags);
    popScissor(renderer);
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const Rect area(Vec2::ZERO, _contentSize);
    if (_backgroundColor.a > 0) {
        // The colour's alpha is scaled by the displayed opacity: 128 and 128 give 128 * 128 / 255
        // = 64.
        const auto opacity = static_cast<uint8_t>(_backgroundColor.a * _displayedOpacity / 255);
        const Color3B color =
            multiply(Color3B(_backgroundColor.r, _backgroundColor.g, _backgroundColor.b), _displayedColor);
        drawSolid(renderer, transform, _globalZOrder, area, {color, opacity});
    }
    drawPicture(renderer, transform, _globalZOrder, _backgroundImage, Rect(0, 0, 1, 1), area,
                {_displayedColor, _displayedOpacity});
}

} // namespace ui
} // namespace engine
