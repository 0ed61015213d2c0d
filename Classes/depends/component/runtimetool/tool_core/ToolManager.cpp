/*
 * Gives each touch to at most one tool and turns it into a click, a hold or a drag, running the
 * tool's logic, named effects and scene callbacks in step. The hit test picks currentTool, with
 * activeTool as the fallback; a 0.3 second hold or more than 10 units of movement then starts the
 * use. canUse, inUse, outside, dragDistance and savedZ carry the state between touch events.
 * Effects and callbacks may put the tool down, so handlers hold a reference and ask isDriving
 * before going on. registerManager must come before registerTool.
 */
#include "depends/component/runtimetool/tool_core/ToolManager.h"

#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/Tool.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace {
ToolManager* s_instance = nullptr;
const float kHoldDelay = 0.3f;
const float kDragThreshold = 10.0f;
const char* const kNotRegistered = "ToolManager 未注册...";
} // namespace

ToolManager* ToolManager::getInstance() {
    if (!s_instance) {
        s_instance = new ToolManager();
        s_instance->init();
    }
    return s_instance;
}

void ToolManager::releaseManager() {
    if (!s_instance)
        return;
    ToolManager* manager = s_instance;
    if (manager->getParent())
        manager->clear(true);
    manager->clearToolfnCall();
    // Emptied before the release, so getInstance cannot hand out a manager that is being
    // destroyed.
    s_instance = nullptr;
    manager->release();
}

bool ToolManager::init() {
    if (!Node::init())
        return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    return true;
}

ToolManager::~ToolManager() {
    engine::safeRelease(activeTool);
    engine::safeRelease(currentTool);
}

void ToolManager::registerManager(engine::Node* node, int zOrder) {
    if (!node) {
        engine::log("ToolManager::registerManager: node is null");
        return;
    }
    ENGINE_ASSERT(getParent() == nullptr, "ToolManager 已注册,要重新注册请先调用clear()");
    // If execution gets past the assert, this keeps the node from being added and the listener
    // from being set up a second time.
    if (getParent())
        return;
    node->addChild(this, zOrder);
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // A touch for which toolTouchBegin returns true goes no further; one it turns down passes on
    // to the listeners behind.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return toolTouchBegin(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        toolTouchMove(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        toolTouchEnd(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        toolTouchCancel(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ToolManager::unregisterManager() {
    // The removal below skips the cleanup, so the listener and the countdown are taken away by
    // hand.
    getEventDispatcher()->removeEventListenersForTarget(this);
    unschedule(schedule_selector(ToolManager::executeMoveEffect));
    removeFromParentAndCleanup(false);
}

// With forgetTools false the tools stay registered and only the active and current ones are let
// go. A use in progress is dropped without executeLogicUp or an after-effect.
void ToolManager::clear(bool forgetTools) {
    // Off the scene without a cleanup: a cleanup means the scene is gone and forgets the tools.
    unregisterManager();
    if (forgetTools)
        tools.clear();
    setActive(nullptr);
    setCurrent(nullptr);
}

void ToolManager::cleanup() {
    Node::cleanup();
    forgetTools();
    // The manager can outlive the scene, so a scroll or drag left unfinished must not carry over
    // into the next one.
    inScroll = false;
    dragDistance = 0;
}

void ToolManager::forgetTools() {
    tools.clear();
    setActive(nullptr);
    setCurrent(nullptr);
}

void ToolManager::clearToolfnCall() {
    toolBeginCallback = nullptr;
    toolMoveCallback = nullptr;
    toolEndCallback = nullptr;
    toolClickCallback = nullptr;
    touchToolCallback = nullptr;
    toolNotUseCallback = nullptr;
}

void ToolManager::registerTool(Tool* tool) {
    if (!tool) {
        engine::log("ToolManager::registerTool: tool is null");
        return;
    }
    if (!getParent()) {
        engine::log("%s", kNotRegistered);
        return;
    }
    if (tools.contains(tool))
        return;
    tools.pushBack(tool);
    // The logic comes before the default effect, which therefore finds it in place.
    tool->refreshLogic(tool->getLogicCode());
    runDefault(tool);
    // maxZ only rises here. If the highest tool so far is at z 7, it is 7, and toolTouchBegin
    // lifts a touched tool to 8.
    maxZ = std::max(maxZ, tool->getLocalZOrder());
}

// A name's position in the list is the index the tools carry. With "none" and "Effect" stored,
// "Effect" gives 1 and a new name is appended as 2. Removing or reordering entries would make
// indexes already given out point at other names.
int ToolManager::indexOf(std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end())
        return static_cast<int>(it - names.begin());
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
}

OperateLogic* ToolManager::getLogic(int index) const {
    if (index < 0 || index >= static_cast<int>(logicNames.size())) {
        engine::log("无效的逻辑处理下标:%d", index);
        return nullptr;
    }
    const std::string& name = logicNames[index];
    // The cast gives null both for an unknown name and for an object that is not a logic, so one
    // check covers the two.
    OperateLogic* logic = dynamic_cast<OperateLogic*>(RuntimeFactory::getInstance()->getRuntimeByName(name));
    // An empty cell means no logic; any other name should make one.
    if (!logic && !name.empty())
        engine::log("没有找到名为%s的逻辑", name.c_str());
    return logic;
}

void ToolManager::executeEffect(Tool* tool, int index, const std::vector<std::string>& names,
                                bool isOutside) {
    if (index < 0 || index >= static_cast<int>(names.size())) {
        engine::log("无效的效果下标:%d", index);
        return;
    }
    const std::string name = names[index];
    if (name == "none") {
        engine::log("无效果");
        return;
    }
    // The lock silences all phases, the after-effect included, so a caller that wants that one has
    // to unlock the tool first.
    if (!tool || tool->isActionLock())
        return;
    // A logic name in an effect column is no effect.
    Effect* effect = dynamic_cast<Effect*>(RuntimeFactory::getInstance()->getRuntimeByName(name));
    if (!effect) {
        engine::log("没有找到名为%s的效果", name.c_str());
        return;
    }
    // The effect may make the tool's last owner let go; the hold keeps the tool alive until
    // execute returns.
    engine::RefPtr<Tool> hold(tool);
    effect->execute(tool, isOutside);
}

// The default effect is told false even if a touch is being handled; the other phases pass on the
// flag of the current touch.
void ToolManager::runDefault(Tool* tool) {
    executeEffect(tool, tool->getDefaultState(), defaultNames, false);
}
void ToolManager::runBefore(Tool* tool) {
    executeEffect(tool, tool->getBeforeState(), beforeNames, outside);
}
void ToolManager::runUsing(Tool* tool) {
    executeEffect(tool, tool->getUsingState(), usingNames, outside);
}
void ToolManager::runAfter(Tool* tool) {
    executeEffect(tool, tool->getAfterState(), afterNames, outside);
}
void ToolManager::runClick(Tool* tool) {
    executeEffect(tool, tool->getClickState(), clickNames, outside);
}

void ToolManager::callBack(const ToolCallback& callback, Tool* tool) {
    if (!callback)
        return;
    // The callback may clear the callbacks, this one included, while it runs.
    ToolCallback copy = callback;
    copy(tool);
}

void ToolManager::setCurrent(Tool* tool) {
    engine::assignRetained(currentTool, tool);
}

void ToolManager::setActive(Tool* tool) {
    engine::assignRetained(activeTool, tool);
}

void ToolManager::enterActive(Tool* tool) {
    setActive(tool);
}

// Both members are emptied before the logic and the after-effect run, so code they call already
// finds no active tool. The local reference keeps the tool alive through that.
void ToolManager::exitActive() {
    engine::RefPtr<Tool> active(activeTool);
    if (active && active.get() == currentTool) {
        // Put down by its own touch: nothing else will bring it back to its place in the shelf.
        active->setLocalZOrder(savedZ);
        setCurrent(nullptr);
    }
    setActive(nullptr);
    if (!active)
        return;
    active->executeLogicUp();
    runAfter(active.get());
}

bool ToolManager::isToolCanUse() const {
    if (!touchToolCallback)
        return true;
    if (!currentTool)
        return false;
    // Tool and predicate are held locally, because the predicate may clear the callbacks or change
    // the current tool while it runs.
    engine::RefPtr<Tool> tool(currentTool);
    ToolPredicate predicate = touchToolCallback;
    return predicate(tool.get());
}

// Ends the use but leaves currentTool set, unlike toolExit. With canUse false the rest of the
// touch passes the tool by, and cancelStaleTool lets it go when the next touch begins.
void ToolManager::toolExitUse() {
    canUse = false;
    engine::RefPtr<Tool> tool(currentTool);
    if (!tool)
        return;
    tool->setLocalZOrder(savedZ);
    if (inUse) {
        // Use had started: the logic must stop its sound, particle and timers.
        inUse = false;
        tool->executeLogicUp();
    }
    // Unlocked first, so that the after-effect runs and its stop ends the old animation.
    tool->setActionLock(false);
    runAfter(tool.get());
}

void ToolManager::toolExit(bool runAfterEffect) {
    canUse = false;
    engine::RefPtr<Tool> tool(currentTool);
    if (!tool)
        return;
    tool->setLocalZOrder(savedZ);
    if (inUse) {
        inUse = false;
        tool->executeLogicUp();
    }
    if (runAfterEffect)
        runAfter(tool.get());
    // The after-effect may have made another tool current, and that one must not be dropped.
    if (currentTool == tool.get())
        setCurrent(nullptr);
}

void ToolManager::delayToExecuteMoveEffect() {
    inUse = false;
    // Every touch gets its own countdown.
    unschedule(schedule_selector(ToolManager::executeMoveEffect));
    scheduleOnce(schedule_selector(ToolManager::executeMoveEffect), kHoldDelay);
}

void ToolManager::stopExecuteMoveEffect(bool markInUse) {
    unschedule(schedule_selector(ToolManager::executeMoveEffect));
    if (markInUse)
        inUse = true;
}

// Runs when the finger has rested for the hold delay without starting a drag. inUse is set before
// the logic is called, so a toolExit from inside it also sends executeLogicUp. The using effect
// comes before the begin callback here, while a drag start calls them the other way round.
void ToolManager::executeMoveEffect(float) {
    engine::RefPtr<Tool> tool(currentTool);
    if (!tool || !canUse)
        return;
    inUse = true;
    tool->executeLogicDown();
    if (!isDriving(tool.get()))
        return;
    runUsing(tool.get());
    // A pick-up effect on the tool already in the hand puts it down; then there is no use to begin.
    if (isDriving(tool.get()))
        callBack(toolBeginCallback, tool.get());
}

void ToolManager::refuse(Tool* tool) {
    callBack(toolNotUseCallback, tool);
    toolExitUse();
}

// Lets go of a tool whose earlier touch did not clear it, for instance after a refusal. It has to
// run before toolTouchBegin overwrites savedZ, which still holds this tool's z order.
void ToolManager::cancelStaleTool() {
    engine::RefPtr<Tool> stale(currentTool);
    if (!stale)
        return;
    getEventDispatcher()->dispatchCustomEvent("cancel_current_tool", stale.get());
    stale->setLocalZOrder(savedZ);
    runAfter(stale.get());
    if (currentTool == stale.get())
        setCurrent(nullptr);
}

void ToolManager::forgetTouch(engine::Touch* touch) {
    // The active and current tools are added because they may no longer be registered. A tool
    // listed twice is merely checked twice.
    engine::Vector<Tool*> holders(tools);
    if (activeTool)
        holders.pushBack(activeTool);
    if (currentTool)
        holders.pushBack(currentTool);
    for (Tool* tool : holders) {
        if (tool->getCurrentTouch() == touch)
            tool->setCurrentTouch(nullptr);
    }
}

bool ToolManager::toolTouchBegin(engine::Touch* touch, engine::Event* event) {
    if (!getParent()) {
        engine::log("%s", kNotRegistered);
        return false;
    }
    if (tools.empty() || !touch)
        return false;
    // A countdown still pending belongs to the previous touch and must not start a use for this
    // one.
    unschedule(schedule_selector(ToolManager::executeMoveEffect));
    cancelStaleTool();

    Tool* hit = nullptr;
    // The loop runs over a copy, so changes to the list cannot disturb it. The tool registered
    // first wins a hit, whatever its z order.
    engine::Vector<Tool*> candidates(tools);
    for (Tool* tool : candidates) {
        if (tool->toolTouchBegin(touch, event)) {
            hit = tool;
            break;
        }
    }
    setCurrent(hit);
    inUse = false;
    outside = false;
    // Touching another tool puts down the one in the hand. That one gets this touch first, so its
    // after-effect can read where the finger is.
    if (hit && activeTool && activeTool != hit) {
        activeTool->setCurrentTouch(touch);
        exitActive();
    }
    if (!hit && activeTool) {
        outside = true;
        setCurrent(activeTool);
    }
    engine::RefPtr<Tool> tool(currentTool);
    if (!tool)
        return false;

    dragDistance = 0;
    canUse = true;
    // Read before the lift, or the tool's place among the others would be lost: with maxZ at 7, a
    // tool at z 3 goes to 8 and later back to 3.
    savedZ = tool->getLocalZOrder();
    tool->setLocalZOrder(maxZ + 1);
    tool->setCurrentTouch(touch);
    // During a scroll a forbidden tool is neither refused nor started. canUse stays true and the
    // touch is taken, so the question is asked again later.
    if (!isToolCanUse()) {
        if (!inScroll)
            refuse(tool.get());
    } else {
        runBefore(tool.get());
        if (isDriving(tool.get()))
            delayToExecuteMoveEffect();
    }
    return true;
}

void ToolManager::toolTouchMove(engine::Touch* touch, engine::Event* event) {
    engine::RefPtr<Tool> tool(currentTool);
    if (!tool || !canUse || !touch)
        return;
    // A use begun by a hold comes here from its first move, with no distance needed.
    if (dragDistance > kDragThreshold || inUse) {
        tool->toolTouchMove(touch, event);
        tool->executeLogicMove(touch);
        if (isDriving(tool.get()))
            callBack(toolMoveCallback, tool.get());
        return;
    }
    // Adds up the path, not the distance from the start, so moving back and forth counts. Moves of
    // 4, 4 and 3 give 4, 8 and 11, and the third starts the drag.
    dragDistance += touch->getDelta().length();
    if (dragDistance <= kDragThreshold)
        return;
    if (!isToolCanUse()) {
        if (!inScroll)
            refuse(tool.get());
        return;
    }
    // The drag start: the use sprite follows from the next move on.
    stopExecuteMoveEffect(true);
    tool->executeLogicDown();
    if (!isDriving(tool.get()))
        return;
    callBack(toolBeginCallback, tool.get());
    if (!isDriving(tool.get()))
        return;
    runUsing(tool.get());
    // A pick-up effect on the tool already in the hand puts it down: the use that has begun ends with it.
    if (!isDriving(tool.get()))
        callBack(toolEndCallback, tool.get());
}

void ToolManager::toolTouchEnd(engine::Touch* touch, engine::Event* event) {
    dragDistance = 0;
    engine::RefPtr<Tool> tool(currentTool);
    if (tool && canUse) {
        tool->setLocalZOrder(savedZ);
        tool->toolTouchEnd(touch, event);
        // A started use ends with the logic, the after-effect and the end callback. Without one, a
        // permitted touch is a click: logic, click callback, then click effect.
        if (inUse) {
            tool->executeLogicUp();
            if (isDriving(tool.get()))
                runAfter(tool.get());
            if (isDriving(tool.get()))
                callBack(toolEndCallback, tool.get());
        } else if (!isToolCanUse()) {
            if (!inScroll)
                refuse(tool.get());
        } else {
            // The finger is up, so the countdown must not fire any more. With inUse set, a
            // toolExit made during the click also calls executeLogicUp.
            stopExecuteMoveEffect(true);
            tool->executeLogicClick();
            if (isDriving(tool.get()))
                callBack(toolClickCallback, tool.get());
            if (isDriving(tool.get()))
                runClick(tool.get());
        }
        if (currentTool == tool.get())
            setCurrent(nullptr);
    }
    // Done even when no usable tool was found, so that a refused touch does not stay stored in a
    // tool.
    forgetTouch(touch);
}

void ToolManager::toolTouchCancel(engine::Touch* touch, engine::Event* event) {
    dragDistance = 0;
    unschedule(schedule_selector(ToolManager::executeMoveEffect));
    engine::RefPtr<Tool> tool(currentTool);
    if (tool && canUse) {
        // The logic and the scene hear of an end only when they heard of a start.
        const bool started = inUse;
        if (started)
            tool->executeLogicUp();
        if (isDriving(tool.get())) {
            tool->setLocalZOrder(savedZ);
            tool->toolTouchEnd(touch, event);
            // Runs even if no use had started, because the before-effect may already have changed
            // the sprites.
            runAfter(tool.get());
        }
        if (started && isDriving(tool.get()))
            callBack(toolEndCallback, tool.get());
        if (currentTool == tool.get())
            setCurrent(nullptr);
    }
    forgetTouch(touch);
}
