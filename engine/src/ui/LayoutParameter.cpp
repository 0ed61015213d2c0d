/*
 * Stores layout rules as a component on a node and works out the node's size and position from its
 * parent's size. The component is kept under a fixed name, which is how find gets it back. Both
 * axes run through the same calculation, with size settled before position because the position
 * depends on the scaled size.
 */
#include "engine/ui/LayoutParameter.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

const char* const LayoutParameter::COMPONENT_NAME = "__ui_layout";

LayoutParameter* LayoutParameter::create() {
    return createAutoreleased<LayoutParameter>();
}

bool LayoutParameter::init() {
    setName(COMPONENT_NAME);
    return true;
}

LayoutParameter* LayoutParameter::forNode(Node* node) {
    if (!node)
        return nullptr;
    // Reusing the existing component keeps a node at one parameter and preserves rules set
    // earlier.
    if (LayoutParameter* existing = find(node))
        return existing;
    LayoutParameter* parameter = create();
    return node->addComponent(parameter) ? parameter : nullptr;
}

// Gives null for a null node, and also when the component under that name is of another type.
LayoutParameter* LayoutParameter::find(const Node* node) {
    return node ? dynamic_cast<LayoutParameter*>(node->getComponent(COMPONENT_NAME)) : nullptr;
}

void LayoutParameter::setEdgePinned(Edge edge, bool pinned) {
    _pinned[static_cast<int>(edge)] = pinned;
}

bool LayoutParameter::isEdgePinned(Edge edge) const {
    return _pinned[static_cast<int>(edge)];
}

void LayoutParameter::setPositionPercentEnabled(bool xEnabled, bool yEnabled) {
    _positionPercentX = xEnabled;
    _positionPercentY = yEnabled;
}

void LayoutParameter::setSizePercentEnabled(bool widthEnabled, bool heightEnabled) {
    _sizePercentWidth = widthEnabled;
    _sizePercentHeight = heightEnabled;
}

namespace {

// One axis of the rule: the size, then the position of the anchor point.
struct Axis {
    // Lengths are in the parent's units, except size, which is the node's length before scaling.
    float parent;
    float size;
    float scale;
    float anchor;
    float position;
};

void layoutAxis(Axis& axis, bool sizePercent, float sizeFraction, bool pinLow, float marginLow, bool pinHigh,
                float marginHigh, bool positionPercent, float positionFraction) {
    // A percentage size wins over pins. Otherwise two pinned edges stretch the node: parent 400,
    // margins 10 and 30 and scale 2 give 360 / 2 = 180. A zero scale is excluded to avoid dividing
    // by it, and oversized margins end at 0.
    if (sizePercent)
        axis.size = std::max(0.0f, sizeFraction * axis.parent);
    else if (pinLow && pinHigh && axis.scale != 0)
        axis.size = std::max(0.0f, (axis.parent - marginLow - marginHigh) / std::fabs(axis.scale));

    // The absolute scale keeps the extent positive for a mirrored node.
    const float box = axis.size * std::fabs(axis.scale);
    // A percentage comes first, then the low edge, then the high one; with none of them the
    // position stays. For the high edge, parent 400, margin 30, anchor 0.5 and box 100 give 400 -
    // 30 - 50 = 320.
    if (positionPercent)
        axis.position = positionFraction * axis.parent;
    else if (pinLow)
        axis.position = marginLow + axis.anchor * box;
    else if (pinHigh)
        axis.position = axis.parent - marginHigh - (1 - axis.anchor) * box;
}

} // namespace

void LayoutParameter::apply(const Size& parentSize) {
    Node* owner = getOwner();
    if (!owner)
        return;
    // With the anchor ignored for position, the position places the box's corner.
    const Vec2 anchor = owner->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : owner->getAnchorPoint();
    const Size& size = owner->getContentSize();
    Axis x{parentSize.width, size.width, owner->getScaleX(), anchor.x, owner->getPositionX()};
    Axis y{parentSize.height, size.height, owner->getScaleY(), anchor.y, owner->getPositionY()};
    layoutAxis(x, _sizePercentWidth, _sizePercent.x, isEdgePinned(Edge::LEFT), _margin.left,
               isEdgePinned(Edge::RIGHT), _margin.right, _positionPercentX, _positionPercent.x);
    // Bottom is the low edge, since y grows upwards.
    layoutAxis(y, _sizePercentHeight, _sizePercent.y, isEdgePinned(Edge::BOTTOM), _margin.bottom,
               isEdgePinned(Edge::TOP), _margin.top, _positionPercentY, _positionPercent.y);

    Size newSize(x.size, y.size);
    // An unchanged size is not set again.
    if (newSize != size) {
        if (auto* widget = dynamic_cast<Widget*>(owner))
            widget->applyLayoutSize(newSize);
        else
            owner->setContentSize(newSize);
    }
    owner->setPosition(Vec2(x.position, y.position));
}

} // namespace ui
} // namespace engine
