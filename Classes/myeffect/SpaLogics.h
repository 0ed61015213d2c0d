// The hair spa's logics: the shampoo leaves foam over the wet-hair area of the hair slot, the towel reports
// every rub over it, and the shower pops the bubbles handed to it near the finger. The area is an alpha
// mask laid over the slot's on-screen rectangle.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_effect/PaintLogics.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonRenderer.h"

// Foam over the mask's opaque pixels on every such move; "logic_done" on release while in use.
class MySpineLogic_Pop : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_Pop>(); }

    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    // The bubbles fade out over 0.3 s and leave their parent.
    void clearResults() override;

    void setCanBeUse(bool use) { canBeUse = use; }
    // Inside the slot's rectangle over a pixel of the mask whose alpha is not 0.
    bool isInRect(const engine::Vec2& point) const;
    void createBubbles(const engine::Vec2& point);

    const engine::Rect& getSlotRect() const { return slotRect; }

protected:
    engine::RefPtr<engine::SkeletonRenderer> skeleton;
    engine::RefPtr<engine::Image> washMask;
    engine::Rect slotRect;
    bool canBeUse = true;
};

// Reports "logic_done" on every move over the mask. Its release only ends the sound and the particle.
class MySpineLogic_Towel : public MySpineLogic_Pop {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_Towel>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;

protected:
    bool towelActive = true;
};

// The shower: Logic_2 that, while used, pops every 0.1 s at most 10 of its bubbles whose anchor lies in the
// 100 x 100 square around the finger.
class MyLogic_2 : public Logic_2 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_2>(); }

    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    // The bubbles fade out over 0.1 s and leave their parent.
    void clearResults() override;

    void addNode(const engine::Vector<engine::Node*>& nodes);
    void checkBubbles(float dt);
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const;
    void canCheckBubbles(float dt);

protected:
    bool canCheck = true;
    engine::Vec2 touchPoint;
};
