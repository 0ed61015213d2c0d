/*
 * Runs the sound and particle side of a tool's use: touchDown starts the loop and shows the
 * particle, touchMove keeps it at the action point, touchEnd silences the loop and parks the
 * particle. setToolAndNode has to come before setData, because the refresh adds the particle to
 * the parent node known at that moment. Tool, parent and bean are plain pointers, which forgetTool
 * empties.
 */
#include "depends/component/runtimetool/tool_core/OperateLogic.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "manage/QKAudioUtil.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Node.h"

namespace {
const engine::Vec2 kParkedPosition(-100, -100);
const int kParticleZOrder = 50;
} // namespace

OperateLogic::~OperateLogic() {
    if (loopSoundId != 0)
        QKAudioUtil::getInstance()->stopEffectBySoundId(loopSoundId);
    dropParticle();
}

// Leaving the parent gives up the parent's reference and release gives up the logic's own, so the
// pointer stays valid until the last call.
void OperateLogic::dropParticle() {
    if (!particle)
        return;
    particle->removeFromParent();
    particle->release();
    particle = nullptr;
}

void OperateLogic::setData(ToolBean* newBean) {
    bean = newBean;
    dataRefresh();
}

void OperateLogic::setToolAndNode(Tool* newTool, engine::Node* newParentNode) {
    tool = newTool;
    parentNode = newParentNode;
}

void OperateLogic::forgetTool() {
    tool = nullptr;
    parentNode = nullptr;
    bean = nullptr;
}

void OperateLogic::dataRefresh() {
    if (!bean || bean->particle.empty())
        return;
    dropParticle();
    // A file that cannot be loaded (logged by the engine) leaves the logic without a particle.
    particle = engine::ParticleSystemQuad::create(bean->particle);
    if (!particle)
        return;
    particle->retain();
    particle->setVisible(false);
    particle->setPosition(kParkedPosition);
    if (parentNode)
        parentNode->addChild(particle, kParticleZOrder);
}

void OperateLogic::touchDown(const engine::Vec2&) {
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    // A second touchDown without a touchEnd would overwrite the id and leave the first loop
    // playing with nothing to stop it by.
    if (loopSoundId != 0)
        audio->stopEffectBySoundId(loopSoundId);
    loopSoundId = audio->playEffect(bean ? bean->soundLoop : std::string(), true);
    if (particle) {
        particle->setVisible(true);
        if (tool)
            particle->setPosition(tool->getActionPos());
    }
}

void OperateLogic::touchMove(const engine::Vec2&, const engine::Vec2&) {
    if (particle && tool)
        particle->setPosition(tool->getActionPos());
}

void OperateLogic::touchEnd(const engine::Vec2&) {
    QKAudioUtil::getInstance()->stopEffectBySoundId(loopSoundId);
    loopSoundId = 0;
    if (particle) {
        particle->setVisible(false);
        particle->setPosition(kParkedPosition);
    }
}

void OperateLogic::touchClick(const engine::Vec2&) {
    QKAudioUtil::getInstance()->playEffect(bean ? bean->soundClick : std::string(), false);
}

// A node reported again is kept once.
void OperateLogic::addResult(engine::Node* node) {
    if (node && !results.contains(node))
        results.pushBack(node);
}
