/*
 * A touchable widget that flips between selected and unselected on each completed press and tells
 * its callback. The background is drawn first and sets the widget's size; the cross goes over it
 * only while selected, stretched to the same area. Both pictures are held by reference and
 * released at the end.
 */
#include "engine/ui/CheckBox.h"

#include "PictureQuad.h"
#include "TextureLoad.h"

#include "engine/render/Texture2D.h"

namespace engine {
namespace ui {

CheckBox::~CheckBox() {
    safeRelease(_background);
    safeRelease(_cross);
}

CheckBox* CheckBox::create() {
    return createAutoreleased<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross) {
    return createAutoreleased<CheckBox>(background, cross);
}

bool CheckBox::init() {
    return init("", "");
}

bool CheckBox::init(const std::string& background, const std::string& cross) {
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    loadTextures(background, cross);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross) {
    loadTextureBackground(background);
    loadTextureFrontCross(cross);
}

void CheckBox::loadTextureBackground(const std::string& path) {
    // When no new picture is loaded, the size stays as it was.
    if (loadPicture(_background, path))
        adaptSizeTo(_background->getContentSize());
}

void CheckBox::loadTextureFrontCross(const std::string& path) {
    loadPicture(_cross, path);
}

void CheckBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    // Flipped before the callback, so a handler that asks the box sees the new state.
    _selected = !_selected;
    // A copy is called, so the handler may replace or clear the stored callback while it runs.
    CheckBoxCallback callback = _eventCallback;
    if (callback)
        callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const PictureTint tint{_displayedColor, _displayedOpacity};
    const Rect area(Vec2::ZERO, _contentSize);
    drawPicture(renderer, transform, _globalZOrder, _background, Rect(0, 0, 1, 1), area, tint);
    if (_selected)
        drawPicture(renderer, transform, _globalZOrder, _cross, Rect(0, 0, 1, 1), area, tint);
}

} // namespace ui
} // namespace engine
