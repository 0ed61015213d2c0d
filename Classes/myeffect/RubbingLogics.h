// Rubbing progress over one slot of a skeleton model, counted only in the hair zone of the screen: the
// upper third, or the upper half away from the middle third (the face). Six classes differ in the step,
// in what they report and in a particle trail that follows the finger.
//
// "logic_move" of MySpineLogic_2 carries a LogicProgress; the others' carry a LogicData.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/skeleton/SkeletonRenderer.h"

#include <cstdint>

// +2 per counted move, progress reported up to 99, done once at 100.
class MySpineLogic_2 : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_2>(); }

    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

    int32_t getProgress() const { return progress; }
    const engine::Rect& getSlotRect() const { return slotRect; }

protected:
    engine::RefPtr<engine::SkeletonRenderer> skeleton;
    engine::Size visibleSize;
    engine::Rect slotRect;
    bool canFinish = false;
    int32_t progress = 0;

    // In the hair zone, on the slot, with a skeleton.
    bool counts(const engine::Vec2& point) const;
    // "logic_done" once per touch.
    void finish();
    // "logic_move" with the tool and the slot name.
    void reportNamedMove();
};

// +2 per counted move without progress reports, with a trail particle; done once at 100.
class MySpineLogic_2_ex : public MySpineLogic_2 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_2_ex>(); }
    ~MySpineLogic_2_ex() override;

    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;

    engine::ParticleSystemQuad* getTrailParticle() const { return trailParticle.get(); }

protected:
    // Held, so that a trail that has finished and removed itself is still safe to move and remove.
    engine::RefPtr<engine::ParticleSystemQuad> trailParticle;

    void moveTrail(const engine::Vec2& point);
    void dropTrail();
};

// +1 per counted move, named progress reports up to 99, done once at 100; the trail goes then.
class MySpineLogic_2_ext : public MySpineLogic_2_ex {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_2_ext>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
};

// A named report on every counted move, never done; with the trail.
class MySpineLogic_2_ext1 : public MySpineLogic_2_ex {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_2_ext1>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
};

// MySpineLogic_2_ext1 without the trail.
class MySpineLogic_2_ext2 : public MySpineLogic_2_ex {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_2_ext2>(); }

    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
};

// +1 per counted move while its flag holds, named reports up to 99, done once at 100.
class MySpineLogic_2_ : public MySpineLogic_2 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_2_>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

protected:
    bool counting = true;
};
