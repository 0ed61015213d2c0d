// A picture within a texture: the texture and a rectangle in its pixels (origin top-left, y down).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // The whole image file, through the texture cache; null when it does not load.
    static SpriteFrame* create(const std::string& filename);
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    const Size& getOriginalSize() const { return _rect.size; }
    SpriteFrame* clone() const;

protected:
    SpriteFrame() = default;
    bool initWithTexture(Texture2D* texture, const Rect& rect);

private:
    Texture2D* _texture = nullptr;
    Rect _rect;
};

} // namespace engine
