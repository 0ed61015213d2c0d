/*
 * A widget that shows a picture cut to a percentage of its width. setPercent only stores a bounded
 * value; draw turns it into matching parts of texture and content area, so the picture is cropped
 * and not squeezed.
 */
#include "engine/ui/LoadingBar.h"

#include "PictureQuad.h"
#include "TextureLoad.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

LoadingBar::~LoadingBar() {
    safeRelease(_texture);
}

LoadingBar* LoadingBar::create() {
    return createAutoreleased<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& path, float percent) {
    return createAutoreleased<LoadingBar>(path, percent);
}

bool LoadingBar::init() {
    return init("", 0);
}

bool LoadingBar::init(const std::string& path, float percent) {
    if (!Widget::init())
        return false;
    loadTexture(path);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& path) {
    if (loadPicture(_texture, path))
        adaptSizeTo(_texture->getContentSize());
}

void LoadingBar::setPercent(float percent) {
    // NaN is caught first, because std::clamp would pass it through.
    _percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const float fraction = _percent / 100;
    const float shown = _contentSize.width * fraction;
    Rect uv(0, 0, fraction, 1);
    Rect area(0, 0, shown, _contentSize.height);
    if (_direction == Direction::RIGHT) {
        // Keeps the right-hand part in its place: at 25 percent of a width of 200, the bar is 50
        // wide, starts at x = 150 and shows the texture from u = 0.75.
        uv.origin.x = 1 - fraction;
        area.origin.x = _contentSize.width - shown;
    }
    drawPicture(renderer, transform, _globalZOrder, _texture, uv, area, {_displayedColor, _displayedOpacity});
}

} // namespace ui
} // namespace engine
