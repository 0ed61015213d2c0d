// A tool's long-lived worker: it acts on the model while the tool is used and reports through custom events.
// The base plays the bean's sounds and shows the bean's particle at the tool's action point.
//
// A logic is made when its tool is registered with the tool manager and lives as long as the tool holds it.
#pragma once

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace engine {
class ParticleSystemQuad;
}

class Tool;

class OperateLogic : public engine::Ref {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<OperateLogic>(); }

    OperateLogic() = default;
    // Stops a loop sound still playing and takes the particle out of the scene.
    ~OperateLogic() override;
    virtual bool init() { return true; }

    virtual void dataRefresh();
    // Points are world positions of the tool's response point.
    virtual void touchDown(const engine::Vec2& point);
    virtual void touchMove(const engine::Vec2& previous, const engine::Vec2& current);
    virtual void touchEnd(const engine::Vec2& point);
    virtual void touchClick(const engine::Vec2& point);
    virtual void addResult(engine::Node* node);
    virtual void clearResults() {}

    // Stores the bean (the tool's own) and refreshes the logic from it.
    void setData(ToolBean* bean);
    void setToolAndNode(Tool* tool, engine::Node* parentNode);
    // The owning tool is going away: nothing it owns may be reached any more.
    void forgetTool();
    engine::Vector<engine::Node*>& getLogicResults() { return results; }
    // Forgets the results; the nodes stay where they are.
    void forceClearResult() { results.clear(); }

    ToolBean* getBean() const { return bean; }
    Tool* getTool() const { return tool; }
    engine::Node* getParentNode() const { return parentNode; }
    uint32_t getLoopSoundId() const { return loopSoundId; }
    engine::ParticleSystemQuad* getParticle() const { return particle; }

protected:
    ToolBean* bean = nullptr;
    engine::Vector<engine::Node*> results;
    Tool* tool = nullptr;
    engine::Node* parentNode = nullptr;
    uint32_t loopSoundId = 0;
    // The particle system; retained, so that it outlives a parent that goes away first.
    engine::ParticleSystemQuad* particle = nullptr;

private:
    void dropParticle();
};
