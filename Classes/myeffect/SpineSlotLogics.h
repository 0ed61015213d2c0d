// The game's make-up logics on a skeleton model: each drives the slot painter of one slot (shared through
// the painter cache), so that strokes reveal a target picture on that slot; SpineLogic2 erases on several
// slots.
//
// The skeleton and the painters are held retained: a tool, and with it its logic, can outlive the scene of
// the model, and another logic can drop a shared painter from the cache.
#pragma once

#include "depends/component/runtimetool/tool_effect/PaintLogics.h"
#include "depends/component/scribble/ScribbleSpineNode.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/skeleton/SkeletonRenderer.h"

#include <string>
#include <vector>

// What the painting classes share: their fields, the touches, the fade and the index. Not registered.
class SlotPaintLogic : public Logic_MakeUp {
public:
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void clearResults() override;
    // The new picture takes effect at the next touch down.
    void updateIndex(long value) override;

    const std::string& getTargetFile() const { return targetFile; }
    ScribbleSpineNode* getScribbleNode() const { return scribbleNode.get(); }

protected:
    std::string targetFile;
    engine::RefPtr<engine::SkeletonRenderer> skeleton;
    engine::RefPtr<ScribbleSpineNode> scribbleNode;

    // "makeup/<targetPath>/<index>.png".
    virtual std::string targetFileOf(long value) const;
    // The skeleton, the slot (logged when missing), the target file and the cached painter, put on this
    // skeleton's slot. Null when the skeleton or the slot is missing.
    engine::spSlot* refreshSlot();
    // A new painter cached for the slot, showing in it, behind the model; `withTarget` gives it the target
    // file. Null when none can be made.
    ScribbleSpineNode* makePainter(engine::spSlot* slot, bool withTarget);
    // With its own touch handling on for a moment: the brush, and one stamp at the world origin when asked.
    void startWithBrush(const std::string& brush, bool stamp);
    // For the classes whose painter goes with them.
    void dropPainterFromCache();

private:
    // The slot name the painter is cached under: the bean is gone when the tool goes first.
    std::string cachedSlotName;
};

// A cached painter is given the target and the brush again; "eyebrow1" starts with the whole picture; the
// painter stays in the cache when the logic goes.
class SpineLogic : public SlotPaintLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<SpineLogic>(); }

    void dataRefresh() override;
};

// Leaves a cached painter as it is, starts a new one with one stamp of the brush, takes the target again at
// every move, and drops its painter from the cache when it goes.
class SpineLogic_Ext : public SlotPaintLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<SpineLogic_Ext>(); }
    ~SpineLogic_Ext() override;

    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
};

// SpineLogic on "<targetPath>/<index>.png" whose new painter starts without a target; drops its painter
// from the cache when it goes.
class MySpineLogic_Ext : public SpineLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<MySpineLogic_Ext>(); }
    ~MySpineLogic_Ext() override;

    void dataRefresh() override;

protected:
    std::string targetFileOf(long value) const override;
};

// SpineLogic_Ext with "browmask.png" as the first brush, re-targeting only at touch down, keeping its
// painter in the cache.
class SpineLogic_Ext1 : public SlotPaintLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<SpineLogic_Ext1>(); }

    void dataRefresh() override;
};

// SpineLogic whose int index takes effect at once; drops its painter from the cache when it goes.
class SpineLogic1 : public SpineLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<SpineLogic1>(); }
    ~SpineLogic1() override;

    using SpineLogic::updateIndex;
    virtual void updateIndex(int value);
};

// Erases on the painters of several slots, "{a,b,...}"; slots without a painter yet are tried again at every
// touch down.
class SpineLogic2 : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<SpineLogic2>(); }

    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void addScibbleNodeByName();
    void addScibbleNode(ScribbleSpineNode* painter);

    const engine::Vector<ScribbleSpineNode*>& getScribbleNodes() const { return scribbleNodes; }
    const std::vector<std::string>& getPendingSlots() const { return pendingSlots; }

protected:
    engine::RefPtr<engine::SkeletonRenderer> skeleton;
    engine::Vector<ScribbleSpineNode*> scribbleNodes;
    std::vector<std::string> pendingSlots;
};
