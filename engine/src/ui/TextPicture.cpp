/*
 * Rasterizes text in pixels at the view's scale, reports its size in points, and uploads a texture
 * only when one is asked for. The texture is reused until the text is set again or the GL context
 * changes.
 */
#include "TextPicture.h"

#include "engine/render/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <vector>

namespace engine {
namespace ui {

namespace {
// Falls back to 1 without a usable scale, since set divides by the result.
float viewScale() {
    GLView* view = Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0 ? view->getScaleX() : 1.0f;
}
} // namespace

TextPicture::~TextPicture() {
    safeRelease(_texture);
}

void TextPicture::set(const std::string& text, float fontSize, float wrapWidth) {
    const float scale = viewScale();
    const int pixelSize = static_cast<int>(std::lround(fontSize * scale));
    const int wrapPixels = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth * scale)) : 0;
    _raster = FontRasterizer::getInstance()->render(text, pixelSize, wrapPixels);
    _size = Size(static_cast<float>(_raster.width) / scale, static_cast<float>(_raster.height) / scale);
    safeRelease(_texture);
}

Texture2D* TextPicture::getTexture() {
    if (_raster.coverage.empty() || !GLView::getCurrent())
        return nullptr;
    // Textures of an older context are gone.
    if (_texture && _textureGeneration == GLView::getContextGeneration())
        return _texture;
    safeRelease(_texture);
    std::vector<uint8_t> rgba(_raster.coverage.size() * 4);
    // Coverage goes into all four channels: 128 becomes (128, 128, 128, 128), half-transparent
    // white with alpha already multiplied in.
    for (size_t i = 0; i < _raster.coverage.size(); ++i)
        for (size_t c = 0; c < 4; ++c)
            rgba[i * 4 + c] = _raster.coverage[i];
    auto* texture = new Texture2D();
    if (!texture->initWithData(rgba.data(), _raster.width, _raster.height)) {
        texture->release();
        return nullptr;
    }
    _texture = texture;
    _textureGeneration = GLView::getContextGeneration();
    return _texture;
}

} // namespace ui
} // namespace engine
