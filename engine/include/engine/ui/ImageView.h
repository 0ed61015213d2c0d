// A picture as a widget. It takes the picture's size unless it has a size of its own, over which the picture
// is then stretched. Touch is off from the start.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class Texture2D;

namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& path);
    bool init() override;
    bool init(const std::string& path);
    ~ImageView() override;

    // A picture that does not load is logged and the view shows nothing.
    void loadTexture(const std::string& path);
    Texture2D* getTexture() const { return _texture; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    ImageView() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    Texture2D* _texture = nullptr;
};

} // namespace ui
} // namespace engine
