/*
 * A widget that shows one picture stretched over its content size. Loading takes the texture's
 * size through adaptSizeTo, and draw uses whatever content size is current.
 */
#include "engine/ui/ImageView.h"

#include "PictureQuad.h"
#include "TextureLoad.h"

#include "engine/render/Texture2D.h"

namespace engine {
namespace ui {

ImageView::~ImageView() {
    safeRelease(_texture);
}

ImageView* ImageView::create() {
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& path) {
    return createAutoreleased<ImageView>(path);
}

bool ImageView::init() {
    return init("");
}

bool ImageView::init(const std::string& path) {
    if (!Widget::init())
        return false;
    loadTexture(path);
    return true;
}

void ImageView::loadTexture(const std::string& path) {
    // The size is touched only when loadPicture reports success, which also guards the use of
    // _texture here.
    if (loadPicture(_texture, path))
        adaptSizeTo(_texture->getContentSize());
}

void ImageView::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    // The unit rectangle selects the whole texture.
    drawPicture(renderer, transform, _globalZOrder, _texture, Rect(0, 0, 1, 1),
                Rect(Vec2::ZERO, _contentSize), {_displayedColor, _displayedOpacity});
}

} // namespace ui
} // namespace engine
