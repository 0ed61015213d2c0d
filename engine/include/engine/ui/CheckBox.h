// A check box: a background picture with a cross drawn over it while selected. A tap (a touch that ends
// inside) flips the state and then reports selected or unselected, after the touch listener's ended.
// setSelected changes the state without a report. Touch is on from the start.
#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {

class Texture2D;

namespace ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using CheckBoxCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross);
    bool init() override;
    bool init(const std::string& background, const std::string& cross);
    ~CheckBox() override;

    // A picture that does not load is logged and left out; the background gives the size.
    void loadTextures(const std::string& background, const std::string& cross);
    void loadTextureBackground(const std::string& path);
    void loadTextureFrontCross(const std::string& path);

    void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    // One listener; a new one replaces the old.
    void addEventListener(const CheckBoxCallback& callback) { _eventCallback = callback; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    CheckBox() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);
    void releaseUpEvent() override;

private:
    Texture2D* _background = nullptr;
    Texture2D* _cross = nullptr;
    bool _selected = false;
    CheckBoxCallback _eventCallback;
};

} // namespace ui
} // namespace engine
