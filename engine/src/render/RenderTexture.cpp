/*
 * Lets nodes be drawn into a frame buffer and shows the result through a sprite that uses its
 * texture. A successful init creates both and has to come before any drawing. Between begin and
 * end the director's matrix is replaced by identity and visited nodes are queued for the frame
 * buffer, so the two calls must be paired. Drawing happens only when the renderer runs its queue,
 * which is why reading pixels back runs it first. The sprite is kept out of the child list, so
 * visiting and life-cycle calls are passed to it by hand.
 */
#include "engine/render/RenderTexture.h"

#include "PixelRows.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, GLenum depthStencilFormat) {
    return createAutoreleasedWith(new (std::nothrow) RenderTexture(), [&](RenderTexture* texture) {
        return texture->initWithWidthAndHeight(width, height, format, depthStencilFormat);
    });
}

RenderTexture::~RenderTexture() {
    safeRelease(_sprite);
    safeRelease(_frameBuffer);
}

// The pixel format is accepted but not used. On failure, whatever was already retained is left to
// the destructor.
bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat, GLenum depthStencilFormat) {
    if (!Director::getInstance()->getRenderer()) {
        log("RenderTexture: no GL view yet");
        return false;
    }
    FrameBuffer* frameBuffer = FrameBuffer::create(width, height, depthStencilFormat);
    if (!frameBuffer)
        return false;
    assignRetained(_frameBuffer, frameBuffer);
    Sprite* sprite = Sprite::createWithTexture(frameBuffer->getTexture());
    if (!sprite)
        return false;
    // The target stores its bottom row first.
    sprite->setFlippedY(true);
    // Colours in the target count as already multiplied by alpha, so showing them must not
    // multiply again.
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    assignRetained(_sprite, sprite);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

Texture2D* RenderTexture::getTexture() const {
    return _frameBuffer->getTexture();
}

void RenderTexture::begin() {
    Director* director = Director::getInstance();
    // Nodes visited into the target take it as their world: no parent transform.
    director->pushMatrix();
    director->loadMatrix(AffineTransform::IDENTITY);
    _frameBuffer->begin(director->getRenderer(), _globalZOrder);
    _open = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    Director* director = Director::getInstance();
    director->pushMatrix();
    director->loadMatrix(AffineTransform::IDENTITY);
    _frameBuffer->beginWithClear(director->getRenderer(), r, g, b, a, _globalZOrder);
    _open = true;
}

void RenderTexture::end() {
    // Without this check a stray end would pop a matrix that begin never pushed.
    if (!_open) {
        log("RenderTexture::end without begin");
        return;
    }
    Director* director = Director::getInstance();
    _frameBuffer->end(director->getRenderer());
    director->popMatrix();
    _open = false;
}

// Touches neither the matrix stack nor _open, so it needs no matching end.
void RenderTexture::clear(float r, float g, float b, float a) {
    _frameBuffer->clear(Director::getInstance()->getRenderer(), r, g, b, a, _globalZOrder);
}

Image* RenderTexture::newImage(bool flipImage) {
    // Carries out the drawing recorded so far, so that it is in the target before the read. From
    // inside a running render this call is ignored and the pixels are read as they stand.
    Director::getInstance()->getRenderer()->render();
    Image* upright = _frameBuffer->readPixels();
    if (!upright)
        return nullptr;
    // The read-back is this call's own picture: it is turned in place rather than copied.
    if (!flipImage)
        flipRowsInPlace(upright->getData(), static_cast<size_t>(upright->getWidth()) * 4,
                        upright->getHeight());
    // The caller receives a reference of its own and has to release it, as saveToFile does.
    upright->retain();
    return upright;
}

bool RenderTexture::saveToFile(const std::string& filename, bool isRGBA) {
    // Only a name starting with a slash is taken as a full path; others are placed under the
    // writable path.
    std::string path = filename;
    if (path.empty() || path[0] != '/')
        path = FileUtils::getInstance()->getWritablePath() + filename;
    Image* image = newImage(true);
    if (!image)
        return false;
    // The flag is inverted: the last argument asks for colour only, isRGBA for the opposite.
    bool saved = image->saveToFile(path, !isRGBA);
    image->release();
    return saved;
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!_visible)
        return;
    // The sprite is not a child, so that the node's children stay the caller's own; it is drawn under them.
    _sprite->visit(renderer, parentTransform * getNodeToParentTransform(), parentFlags);
    Node::visit(renderer, parentTransform, parentFlags);
}

// A sprite that someone put in a tree of its own follows that tree instead.
void RenderTexture::onEnter() {
    Node::onEnter();
    // The sprite is null when init failed. It enters after the node and, in onExit, leaves before
    // it.
    if (_sprite && !_sprite->getParent())
        _sprite->onEnter();
}

void RenderTexture::onExit() {
    if (_sprite && !_sprite->getParent())
        _sprite->onExit();
    Node::onExit();
}

void RenderTexture::cleanup() {
    if (_sprite && !_sprite->getParent())
        _sprite->cleanup();
    Node::cleanup();
}

} // namespace engine
