/*
 * Fills picture regions by redrawing the template sprite into a canvas with a shader that discards
 * what does not match the touched colour. The template is held twice: as a texture for the shader
 * and as an image from which coloring() reads the colour under a point. Settings live in the
 * fields and are copied to the template's program as uniforms, so setBrushShader() has to follow a
 * change of template. Discarded pixels leave the canvas as it was, which is how regions coloured
 * earlier stay.
 */
#include "ColoringNode.h"

#include "ColoringShader.h"
#include "ScribbleUtil.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

using namespace engine;

namespace {
// One texel for each red and green value, and a block of two texels either way around it. Colours
// five apart do not overlap: 10 covers 8 to 12, 15 covers 13 to 17.
constexpr int kBoundsSide = 256, kBoundsBlock = 5;
} // namespace

ColoringNode* ColoringNode::create(const std::string& templatePath, const std::string& lineFramePath) {
    return createAutoreleased<ColoringNode>(templatePath, lineFramePath);
}

ColoringNode::~ColoringNode() {
    // The line frame is missing here because this class takes no reference of its own to it; it is
    // held as a child.
    safeRelease(_template);
    safeRelease(_canvas);
    safeRelease(_shapeBounds);
    safeRelease(_templateImage);
}

bool ColoringNode::init(const std::string& templatePath, const std::string& lineFramePath) {
    if (!Node::init())
        return false;
    Sprite* shape = Sprite::create(templatePath);
    _lineFrame = Sprite::create(lineFramePath);
    if (!shape || !_lineFrame) {
        log("ColoringNode: template \"%s\" or line frame \"%s\" did not load", templatePath.c_str(),
            lineFramePath.c_str());
        return false;
    }
    // The template is never added as a child, so the reference taken here is what keeps it alive.
    setTemplate(shape);
    const Size size = shape->getContentSize();
    setContentSize(size);
    shape->setPosition(size.width / 2, size.height / 2);
    _lineFrame->setPosition(size.width / 2, size.height / 2);
    addChild(_lineFrame, 2);
    initCanvas(size);
    if (!_canvas)
        return false;
    initRenderPara();
    setBrushShader();
    initPattern(templatePath);
    return true;
}

void ColoringNode::initCanvas(const Size& size) {
    safeRelease(_canvas);
    _canvas = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!_canvas) {
        log("ColoringNode: no %g x %g canvas", size.width, size.height);
        return;
    }
    _canvas->retain();
    _canvas->setPosition(size.width / 2, size.height / 2);
    addChild(_canvas, 0);
    _canvas->getTexture()->setAntiAliasTexParameters();
    _canvas->begin();
    _canvas->end();
}

// Null until a template is set. The setters therefore store their value first and upload it only
// if there is a program; setBrushShader() uploads the stored values later.
GLProgram* ColoringNode::program() const {
    return _template ? _template->getGLProgram() : nullptr;
}

void ColoringNode::setBrushShader() {
    ScribbleUtil* util = ScribbleUtil::getInstance();
    if (!_template || !util)
        return;
    // The name is made per node because uniforms belong to the program: nodes sharing one would
    // overwrite each other's touched colour and region boxes.
    const std::string name = util->createUniqueGLProgramName("Coloring.frag", this);
    GLProgram* built = util->loadGLProgram(GLProgram::POSITION_TEXTURE_COLOR_VERT, Coloring_frag, name);
    if (!built || built == _template->getGLProgram())
        return;
    _template->setGLProgram(built);
    // A new program starts with no uniforms: the settings held so far go onto it.
    setColoringMode(_coloringMode);
    setStartColor(_startColor);
    built->setUniformVec4("v_touched_color", Color4F(_touchedColor));
    if (Texture2D* texture = _template->getTexture()) {
        built->setUniformTexture("s_texture_shape", texture->getName());
        const Size size = _template->getContentSize();
        built->setUniformVec2("v_texture_shape_size", size.width, size.height);
    }
    if (_shapeBounds)
        built->setUniformTexture("s_texture_shape_bounds", _shapeBounds->getName());
}

void ColoringNode::uploadRenderPara() {
    setBrushShader();
}

void ColoringNode::initPattern(const std::string& path) {
    if (!_template || !_template->getTexture())
        return;
    if (GLProgram* p = program()) {
        p->setUniformTexture("s_texture_shape", _template->getTexture()->getName());
        const Size size = _template->getContentSize();
        p->setUniformVec2("v_texture_shape_size", size.width, size.height);
    }
    // The file is read a second time as an image, since coloring() and getShapeBounds() need
    // pixels they can read in memory.
    auto* image = new Image();
    image->autorelease();
    if (!image->initWithImageFile(path)) {
        log("ColoringNode: template picture \"%s\" did not load; nothing can be coloured", path.c_str());
        return;
    }
    setTemplateImage(image);
    setShapeBoundsTexture(getShapeBounds(image));
}

void ColoringNode::setTemplateImage(Image* image) {
    assignRetained(_templateImage, image);
}

void ColoringNode::setShapeBoundsTexture(Texture2D* bounds) {
    // The uniform carries just the texture's name, so the reference held here keeps the texture
    // alive while the shader samples it.
    assignRetained(_shapeBounds, bounds);
    if (GLProgram* p = program())
        p->setUniformTexture("s_texture_shape_bounds", bounds ? bounds->getName() : 0);
}

Texture2D* ColoringNode::getShapeBounds(Image* image) {
    if (!image || !image->getData() || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log("ColoringNode: no template picture to find regions in");
        return nullptr;
    }
    const int width = image->getWidth(), height = image->getHeight();
    const int bytes = image->getBitPerPixel() / 8;
    const unsigned char* data = image->getData();
    std::unordered_map<uint32_t, ColoringArea> areas;
    // Neighbours mostly share a region: the last one found is tried first.
    uint32_t lastKey = 0;
    ColoringArea* last = nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = data + (static_cast<size_t>(y) * width + x) * bytes;
            uint32_t key = 0;
            // The raw pixel bytes are the region's key, at most four of them; bytes a smaller
            // pixel lacks stay zero. On a little-endian machine red is the lowest byte and green
            // the next, which the unpacking below relies on.
            std::memcpy(&key, p, static_cast<size_t>(bytes));
            if (!last || key != lastKey) {
                // Keeping a pointer into the map is allowed because unordered_map elements do not
                // move when it grows. A new region starts as a box of this one pixel, so the min
                // and max steps are skipped.
                auto [it, added] = areas.try_emplace(key, ColoringArea{x, x, y, y});
                last = &it->second;
                lastKey = key;
                if (added)
                    continue;
            }
            last->minX = std::min(last->minX, x);
            last->maxX = std::max(last->maxX, x);
            last->minY = std::min(last->minY, y);
            last->maxY = std::max(last->maxY, y);
        }
    auto* texture = new Texture2D();
    texture->autorelease();
    if (!texture->initWithEmpty(kBoundsSide, kBoundsSide))
        return nullptr;
    texture->setAliasTexParameters();
    std::vector<uint8_t> block(kBoundsBlock * kBoundsBlock * 4);
    for (const auto& [key, area] : areas) {
        const int red = key & 0xFF, green = (key >> 8) & 0xFF;
        // Positions are scaled to a byte, rounding down: in a picture 200 wide, x from 50 to 149
        // is stored as 63 and 189, which the shader reads as about 0.25 and 0.74. Blue is not part
        // of the address, so regions need different red or green to have separate boxes.
        const uint8_t cell[4] = {
            static_cast<uint8_t>(area.minX * 255 / width), static_cast<uint8_t>(area.maxX * 255 / width),
            static_cast<uint8_t>(area.minY * 255 / height), static_cast<uint8_t>(area.maxY * 255 / height)};
        // The block around (red, green), cut to the texture (a colour with red or green near 255 would
        // otherwise reach past it and be refused whole).
        const int x0 = std::max(0, red - 2), y0 = std::max(0, green - 2);
        const int x1 = std::min(kBoundsSide - 1, red + 2), y1 = std::min(kBoundsSide - 1, green + 2);
        // The cells are packed to the clipped size. Red 255 with green 10 gives columns 253 to 255
        // and rows 8 to 12, so 15 of the 25 cells are used.
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        for (int i = 0; i < w * h; ++i)
            std::memcpy(&block[static_cast<size_t>(i) * 4], cell, 4);
        texture->updateWithData(block.data(), x0, y0, w, h);
    }
    return texture;
}

void ColoringNode::renderTemplate() {
    if (!_template || !_canvas)
        return;
    // Nearest sampling keeps region colours exact; blended edge colours would match no region in
    // the shader's comparison.
    if (Texture2D* texture = _template->getTexture())
        texture->setAliasTexParameters();
    _canvas->begin();
    _template->visit();
    _canvas->end();
    // The queued draw is carried out at once, while the uniforms still hold the values set for it.
    // drawLineFrame() depends on this, as it resets its flag straight after.
    Director::getInstance()->getRenderer()->render();
}

bool ColoringNode::coloring(const Vec2& worldPoint) {
    if (!_templateImage)
        return false;
    const Vec2 p = convertToNodeSpace(worldPoint);
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(p))
        return false;
    const Color4B c = ScribbleUtil::getInstance()->getColor(_templateImage, p);
    // Only the region is compared, so touching it again returns false even after setStartColor().
    // The field starts as opaque black, which makes a first touch on a black line return false
    // too.
    if (c == _touchedColor)
        return false;
    _touchedColor = c;
    if (GLProgram* prog = program())
        prog->setUniformVec4("v_touched_color", Color4F(c));
    renderTemplate();
    return true;
}

bool ColoringNode::insideLineframe(const Vec2& worldPoint) {
    if (!_templateImage)
        return false;
    ScribbleUtil* util = ScribbleUtil::getInstance();
    const Vec2 p = convertToNodeSpace(worldPoint);
    const float w = static_cast<float>(_templateImage->getWidth()),
                h = static_cast<float>(_templateImage->getHeight());
    const Color4B c = util->getColor(_templateImage, p);
    // A single matching corner is enough, so a region of the drawing that reaches a corner counts
    // as background.
    for (const Vec2& corner : {Vec2(0, h), Vec2(0, 0), Vec2(w, h), Vec2(w, 0)})
        if (util->getColor(_templateImage, corner) == c)
            return false;
    return true;
}

bool ColoringNode::drawLineFrame() {
    GLProgram* prog = program();
    if (!prog)
        return true;
    // Only the uniform is changed: _touchedColor still names the last region, and coloring()
    // uploads its own colour before it draws again. The flag lets black past the shader's early
    // discard and is taken back after the draw.
    prog->setUniformVec4("v_touched_color", Color4F(Color4B(0, 0, 0, 255)));
    prog->setUniformInt("i_need_coloring_black_target", 1);
    renderTemplate();
    prog->setUniformInt("i_need_coloring_black_target", 0);
    return true;
}

void ColoringNode::setColoringMode(ColoringMode mode) {
    _coloringMode = mode;
    if (GLProgram* p = program())
        p->setUniformInt("i_color_model", mode);
}

// Applies to later draws; colour already in the canvas stays.
void ColoringNode::setStartColor(const Color4B& colour) {
    _startColor = colour;
    if (GLProgram* p = program())
        p->setUniformVec4("v_start_color", Color4F(colour));
}

void ColoringNode::reset() {
    if (_canvas)
        _canvas->clear(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
}

// A new sprite does not carry the colouring program, so setBrushShader() must come next.
void ColoringNode::setTemplate(Sprite* sprite) {
    assignRetained(_template, sprite);
}
