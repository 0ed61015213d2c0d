// The game's logics on a bone armature model, each a small change to a stock logic: two foam makers, a
// painter whose strokes fade on release, a faster bubble popper, a multi-bone eraser that reports on
// release, and four item painters with other brush blends.
#pragma once

#include "depends/component/runtimetool/tool_effect/BubbleLogics.h"
#include "depends/component/runtimetool/tool_effect/PaintLogics.h"

// Random-size bubbles under the model (z-order -1) over the opaque pixels of the bone's picture at its
// setup scale; at most one per 0.02 s and at most 151 held.
class MyLogic_1 : public Logic_3 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_1>(); }

    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    virtual void createBubbles(const engine::Vec2& point);
    void readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY);
};

// Random-size bubbles over the model (z-order 10) on every qualifying move, at the picture's own size.
class MyLogic_5 : public Logic_3 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_5>(); }

    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    virtual void createBubbles(const engine::Vec2& point);
    void readSpritePixels(engine::Sprite* sprite);
};

// Logic_1 whose painting fades away on every release.
class MyLogic_e1 : public Logic_1 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_e1>(); }

    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;
};

// Logic_4 checking every 0.1 s.
class MyLogic_e4 : public Logic_4 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_e4>(); }

    void touchDown(const engine::Vec2& point) override;
};

// Logic_11 that gives its painters the bean's brush as a multiplying eraser on release and reports then.
class MyLogic_11 : public Logic_11 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_11>(); }

    void touchEnd(const engine::Vec2& point) override;
};

// Logic_10 whose painter takes a new item's picture at once.
class MyLogic_4 : public Logic_10 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_4>(); }

    using Logic_10::updateIndex;
    virtual void updateIndex(int value);
};

// Logic_10 with items in numbered groups: "makeup/<targetPath>/<group>/<index>.png".
class MyLogic_4_ex : public Logic_10 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_4_ex>(); }

    using Logic_10::updateIndex;
    virtual void updateIndex(int group, int value);
};

// MyLogic_4 painting with the bean's brush over what is there (premultiplied blend), at a 0.05 rate.
class MyLogic_4_s : public Logic_10 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_4_s>(); }

    void touchDown(const engine::Vec2& point) override;
    using Logic_10::updateIndex;
    virtual void updateIndex(int value);
};

// MyLogic_4_s with the alpha blend.
class MyLogic_4_s_alpha : public Logic_10 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MyLogic_4_s_alpha>(); }

    void touchDown(const engine::Vec2& point) override;
    using Logic_10::updateIndex;
    virtual void updateIndex(int value);
};
