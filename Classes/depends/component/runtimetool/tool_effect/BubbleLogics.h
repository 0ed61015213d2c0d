// The stock foam and rinse logics. Foam logics sprinkle bubble sprites into the logic's parent node where the
// bone's picture is opaque under the finger; rinse logics pop the bubbles of their results near the finger.
// Bubbles stay in the results, so a scene can hand them from a foam logic to a rinse logic.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_effect/LogicSupport.h"
#include "depends/component/runtimetool/tool_effect/PaintLogics.h"

#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Sprite;
}

// Bubbles that grow from 0.1 to full size over 0.3 s, at most one per 0.02 s, where the previous point of a
// move lies over an opaque pixel of the bone's skin.
class Logic_3 : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_3>(); }

    bool init() override;
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    // The bubbles fade out over 0.3 s and leave their parent.
    void clearResults() override;

    // The skin's whole texture, rows top-down.
    void readSpritePixels(engine::Sprite* sprite);
    // Inside the skin's rectangle (edges included) and over a pixel whose alpha is not 0.
    bool isInRect(const engine::Vec2& point) const;
    void createBubbles(const engine::Vec2& point);
    void canCreateBubbles(float dt);

    const engine::Rect& getSkinRect() const { return skinRect; }

protected:
    engine::RefPtr<engine::armature::Armature> armature;
    bool canCreate = true;
    engine::Rect skinRect;
    std::string bubbleImage;
    engine::RefPtr<engine::Image> skinPixels;
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    logic_support::LogicTimers timers{this};

    // The refresh up to the bone's display: the particle, the bubble image, the armature and the bone
    // (reported when missing). Null when any is missing.
    engine::Node* refreshDisplay(engine::armature::Bone** bone);
    // The refresh of the variants that take any sprite as the display, sized by the bone's setup scale or
    // at the display's own size.
    void refreshSpriteSkin(bool boneScale);
    // Renders the sprite (anchor at its bottom-left, at the origin) into an image of the size.
    void readPixels(engine::Sprite* picture, int width, int height);
    // The sprite's frame scaled by the factors.
    void readFramePixels(engine::Sprite* sprite, float scaleX, float scaleY);
    // A bubble sprite at the point in the parent node, or null (the gate is opened again).
    engine::Sprite* makeBubble(const engine::Vec2& point, int zOrder);
    // A bubble that grows to a random size over 0.1 s.
    engine::Sprite* makeRandomBubble(const engine::Vec2& point, int zOrder);
    // A random bubble at most every 0.02 s and none while more than 150 are held.
    void createGatedRandomBubble(const engine::Vec2& point, int zOrder);
};

// Bubbles of random size (0.5 to 1.4) over 0.1 s at z-order -1, sized by the bone's setup scale; at most
// one per 0.02 s and none while more than 150 are held.
class Logic_1_ext : public Logic_3 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_1_ext>(); }

    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    virtual void createBubbles(const engine::Vec2& point);
    // The skin's sprite frame scaled by the factors.
    void readSpritePixels(engine::Sprite* sprite, float scaleX, float scaleY);
};

// Bubbles of random size over 0.1 s at z-order -1 on every qualifying move, without gate or cap.
class Logic_5_ext : public Logic_3 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_5_ext>(); }

    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    virtual void createBubbles(const engine::Vec2& point);
    // The skin's sprite frame at its content size.
    void readSpritePixels(engine::Sprite* sprite);
};

// Pops the bubbles of its results while touched: every 0.3 s at most 10, each shrinking over 0.3 s.
class Logic_4 : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_4>(); }

    bool init() override { return true; }
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    void checkBubbles(float dt);
    // A sample of the 45-degree line through the point, from x = point.x / 20 up to the point, lies in the
    // rectangle from the node's anchor (in the world) with its unscaled size.
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const;
    // Appends the nodes not held yet.
    void addNode(const engine::Vector<engine::Node*>& nodes);
    void canCheckBubbles(float dt);

protected:
    bool canCheck = true;
    engine::Vec2 touchPoint;
    logic_support::LogicTimers timers{this};
};

// Logic_2 that also pops the bubbles of its results every 0.1 s (50 samples, shrinking over 0.2 s).
class Logic_2_ext : public Logic_2 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_2_ext>(); }

    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    // The bubbles fade out over 0.1 s and leave their parent.
    void clearResults() override;

    void checkBubbles(float dt);
    bool isCrossRect(engine::Node* node, const engine::Vec2& point) const;
    void addNode(const engine::Vector<engine::Node*>& nodes);
    void canCheckBubbles(float dt);

protected:
    bool canCheck = true;
    engine::Vec2 touchPoint;
};

namespace logic_support {
// A pop check over the results: the nodes `crosses` accepts shrink to 0.1 over `shrink` s and leave, and
// leave the results at once; at most 10 per check. A node that another logic has already taken away or is
// popping only leaves the results.
void popBubbles(engine::Vector<engine::Node*>& results, const std::function<bool(engine::Node*)>& crosses,
                float shrink);
bool crossesDiagonal(engine::Node* node, const engine::Vec2& point, int samples);
void appendNew(engine::Vector<engine::Node*>& results, const engine::Vector<engine::Node*>& nodes);
// 0.5, 0.6, ... 1.4 from the C library's generator.
float randomBubbleScale();
} // namespace logic_support
