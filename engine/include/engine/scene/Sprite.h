// A textured quad: a texture (or a rectangle of it), flips, a blend function and the node's colour and
// opacity. Texture coordinate v = 0 is the texture's first stored row: the top of an image file.
#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    // Null when the image cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Changes the picture to the whole of another image; keeps the node's other state.
    void setTexture(const std::string& filename);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // The rectangle of the texture shown, in pixels (origin top-left); the content size follows it.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    void setSpriteFrame(SpriteFrame* frame);
    // A frame of the current texture and rectangle.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) {
        _flippedX = flipped;
        _quadDirty = true;
    }
    void setFlippedY(bool flipped) {
        _flippedY = flipped;
        _quadDirty = true;
    }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    Sprite() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

private:
    void buildQuad();

    // The quad's colours and texture coordinates, kept between draws (a draw only places the corners). They
    // are built again when the rectangle, a flip or the displayed colour or opacity changes, or when the
    // texture (another one, or the same filled again in place) differs in size or alpha form from the one
    // they were built for.
    V2F_C4B_T2F _quad[4] = {};
    bool _quadDirty = true;
    int _quadTextureWide = 0, _quadTextureHigh = 0;
    bool _quadPremultiplied = false;
};

} // namespace engine
