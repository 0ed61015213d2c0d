// An offscreen target: a framebuffer object with a w x h RGBA8888 colour texture and an optional
// depth-stencil buffer, entirely transparent when made. Passes into it are queued on a renderer: begin opens
// a group that binds it with viewport (0, 0, w, h) and projection ortho(0, w, 0, h), so node points map 1:1
// to texels with the origin at the bottom-left; end closes the group and restores the previous target. Passes
// run when the renderer renders, in the order they were queued.
//
// The colour texture stores row 0 at the bottom (v = 0 is the bottom of the picture), unlike an image file's
// texture; a sprite showing it upright flips it vertically. readPixels() turns it the right way up.
#pragma once

#include "engine/base/Ref.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine {

class Image;
class Renderer;
class Texture2D;

class FrameBuffer : public Ref {
public:
    // depthStencilFormat: 0 for none, GL_DEPTH24_STENCIL8_OES (35056) for a packed depth-stencil buffer
    // (separate depth and stencil buffers where the packed format is missing). Autoreleased; null (logged) on
    // failure.
    static FrameBuffer* create(int width, int height, GLenum depthStencilFormat = 0);

    FrameBuffer() = default;
    ~FrameBuffer() override;
    bool init(int width, int height, GLenum depthStencilFormat = 0);

    // The colour texture; it may outlive the frame buffer when retained.
    Texture2D* getTexture() const { return _texture; }
    GLuint getFBO() const { return _fbo; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool hasDepthStencil() const { return _depthRenderbuffer != 0; }

    // Queued. The frame buffer is kept alive until its commands have run.
    void begin(Renderer* renderer, float globalZ = 0);
    void beginWithClear(Renderer* renderer, float r, float g, float b, float a, float globalZ = 0);
    // Inside a pass: a clear at this point of it. Outside: a pass of its own that only clears.
    void clear(Renderer* renderer, float r, float g, float b, float a, float globalZ = 0);
    void end(Renderer* renderer);

    // Now, not queued (render first): the pixels as an autoreleased, premultiplied RGBA image, rows top-down.
    Image* readPixels() const;

private:
    void queueClear(Renderer* renderer, float r, float g, float b, float a, float z);

    Texture2D* _texture = nullptr;
    GLuint _fbo = 0;
    unsigned _contextGeneration = 0; // the context the GL names belong to
    GLuint _depthRenderbuffer = 0;
    GLuint _stencilRenderbuffer = 0;
    int _width = 0, _height = 0;
    // Passes queued and not yet ended.
    int _openPasses = 0;
};

} // namespace engine
