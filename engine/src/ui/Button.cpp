/*
 * A touchable widget that draws one of three pictures with a title on top. The picture is chosen
 * at each draw from the enabled, bright and highlighted flags, so changing state needs no reload.
 * The title is kept as a texture, remade when its text or font size is set. The button holds a
 * reference to each picture and releases it at the end.
 */
#include "engine/ui/Button.h"

#include "PictureQuad.h"
#include "TextPicture.h"
#include "TextureLoad.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"

namespace engine {
namespace ui {

Button::Button() : _titleFontSize(Text::DEFAULT_FONT_SIZE), _title(std::make_unique<TextPicture>()) {}

Button::~Button() {
    safeRelease(_normal);
    safeRelease(_pressed);
    safeRelease(_disabled);
}

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createAutoreleased<Button>(normal, pressed, disabled);
}

bool Button::init() {
    // Empty paths go through the same setup as real ones.
    return init("", "", "");
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& path) {
    // Only the normal picture sets the button's size; the other two are stretched to it when
    // drawn.
    if (loadPicture(_normal, path))
        adaptSizeTo(_normal->getContentSize());
}

void Button::loadTexturePressed(const std::string& path) {
    loadPicture(_pressed, path);
}

void Button::loadTextureDisabled(const std::string& path) {
    loadPicture(_disabled, path);
}

void Button::setTitleText(const std::string& text) {
    _titleText = text;
    // The title texture depends on text and font size together, so both setters pass the stored
    // pair.
    _title->set(_titleText, _titleFontSize, 0);
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    _title->set(_titleText, _titleFontSize, 0);
}

void Button::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const PictureTint tint{_displayedColor, _displayedOpacity};
    Rect area(Vec2::ZERO, _contentSize);
    Texture2D* picture = _normal;
    // Being disabled or not bright wins over a press. If the picture for a state is missing, the
    // normal one is drawn.
    if (!_enabled || !_bright) {
        if (_disabled)
            picture = _disabled;
    } else if (_highlighted) {
        if (_pressed)
            picture = _pressed;
        if (_pressedActionEnabled) {
            // Grown about the centre.
            const float grow = _zoomScale;
            // At width 100 and zoom 0.1, the picture runs from -5 to 105. Only the drawn area
            // grows; the content size stays.
            area = Rect(-_contentSize.width * grow / 2, -_contentSize.height * grow / 2,
                        _contentSize.width * (1 + grow), _contentSize.height * (1 + grow));
        }
    }
    drawPicture(renderer, transform, _globalZOrder, picture, Rect(0, 0, 1, 1), area, tint);

    if (Texture2D* title = _title->getTexture()) {
        const Size& size = _title->getSize();
        // Centred in the content size, so the title keeps its size and place while the picture
        // grows. A title larger than the button gets a negative corner and sticks out evenly.
        const Rect titleArea((_contentSize.width - size.width) / 2, (_contentSize.height - size.height) / 2,
                             size.width, size.height);
        drawPicture(renderer, transform, _globalZOrder, title, Rect(0, 0, 1, 1), titleArea,
                    {multiply(_titleColor, _displayedColor), _displayedOpacity});
    }
}

} // namespace ui
} // namespace engine
