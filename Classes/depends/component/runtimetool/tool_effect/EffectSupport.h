// Pieces the stock effects are built from.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

#include <functional>

namespace engine {
class Sprite;
}

class Tool;

namespace effect_support {

// Places the sprite so that the point (fx, fy) of its image lies on the point (fx, fy) of the tool's area.
void align(Tool& tool, engine::Sprite* sprite, float fx, float fy);
// The tool's current touch in the tool's space; false when no touch drives the tool.
bool touchPoint(const Tool& tool, engine::Vec2* point);
// The use sprite turns to the angle, and with a current touch also moves to it.
void tilt(Tool& tool, float duration, float angle);
// A callback at the end of a sequence; it keeps the tool alive until it has run or been dropped.
engine::FiniteTimeAction* then(Tool& tool, const std::function<void(Tool&)>& callback);
// The final callback of a locking animation.
engine::FiniteTimeAction* unlock(Tool& tool);
// Endless swaying: to `angle` in `first` s, to -`angle` in `second` s, back to 0 in `first` s.
engine::ActionInterval* sway(float first, float angle, float second);
// Endless blinking with a period of 2.2 s.
engine::ActionInterval* blink();
// Two hops of the given height in 0.5 s, ending at the point.
engine::FiniteTimeAction* hop(const engine::Vec2& to, float height);
void showAll(Tool& tool);

} // namespace effect_support
