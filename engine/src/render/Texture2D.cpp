/*
 * Owns one GL texture: the init methods all go through upload, which makes the name if needed,
 * stores RGBA pixels and sets the filters. Anything that changes the texture first has waiting
 * batches drawn, so they still show the old contents. The name is tied to the context generation
 * it was made in and is neither reused nor deleted in another.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

namespace {
// A power of two has a single bit set: 8 & 7 is 0, but 6 & 5 is 4. Zero would pass that test, so
// it is ruled out first.
bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}
} // namespace

Texture2D::~Texture2D() {
    // A name from an ended context may be another texture's in the current one.
    if (_name && _contextGeneration == GLView::getContextGeneration()) {
        // Waiting batches may still use this name, so they are drawn before it is deleted.
        Renderer::landDeferredDraws();
        glDeleteTextures(1, &_name);
    }
}

void Texture2D::bindForChange() {
    // Draws still pending with the old pixels or filters land before they change.
    Renderer::landDeferredDraws();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _name);
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || !image->getData()) {
        log("Texture2D: no image data");
        return false;
    }
    const int w = image->getWidth(), h = image->getHeight();
    if (image->hasAlpha()) {
        // upload clears _fullyTransparent, so the scan has to come after it.
        if (!upload(image->getData(), w, h, image->isPremultipliedAlpha()))
            return false;
        const unsigned char* pixel = image->getData();
        const unsigned char* end = pixel + static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        // Stops at the first pixel with any alpha; only an image without one reaches the end.
        while (pixel < end && pixel[3] == 0)
            pixel += 4;
        _fullyTransparent = pixel == end;
        return true;
    }
    // GL keeps every texture as RGBA8888, so partial updates always take the same layout.
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<unsigned char> rgba(pixels * 4);
    const unsigned char* rgb = image->getData();
    // Three bytes become four: pixel 2 is read from bytes 6 to 8 and written to 8 to 11, with full
    // alpha.
    for (size_t i = 0; i < pixels; ++i) {
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    // With alpha at 255, premultiplied and plain colours are the same, so true is right here.
    return upload(rgba.data(), w, h, true);
}

bool Texture2D::initWithData(const void* rgba, int pixelsWide, int pixelsHigh) {
    if (!rgba) {
        log("Texture2D: no pixel data");
        return false;
    }
    // The caller's pixels are taken as premultiplied; no conversion is made.
    return upload(rgba, pixelsWide, pixelsHigh, true);
}

bool Texture2D::initWithEmpty(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: size %d x %d is empty", pixelsWide, pixelsHigh);
        return false;
    }
    // GL leaves new storage undefined; zeros make it transparent.
    std::vector<unsigned char> zeros(static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh) * 4,
                                     0);
    return upload(zeros.data(), pixelsWide, pixelsHigh, true);
}

bool Texture2D::upload(const void* rgba, int width, int height, bool premultiplied) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        log("Texture2D: size %d x %d is outside 1..%d", width, height, maxSize);
        return false;
    }
    // A second init in the same context keeps the name, so whoever holds it sees the new pixels.
    if (!_name || _contextGeneration != GLView::getContextGeneration()) {
        glGenTextures(1, &_name);
        _contextGeneration = GLView::getContextGeneration();
    }
    bindForChange();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    _width = width;
    _height = height;
    _premultiplied = premultiplied;
    // The new image replaces only the base level, so older mipmaps no longer fit. This has to be
    // cleared before applyFilters picks a filter.
    _hasMipmaps = false;
    _fullyTransparent = false;
    // OpenGL ES 2.0 can sample sizes that aren't powers of two only with clamped edges and no
    // mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilters();
    return true;
}

bool Texture2D::updateWithData(const void* rgba, int x, int y, int width, int height) {
    if (!_name || !rgba || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > _width ||
        y + height > _height) {
        log("Texture2D: block %d,%d %d x %d does not fit %d x %d", x, y, width, height, _width, _height);
        return false;
    }
    bindForChange();
    // The block may bring visible pixels, and the texture isn't scanned again.
    _fullyTransparent = false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The smaller levels would otherwise still show the old pixels.
    if (_hasMipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    _antiAlias = true;
    applyFilters();
}

void Texture2D::setAliasTexParameters() {
    _antiAlias = false;
    applyFilters();
}

void Texture2D::generateMipmap() {
    if (!_name) {
        log("Texture2D: no texture to make mipmaps of");
        return;
    }
    if (!isPowerOfTwo(_width) || !isPowerOfTwo(_height)) {
        log("Texture2D: mipmaps need power-of-two sizes, not %d x %d; skipped", _width, _height);
        return;
    }
    bindForChange();
    glGenerateMipmap(GL_TEXTURE_2D);
    // Set before applyFilters, which chooses a mipmap filter by it.
    _hasMipmaps = true;
    applyFilters();
}

void Texture2D::applyFilters() {
    // Without a texture only the caller's choice is kept; upload applies it later.
    if (!_name)
        return;
    GLint minFilter = _antiAlias ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter on a texture without mipmaps would leave it incomplete, and it would sample
    // as black.
    if (_hasMipmaps)
        minFilter = _antiAlias ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    bindForChange();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, _antiAlias ? GL_LINEAR : GL_NEAREST);
}

} // namespace engine
