/*
 * Shows a string as a widget, using a TextPicture for layout and pixels. Changes to the string,
 * font size or sizing mode end in relayout, which either fits the node to the text or wraps the
 * text at the node's width. Drawing asks the picture for its texture and centres it in the node.
 */
#include "engine/ui/Text.h"

#include "PictureQuad.h"
#include "TextPicture.h"

namespace engine {
namespace ui {

const float Text::DEFAULT_FONT_SIZE = 20;

Text::Text() : _picture(std::make_unique<TextPicture>()) {}

// Defined here, where TextPicture is complete, as std::unique_ptr needs for deleting it.
Text::~Text() = default;

Text* Text::create() {
    return createAutoreleased<Text>();
}

Text* Text::create(const std::string& text, float fontSize) {
    return createAutoreleased<Text>(text, fontSize);
}

bool Text::init() {
    return init("", DEFAULT_FONT_SIZE);
}

bool Text::init(const std::string& text, float fontSize) {
    if (!Widget::init())
        return false;
    _text = text;
    _fontSize = fontSize;
    relayout();
    return true;
}

void Text::setString(const std::string& text) {
    if (text == _text)
        return;
    _text = text;
    relayout();
}

void Text::setFontSize(float size) {
    if (size == _fontSize)
        return;
    _fontSize = size;
    relayout();
}

// While the text decides the size, sizes from outside are dropped.
void Text::setContentSize(const Size& size) {
    if (_ignoreSize)
        return;
    Widget::setContentSize(size);
    relayout();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    relayout();
}

void Text::relayout() {
    _picture->set(_text, _fontSize, _ignoreSize ? 0 : _contentSize.width);
    // Widget's version is called by name: the override above would ignore this size.
    if (_ignoreSize)
        Widget::setContentSize(_picture->getSize());
}

void Text::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    Texture2D* texture = _picture->getTexture();
    if (!texture)
        return;
    const Size& block = _picture->getSize();
    // A 120-wide block in a 200-wide node starts at 40; one wider than the node starts at a
    // negative position and overhangs both sides equally.
    const Rect area((_contentSize.width - block.width) / 2, (_contentSize.height - block.height) / 2,
                    block.width, block.height);
    const uint8_t opacity = static_cast<uint8_t>(_textColor.a * _displayedOpacity / 255);
    const Color3B color = multiply(Color3B(_textColor.r, _textColor.g, _textColor.b), _displayedColor);
    drawPicture(renderer, transform, _globalZOrder, texture, Rect(0, 0, 1, 1), area, {color, opacity});
}

} // namespace ui
} // namespace engine
