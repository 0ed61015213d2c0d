// A push button: a normal, a pressed and a disabled picture, and a title drawn over them. While pressed it
// shows the pressed picture (the normal one when there is none), drawn larger by the zoom scale when the
// pressed action is on (the default), which is only a picture: the touch area stays. Disabled (or not
// bright), it shows the disabled picture, else the normal one. Touch is on from the start.
#pragma once

#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

namespace ui {

class TextPicture;

class Button : public Widget {
public:
    static Button* create();
    // Empty names leave that picture out.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    ~Button() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    // A picture that does not load is logged and left out; the normal one gives the size.
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path);
    void loadTextureDisabled(const std::string& path);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    const Color3B& getTitleColor() const { return _titleColor; }

    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    // How much larger the pressed picture is drawn: 0.1 is 10 %.
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    Button();
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    Texture2D* _normal = nullptr;
    Texture2D* _pressed = nullptr;
    Texture2D* _disabled = nullptr;
    std::string _titleText;
    float _titleFontSize;
    Color3B _titleColor = Color3B::WHITE;
    std::unique_ptr<TextPicture> _title;
    bool _pressedActionEnabled = true;
    float _zoomScale = 0.1f;
};

} // namespace ui
} // namespace engine
