/*
 * Makes an off-screen render target out of a texture and, on request, depth and stencil storage,
 * and reads it back as an image. init builds the GL objects at once, whereas begin, clear and end
 * only hand work to the renderer. _openPasses counts begins still without an end and decides
 * whether clear joins an open pass or makes its own. GL's framebuffer binding is shared state, so
 * init and readPixels put back the one they found.
 */
#include "engine/render/FrameBuffer.h"

#include "PixelRows.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <cstring>
#include <limits>
#include <vector>

namespace engine {

namespace {
// Matches whole names in the space-separated list, since a plain strstr would also accept a longer
// name that contains this one. After a rejected hit the search resumes one character further on.
bool hasExtension(const char* name) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions)
        return false;
    const size_t length = std::strlen(name);
    for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + 1, name)) {
        if ((p == extensions || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    }
    return false;
}

// No finite Z lies below this, so the clear that beginWithClear queues asks for the first place in
// its pass.
constexpr float kFirst = std::numeric_limits<float>::lowest();
} // namespace

FrameBuffer* FrameBuffer::create(int width, int height, GLenum depthStencilFormat) {
    return createAutoreleased<FrameBuffer>(width, height, depthStencilFormat);
}

FrameBuffer::~FrameBuffer() {
    // Names from an ended context may be other objects' in the current one.
    if (_contextGeneration != GLView::getContextGeneration())
        _fbo = _depthRenderbuffer = _stencilRenderbuffer = 0;
    if (_fbo)
        glDeleteFramebuffers(1, &_fbo);
    if (_depthRenderbuffer)
        glDeleteRenderbuffers(1, &_depthRenderbuffer);
    if (_stencilRenderbuffer)
        glDeleteRenderbuffers(1, &_stencilRenderbuffer);
    safeRelease(_texture);
}

bool FrameBuffer::init(int width, int height, GLenum depthStencilFormat) {
    if (_fbo) {
        log("FrameBuffer: already made");
        return false;
    }
    _texture = new Texture2D();
    if (!_texture->initWithEmpty(width, height)) {
        log("FrameBuffer: no %d x %d colour texture", width, height);
        safeRelease(_texture);
        return false;
    }
    _width = width;
    _height = height;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    _contextGeneration = GLView::getContextGeneration();
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    if (depthStencilFormat != 0) {
        if (depthStencilFormat != GL_DEPTH24_STENCIL8_OES)
            log("FrameBuffer: depth-stencil format 0x%04X unknown; using depth 24 / stencil 8",
                depthStencilFormat);
        glGenRenderbuffers(1, &_depthRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthRenderbuffer);
        // With the extension, one renderbuffer serves both attachment points; without it, 16-bit
        // depth and 8-bit stencil get a renderbuffer each, in the same width and height as the
        // texture.
        if (hasExtension("GL_OES_packed_depth_stencil")) {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      _depthRenderbuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      _depthRenderbuffer);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      _depthRenderbuffer);
            glGenRenderbuffers(1, &_stencilRenderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, _stencilRenderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      _stencilRenderbuffer);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    // The status concerns the bound framebuffer, so it is asked before the old binding returns.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // Transparent from the start, depth and stencil cleared, whatever scissor is in force.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // glClear obeys both the scissor box and the colour mask, so either could leave part of
        // the new texture with undefined content.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | (hasDepthStencil() ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("FrameBuffer: %d x %d framebuffer incomplete (status 0x%04X)", width, height, status);
        return false;
    }
    return true;
}

void FrameBuffer::begin(Renderer* renderer, float globalZ) {
    if (!renderer || !_fbo) {
        log("FrameBuffer: begin without a renderer or a framebuffer");
        return;
    }
    // Counted only once the pass is sure to be queued, so a refused begin leaves nothing for end
    // to close.
    ++_openPasses;
    renderer->beginFramebufferPass(globalZ, _fbo, _width, _height, this);
}

void FrameBuffer::beginWithClear(Renderer* renderer, float r, float g, float b, float a, float globalZ) {
    begin(renderer, globalZ);
    // A refused begin returns no result, so its test is repeated here; otherwise the clear would
    // be queued with no pass of this target around it.
    if (renderer && _fbo)
        queueClear(renderer, r, g, b, a, kFirst);
}

void FrameBuffer::clear(Renderer* renderer, float r, float g, float b, float a, float globalZ) {
    // Inside an open pass the clear is queued at the caller's Z among the other commands; outside
    // one, globalZ places a new pass that holds just the clear.
    if (_openPasses > 0) {
        queueClear(renderer, r, g, b, a, globalZ);
        return;
    }
    beginWithClear(renderer, r, g, b, a, globalZ);
    end(renderer);
}

void FrameBuffer::queueClear(Renderer* renderer, float r, float g, float b, float a, float z) {
    // The queued command keeps the frame buffer alive.
    const RefPtr<FrameBuffer> self(this);
    renderer->addStateCommand(z, [self, renderer, r, g, b, a]() {
        renderer->clear(r, g, b, a,
                        GL_COLOR_BUFFER_BIT |
                            (self->hasDepthStencil() ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    });
}

void FrameBuffer::end(Renderer* renderer) {
    if (!renderer || _openPasses == 0) {
        log("FrameBuffer: end without begin ignored");
        return;
    }
    --_openPasses;
    renderer->endFramebufferPass();
}

Image* FrameBuffer::readPixels() const {
    if (!_fbo)
        return nullptr;
    // Draws the renderer may still hold for this target land first.
    Renderer::landDeferredDraws();
    // RGBA takes 4 bytes a pixel, so a 2 x 3 target has 8-byte rows and 24 bytes in all. Widening
    // before the multiplication keeps the product from overflowing int.
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(_height));
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // glReadPixels delivers the bottom row first; the flip puts the top row first.
    flipRowsInPlace(pixels.data(), rowBytes, _height);
    Image* image = new Image();
    if (!image->initWithRawData(std::move(pixels), _width, _height, true)) {
        // The new image still holds the reference it was made with, so it is given up here. On
        // success autorelease takes that reference over, and the caller must not release it.
        image->release();
        return nullptr;
    }
    image->autorelease();
    return image;
}

} // namespace engine
