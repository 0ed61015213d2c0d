// A node that owns an offscreen target and shows it through its sprite, upright and centred on the node's
// origin.
//
//   RenderTexture* canvas = RenderTexture::create(512, 512);
//   canvas->begin();            // later visits draw into the target, 1:1 in texels, origin bottom-left
//   brush->visit();
//   canvas->end();
//   Director::getInstance()->getRenderer()->render();   // the pass lands now
//   Image* picture = canvas->newImage();                 // rows top-down; the caller releases it
//
// A new render texture is entirely transparent. Passes run in the order they were queued.
#pragma once

#include "engine/scene/Node.h"

#include <GLES2/gl2.h>
#include <string>

namespace engine {

class FrameBuffer;
class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    enum class PixelFormat { DEFAULT, RGBA8888 };
    // depthStencilFormat: 0 for none or GL_DEPTH24_STENCIL8_OES (35056). Width and height are truncated.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                 GLenum depthStencilFormat = 0);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height, PixelFormat format, GLenum depthStencilFormat);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole target (a pass of its own when outside begin/end).
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return _sprite; }
    Texture2D* getTexture() const;
    // Draws everything queued, then reads the target back: a new image with rows top-down (or bottom-up when
    // flipImage is false) that the caller releases.
    Image* newImage(bool flipImage = true);
    // PNG or JPEG by extension; a relative name lands in the writable path. JPEG never keeps alpha.
    bool saveToFile(const std::string& filename, bool isRGBA = true);

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    // The picture sprite is drawn as part of this node: it runs (its actions, its timers) while this does.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    RenderTexture() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

private:
    FrameBuffer* _frameBuffer = nullptr;
    Sprite* _sprite = nullptr;
    bool _open = false;
};

} // namespace engine
