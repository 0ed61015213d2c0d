// Colouring a whole region at a touch: a template codes every region of a picture with a colour of its own;
// touching a region draws the template into the canvas through Coloring_frag, which keeps only the pixels
// of the touched region's colour and paints them with the start colour, flat or as a gradient across the
// region's box. The line frame is shown above the colours.
//
//   ColoringNode* book = ColoringNode::create("content/colouring/cat_regions.png",
//                                             "content/colouring/cat_lines.png");
//   book->setStartColor(Color4B(255, 0, 0, 255));
//   book->coloring(touch->getLocation()); // true when a region took the colour
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class GLProgram;
class Image;
class RenderTexture;
class Sprite;
class Texture2D;
} // namespace engine

class ColoringNode : public engine::Node {
public:
    enum ColoringMode : int {
        kColorModelPlat = 0,    // flat
        kColorModelSmoothH = 1, // horizontal gradient
        kColorModelSmoothV = 2, // vertical gradient
        kColorModelSmoothP = 3  // gradient along the box's diagonal
    };
    // A region's box in template pixels (rows counted from the top).
    struct ColoringArea {
        int minX, maxX, minY, maxY;
    };

    // Null when either picture does not load or no canvas can be made.
    static ColoringNode* create(const std::string& templatePath, const std::string& lineFramePath);
    virtual bool init(const std::string& templatePath, const std::string& lineFramePath);

    // The region boxes of a region-coded picture, looked up by the (red, green) of the region's colour: a
    // 256 x 256 texture whose texel (red, green) holds (min x, max x, min y, max y) * 255 / size, written as
    // 5 x 5 blocks so that filtering near the cell still finds it. Autoreleased; null for no picture.
    static engine::Texture2D* getShapeBounds(engine::Image* image);

    // Builds this node's own program and puts it on the template with this node's colouring settings.
    virtual void setBrushShader();
    // Colours the region under the world point; false without a template picture, outside the node, or when
    // the region is the one coloured last.
    virtual bool coloring(const engine::Vec2& worldPoint);
    virtual void uploadRenderPara();
    virtual void initCanvas(const engine::Size& size);
    virtual void initRenderPara() {}
    virtual void initPattern(const std::string& path);
    virtual engine::Sprite* getTemplate() const { return _template; }
    virtual void setTemplate(engine::Sprite* sprite);
    virtual engine::RenderTexture* getCanvas() const { return _canvas; }

    // True when the template's colour under the point is none of its four corners' (the background).
    bool insideLineframe(const engine::Vec2& worldPoint);
    // Paints the template's black pixels (the lines) with the start colour.
    bool drawLineFrame();
    void setColoringMode(ColoringMode mode);
    ColoringMode getColoringMode() const { return _coloringMode; }
    void setStartColor(const engine::Color4B& colour);
    const engine::Color4B& getStartColor() const { return _startColor; }
    const engine::Color4B& getTouchedColor() const { return _touchedColor; }
    engine::Sprite* getLineFrame() const { return _lineFrame; }
    engine::Image* getTemplateImage() const { return _templateImage; }
    // Clears the canvas to the clear colour (white).
    void reset();

protected:
    ColoringNode() = default;
    ~ColoringNode() override;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    // The template drawn into the canvas with the program as it stands.
    void renderTemplate();
    void setTemplateImage(engine::Image* image);
    void setShapeBoundsTexture(engine::Texture2D* bounds);
    engine::GLProgram* program() const;

    engine::Sprite* _template = nullptr;
    engine::Sprite* _lineFrame = nullptr;
    engine::RenderTexture* _canvas = nullptr;
    ColoringMode _coloringMode = kColorModelPlat;
    engine::Color4B _startColor;
    engine::Color4B _endColor;
    engine::Texture2D* _shapeBounds = nullptr;
    engine::Image* _templateImage = nullptr;
    engine::Color4F _clearColor = engine::Color4F(1, 1, 1, 1);
    engine::Color4B _touchedColor = engine::Color4B(0, 0, 0, 255);
};
