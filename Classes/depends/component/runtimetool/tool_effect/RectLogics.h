// The stock logics that hit-test the finger against the on-screen rectangles of a group of bones and act on
// the bone under it. All of them test the previous point of each move.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"

#include "engine/armature/Armature.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

// The rectangles of every bone whose name contains the bean's bone name (an empty one takes every bone),
// taken once at each refresh.
class OperateLogic_rect : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<OperateLogic_rect>(); }

    void dataRefresh() override;
    // The first bone name, in ascending order, whose rectangle holds the point (edges included), or
    // "no_rect".
    std::string isInRect(const engine::Vec2& point) const;

    const std::map<std::string, engine::Rect>& getBoneRects() const { return boneRects; }

protected:
    engine::RefPtr<engine::armature::Armature> armature;
    std::map<std::string, engine::Rect> boneRects;

    // The rectangle of the bone's display: its (0, 0) in the world and its unscaled size. False without
    // a display.
    static bool displayRect(engine::armature::Bone* bone, engine::Rect* rect);
    // The display of the named bone of the armature, or null.
    engine::Node* displayOf(const std::string& boneName) const;
    // The name of the bone of the armature whose rectangle holds the point; empty for none.
    std::string boneUnder(const engine::Vec2& point) const;
    // Hides the bone under the point and reports it.
    void hideUnder(const engine::Vec2& point);
    // One counted move of a five-step fade over the bone under the point: every (threshold + 2)th counted
    // move lowers an opacity above 50 by 51, with a report and a particle burst.
    void fadeStep(const engine::Vec2& point, int32_t& counter, int32_t threshold);
    // A self-removing particle burst from the bean's particle file at the point in the parent node.
    void burst(const engine::Vec2& point);
};

// Reveals each bone of the group once, reporting it.
class Logic_5 : public OperateLogic_rect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_5>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
};

// Hides the bone under the finger, reporting it on every such move.
class Logic_6 : public OperateLogic_rect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_6>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
};

// Fades the bone under the finger in five steps, one per 42 counted moves, with a report and a particle
// burst per step.
class Logic_8 : public OperateLogic_rect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_8>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

protected:
    int32_t moveCount = 0;
};
