/*
 * Holds the steps that the paint logics share. A logic goes from its bean to the armature, from
 * there to a bone and to the painter shown on it, and makes a painter from a texture when the bone
 * has none. The lookups answer null instead of failing, so they can be chained and the caller
 * checks the end result. LogicTimers ties scheduled calls to the life of their owner.
 */
#include "depends/component/runtimetool/tool_effect/LogicSupport.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/scribble/ScribbleArmatureNode.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/Tint.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace logic_support {

using engine::armature::Armature;
using engine::armature::Bone;

LogicTimers::~LogicTimers() {
    // Without a scheduler nothing was ever scheduled, so there is nothing to stop.
    if (_scheduler)
        _scheduler->unscheduleAllForTarget(_owner);
}

engine::Scheduler* LogicTimers::scheduler() {
    // Fetched at the first scheduling and then kept. stop and isScheduled read the field directly,
    // so they never fetch it.
    if (!_scheduler)
        _scheduler = engine::Director::getInstance()->getScheduler();
    return _scheduler.get();
}

void LogicTimers::every(engine::SEL_SCHEDULE selector, float interval) {
    scheduler()->schedule(selector, _owner, interval, engine::Scheduler::REPEAT_FOREVER, 0, false);
}

void LogicTimers::once(engine::SEL_SCHEDULE selector, float delay) {
    // Interval 0 and repeat 0 give a single call after the delay.
    scheduler()->schedule(selector, _owner, 0, 0, delay, false);
}

void LogicTimers::stop(engine::SEL_SCHEDULE selector) {
    if (_scheduler)
        _scheduler->unschedule(selector, _owner);
}

bool LogicTimers::isScheduled(engine::SEL_SCHEDULE selector) const {
    return _scheduler && _scheduler->isScheduled(selector, _owner);
}

Armature* armatureOf(const ToolBean* bean) {
    // The cast also answers null for a null target, so callers need only one check.
    return bean ? dynamic_cast<Armature*>(bean->target) : nullptr;
}

Armature* takeArmature(const ToolBean* bean) {
    Armature* armature = armatureOf(bean);
    if (!armature)
        engine::log("传入数据与逻辑处理类所需数据不符...");
    return armature;
}

ScribbleArmatureNode* bonePainter(Bone* bone) {
    return bone ? dynamic_cast<ScribbleArmatureNode*>(bone->getDisplayRenderNode()) : nullptr;
}

ScribbleArmatureNode* findBonePainter(Armature* armature, const std::string& boneName) {
    return armature ? bonePainter(armature->getBone(boneName)) : nullptr;
}

engine::Texture2D* loadTexture(const std::string& path) {
    // An empty path is a normal case, a bean without a picture, and does not reach the cache.
    return path.empty() ? nullptr : engine::Director::getInstance()->getTextureCache()->addImage(path);
}

ScribbleArmatureNode* makeBonePainter(engine::Texture2D* texture) {
    // The texture must not be null; callers check the result of loadTexture first.
    ScribbleArmatureNode* painter = ScribbleArmatureNode::create(texture->getContentSize());
    if (!painter) {
        engine::log("bone painter of %d x %d could not be made", texture->getPixelsWide(),
                    texture->getPixelsHigh());
        return nullptr;
    }
    painter->disable();
    return painter;
}

void showOnBone(ScribbleArmatureNode* painter, Bone* bone) {
    bone->addDisplay(painter, 0);
    bone->changeDisplayWithIndex(0, true);
}

void takeArmatureTransform(ScribbleArmatureNode* painter, Armature* armature) {
    painter->setArmatureTransform(armature->getNodeToWorldTransform());
}

void useBrush(ScribbleArmatureNode* painter, const std::string& path, Scribble::BrushType type) {
    painter->useBrush(path, type, 1.0f);
}

void fadeAndReset(engine::Vector<engine::Node*>& results, ScribbleNode* painter) {
    // Done before the null check, so the results are emptied even when there is no painter.
    results.clear();
    if (!painter)
        return;
    // A painter off stage runs its actions only while it counts as running. One on stage is left running:
    // its exit would also stop what keeps it over its bone or slot.
    const bool entered = !painter->isRunning();
    // The flag goes into the callback, so that onExit is called only to match an onEnter made
    // here.
    if (entered)
        painter->onEnter();
    engine::Sprite* canvas = painter->getCanvas()->getSprite();
    // The callback uses both the painter and its canvas after the fade, when the logic may already
    // have let go of them.
    engine::RefPtr<ScribbleNode> hold(painter);
    canvas->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(0.3f), engine::TintTo::create(0.3f, 0, 0, 0)),
        engine::CallFunc::create([hold, canvas, entered]() {
            hold->resetCanvas();
            // FadeOut leaves the opacity at 0, and without this the next painting would stay
            // invisible.
            canvas->setOpacity(255);
            if (entered)
                hold->onExit();
        })));
}

void fadeOutResults(engine::Vector<engine::Node*>& results, float duration) {
    for (engine::Node* node : results)
        node->runAction(
            engine::Sequence::create(engine::FadeOut::create(duration), engine::RemoveSelf::create()));
    // The list is emptied while the fades still run, so a second call does not start them again on
    // the same nodes.
    results.clear();
}

std::string boneNameOf(const ToolBean* bean) {
    return bean ? bean->boneName : std::string();
}

void send(const std::string& eventName, Tool* tool, const std::string& name) {
    LogicData data(tool, name);
    sendLogicEvent(eventName, data);
}

} // namespace logic_support
