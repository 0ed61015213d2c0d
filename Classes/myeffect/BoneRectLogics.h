// The game's bone-rectangle logics: a reporter of listed bones, two hiders, a five-step fader and a hair
// rubber that swaps a hair bone's picture while rubbing at the sides of the head.
#pragma once

#include "depends/component/runtimetool/tool_effect/RectLogics.h"

#include "engine/base/Geometry.h"

#include <cstdint>

// Knows exactly the bones listed in the bean's "{a,b,...}" and reports every move over one.
class MyLogic_3 : public OperateLogic_rect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_3>(); }

    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
};

// Logic_6: hides the bone under the finger and reports it on every such move.
class MyLogic_e6 : public Logic_6 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_e6>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
};

// MyLogic_e6 that acts only while the tool's use picture shows.
class Logic_6_visiable : public OperateLogic_rect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_6_visiable>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
};

// Fades the bone under the finger in five steps, one per 22 counted moves.
class Logic_8_s : public OperateLogic_rect {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_8_s>(); }

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;

protected:
    int32_t moveCount = 0;
};

// Every 92nd counted move at the sides of the head over the bean's bone: a particle puff and the bone shows
// "hair/<targetPath>/<hairIndex>.png".
class Mylogic_8_EX : public Logic_8 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Mylogic_8_EX>(); }
    Mylogic_8_EX();

    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    virtual void updateIndex(long value) { hairIndex = value; }

protected:
    engine::Size visibleSize;
    long hairIndex = 1;
};
