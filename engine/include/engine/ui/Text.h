// A label: a string drawn in DejaVu Sans at a font size in points, in a text colour tinted by the node's
// colour and opacity. It takes its size from the string; with a size of its own
// (ignoreContentAdaptWithSize(false)) the lines break between words to fit its width and the block is centred
// in it. Lines are centred.
#pragma once

#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {
namespace ui {

class TextPicture;

class Text : public Widget {
public:
    static const float DEFAULT_FONT_SIZE;

    static Text* create();
    static Text* create(const std::string& text, float fontSize);
    bool init() override;
    bool init(const std::string& text, float fontSize);
    ~Text() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    // While the text gives the size, a size set from outside is not taken.
    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    Text();
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    void relayout();

    std::string _text;
    float _fontSize = DEFAULT_FONT_SIZE;
    Color4B _textColor = Color4B::WHITE;
    std::unique_ptr<TextPicture> _picture;
};

} // namespace ui
} // namespace engine
