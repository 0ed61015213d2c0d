// The one touch manager of the current activity's tools. It keeps the registered tools, the name tables their
// effect and logic indexes point into, and drives every touch through a tool's phases:
//
//   touch-down on an accepted tool   before-effect, and use starts after a 0.3 s hold
//   hold 0.3 s, or drag past 10      logic touchDown, using-effect, begin callback (the drag: callback first)
//   moves while in use               the use sprite follows, logic touchMove, move callback
//   release while in use             logic touchEnd, after-effect, end callback
//   release before use (a tap)       logic touchClick, click callback, click-effect
//
// A refused tool is let go: its after-effect runs at once, the rest of that touch is ignored, and the next
// touch-down sends "cancel_current_tool" and runs the after-effect again. The active tool is one a
// using-effect picked up: a touch that hits no tool drives it, with `outside` set for every effect of that
// touch.
//
// Every step that calls out (logic, scene callback, effect) may re-enter the manager; each operation holds
// its tool and goes on only while that tool is still the one it drives.
#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

class OperateLogic;
class Tool;

class ToolManager : public engine::Node {
public:
    typedef std::function<void(Tool*)> ToolCallback;
    typedef std::function<bool(Tool*)> ToolPredicate;

    // Made on first use and kept for the whole run.
    static ToolManager* getInstance();
    static void releaseManager();
    ~ToolManager() override;

    // Adds the manager to the node and starts its touch listener. Refused while it still has a parent.
    void registerManager(engine::Node* node, int zOrder);
    void unregisterManager();
    // Stops listening and leaves the parent; with `forgetTools` the tools are dropped too.
    void clear(bool forgetTools);
    void clearToolfnCall();
    void setToolBeginCallback(const ToolCallback& callback) { toolBeginCallback = callback; }
    void setToolMoveCallback(const ToolCallback& callback) { toolMoveCallback = callback; }
    void setToolEndCallback(const ToolCallback& callback) { toolEndCallback = callback; }
    void setToolClickCallback(const ToolCallback& callback) { toolClickCallback = callback; }
    void setToolNotUseCallback(const ToolCallback& callback) { toolNotUseCallback = callback; }
    void setTouchToolCallback(const ToolPredicate& callback) { touchToolCallback = callback; }

    // Makes the tool's logic and runs its default effect.
    void registerTool(Tool* tool);
    const engine::Vector<Tool*>& getTools() const { return tools; }

    // The index of the name in its table; a new name is appended.
    int addDefaultEffect(const std::string& name) { return indexOf(defaultNames, name); }
    int addBeforeEffect(const std::string& name) { return indexOf(beforeNames, name); }
    int addUsingEffect(const std::string& name) { return indexOf(usingNames, name); }
    int addAfterEffect(const std::string& name) { return indexOf(afterNames, name); }
    int addClickEffect(const std::string& name) { return indexOf(clickNames, name); }
    int addLogic(const std::string& name) { return indexOf(logicNames, name); }
    const std::vector<std::string>& getAfterNames() const { return afterNames; }
    const std::vector<std::string>& getClickNames() const { return clickNames; }
    // A new logic for the name at the index; null for a bad index or a name that makes no logic.
    OperateLogic* getLogic(int index) const;
    void executeEffect(Tool* tool, int index, const std::vector<std::string>& names, bool outside);

    void enterActive(Tool* tool);
    // Puts the picked-up tool back: its logic's touchEnd and its after-effect.
    void exitActive();
    bool isActive(Tool* tool) const { return tool && tool == activeTool; }
    Tool* getActiveTool() const { return activeTool; }
    Tool* getCurrentTool() const { return currentTool; }
    bool isToolCanUse() const;
    void toolEnterUse() { canUse = true; }
    // Lets the current tool go for the rest of this touch.
    void toolExitUse();
    void toolExit(bool runAfterEffect);
    void setToolInScroll(bool scroll) { inScroll = scroll; }
    bool isExecuteMove() const { return inUse; }

    void delayToExecuteMoveEffect();
    void stopExecuteMoveEffect(bool markInUse);
    // The end of the 0.3 s hold.
    void executeMoveEffect(float dt);

    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    void toolTouchCancel(engine::Touch* touch, engine::Event* event);

    // The scene goes away for good: nothing of it may be reached any more.
    void cleanup() override;

protected:
    ToolManager() = default;
    bool init() override;

private:
    static int indexOf(std::vector<std::string>& names, const std::string& name);
    // Still driving `tool` in this touch: nothing re-entered has dropped or let it go.
    bool isDriving(Tool* tool) const { return tool && tool == currentTool && canUse; }
    void setCurrent(Tool* tool);
    void setActive(Tool* tool);
    void runDefault(Tool* tool);
    void runBefore(Tool* tool);
    void runUsing(Tool* tool);
    void runAfter(Tool* tool);
    void runClick(Tool* tool);
    void callBack(const ToolCallback& callback, Tool* tool);
    void refuse(Tool* tool);
    void cancelStaleTool();
    // The touch is over: no tool may keep it.
    void forgetTouch(engine::Touch* touch);
    void forgetTools();

    float dragDistance = 0;
    bool inScroll = false;
    ToolCallback toolBeginCallback;
    ToolCallback toolMoveCallback;
    ToolCallback toolEndCallback;
    ToolCallback toolClickCallback;
    ToolPredicate touchToolCallback;
    ToolCallback toolNotUseCallback;
    bool outside = false;
    bool inUse = false;
    bool canUse = true;
    engine::Vector<Tool*> tools;
    // Both retained, so that a tool dropped from `tools` while it is in the hand stays valid.
    Tool* activeTool = nullptr;
    Tool* currentTool = nullptr;
    std::vector<std::string> defaultNames, beforeNames, afterNames, usingNames, clickNames, logicNames;
    int maxZ = 0;
    int savedZ = 0;
};
