// Where a node sits inside its parent when the layout pass runs (Helper::doLayout): edges pinned at a margin,
// position and size as fractions of the parent's size. Any node may carry one; it rides on the node as a
// component, so plain nodes and sprites of a layout document take part as well as widgets.
//
// Per axis, the size comes first: a percent size, else both edges pinned (the node stretches between the two
// margins), else it stays. Then the position: a percent position places the anchor point, else a pinned edge
// keeps the node's box at its margin from that edge (left before right, bottom before top), else it stays.
// The box is the content size times the scale; rotation is not taken into account.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;

namespace ui {

struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    bool operator==(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Margin& o) const { return !(*this == o); }
};

class LayoutParameter : public Component {
public:
    enum class Edge { LEFT, TOP, RIGHT, BOTTOM };
    // The component name it is kept under.
    static const char* const COMPONENT_NAME;

    static LayoutParameter* create();
    bool init();
    // The node's parameter, made and attached on first use.
    static LayoutParameter* forNode(Node* node);
    // The node's parameter, or null.
    static LayoutParameter* find(const Node* node);

    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }
    // A pinned edge keeps the node at its margin from the parent's edge.
    void setEdgePinned(Edge edge, bool pinned);
    bool isEdgePinned(Edge edge) const;

    void setPositionPercent(const Vec2& percent) { _positionPercent = percent; }
    const Vec2& getPositionPercent() const { return _positionPercent; }
    void setPositionPercentEnabled(bool xEnabled, bool yEnabled);
    bool isPositionPercentXEnabled() const { return _positionPercentX; }
    bool isPositionPercentYEnabled() const { return _positionPercentY; }

    // x is the width's fraction, y the height's.
    void setSizePercent(const Vec2& percent) { _sizePercent = percent; }
    const Vec2& getSizePercent() const { return _sizePercent; }
    void setSizePercentEnabled(bool widthEnabled, bool heightEnabled);
    bool isSizePercentWidthEnabled() const { return _sizePercentWidth; }
    bool isSizePercentHeightEnabled() const { return _sizePercentHeight; }

    // Places and sizes the owner inside a parent of the given size.
    void apply(const Size& parentSize);

protected:
    LayoutParameter() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

private:
    Margin _margin;
    bool _pinned[4] = {false, false, false, false};
    Vec2 _positionPercent;
    bool _positionPercentX = false, _positionPercentY = false;
    Vec2 _sizePercent;
    bool _sizePercentWidth = false, _sizePercentHeight = false;
};

} // namespace ui
} // namespace engine
