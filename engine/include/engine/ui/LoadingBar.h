// A progress bar: the part of its picture that the percent covers, growing from the left (LEFT) or from the
// right (RIGHT). The percent is kept within 0..100.
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class Texture2D;

namespace ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& path, float percent = 0);
    bool init() override;
    bool init(const std::string& path, float percent);
    ~LoadingBar() override;

    // A picture that does not load is logged and the bar shows nothing.
    void loadTexture(const std::string& path);
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setPercent(float percent);
    float getPercent() const { return _percent; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    LoadingBar() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    Texture2D* _texture = nullptr;
    Direction _direction = Direction::LEFT;
    float _percent = 0;
};

} // namespace ui
} // namespace engine
