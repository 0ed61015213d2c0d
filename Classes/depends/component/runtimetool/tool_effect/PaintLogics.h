// The stock logics that paint on a bone of a bone armature through a bone painter, the item-index holder and
// the event relay. The game derives its own logics from them: their fields and the order of their steps are
// what the subclasses build on.
//
// The armature and the painter are held retained: a tool, and with it its logic, can outlive the scene that
// showed the model, and a bone's display can be replaced under a painter a logic still uses.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_effect/LogicSupport.h"
#include "depends/component/scribble/ScribbleArmatureNode.h"

#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

#include <string>
#include <vector>

// Paints the bean's target picture on the bean's bone. The first touch on a bone without a painter only
// makes the painter; later touches paint and keep it in the results.
class Logic_1 : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_1>(); }

    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    // Fades the painting away.
    void clearResults() override;

protected:
    engine::RefPtr<engine::armature::Armature> armature;
    engine::RefPtr<ScribbleArmatureNode> scribbleNode;

private:
    // The painter reveals the target with a solid brush.
    void prepareStroke();
};

// Logic_1 whose painting fades away on every release.
class Logic_9 : public Logic_1 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_9>(); }

    void touchEnd(const engine::Vec2& point) override;
};

// Rubs a painting away: the painter starts with the target picture stamped in, and while the finger is down
// a tick every 0.05 s multiplies the canvas under the last segment by 0.9.
class Logic_2 : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_2>(); }

    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void schdulePaint(float dt);

protected:
    engine::Vec2 strokeFrom;
    engine::Vec2 strokeTo;
    engine::RefPtr<engine::armature::Armature> armature;
    engine::RefPtr<ScribbleArmatureNode> scribbleNode;
    logic_support::LogicTimers timers{this};
};

// Holds the item number that the activity's item grid hands over.
class Logic_MakeUp : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_MakeUp>(); }

    virtual void updateIndex(long value) { index = value; }
    long getIndex() const { return index; }

protected:
    long index = 1;
};

// Paints the picture of the chosen item, "makeup/<targetPath>/<index>.png", on the bean's bone.
class Logic_10 : public Logic_MakeUp {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_10>(); }

    void dataRefresh() override;
    void updateIndex(long value) override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void clearResults() override;

    const std::string& getTargetFile() const { return targetFile; }

protected:
    engine::RefPtr<engine::armature::Armature> armature;
    engine::RefPtr<ScribbleArmatureNode> scribbleNode;
    std::string targetFile;

    void updateTargetFile();
    // The first part of dataRefresh: the armature, the bone (logged when missing) and the target file.
    engine::armature::Bone* refreshBone();
    // A painter the bone shows already becomes the painter (null is answered); otherwise a new one of the
    // target file's size, not yet on the bone, or null when the file does not load.
    ScribbleArmatureNode* newPainter(engine::armature::Bone* bone);
    // The painter, when there is one, takes the target file at once.
    void useTargetFileNow();
    // The touch-down step with a painter: the target file, the brush (its image too when given), the solid
    // target at the rate, and the painter kept in the results.
    void prepareItemStroke(const std::string* brushImage, Scribble::BrushType type, float solidRate);
};

// Logic_10 whose new painter starts with the item's picture stamped in.
class Logic_12 : public Logic_10 {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_12>(); }

    void dataRefresh() override;
};

// Erases on the painters of several bones, "{a,b,...}". It makes no painters: names whose bone shows none
// yet are tried again at every touch down.
class Logic_11 : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_11>(); }

    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void addScibbleNodeByName();

    const engine::Vector<ScribbleArmatureNode*>& getScribbleNodes() const { return scribbleNodes; }

protected:
    engine::RefPtr<engine::armature::Armature> armature;
    engine::Vector<ScribbleArmatureNode*> scribbleNodes;
    std::vector<std::string> boneNames;
};

// Relays the touches as "logic_begin", "logic_move", "logic_done" and "logic_click" with the bean's bone
// name.
class Logic_7 : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Logic_7>(); }

    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void touchClick(const engine::Vec2& point) override;
};
