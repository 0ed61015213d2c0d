// What the tool framework's tests stand on: a running scene with a content layer that holds the tool manager,
// tools made of solid-colour images, and a journal that effects, logics and callbacks write into.
//
// Journal entries read "<tool tag>.<what>", with "@out" when an effect ran with `outside` set:
//   effects:   A.default A.before A.using A.after A.click
//   logic:     A.down A.move A.up A.tap
//   callbacks: A.begin A.moved A.end A.clicked A.notUse     event: A.cancel
#pragma once

#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"

#include "engine/app/Harness.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Layer;
class Scene;
} // namespace engine

std::vector<std::string>& journal();
void note(Tool* tool, const std::string& what);

// The effect names of a tool's five phases and its logic name.
struct ToolNames {
    std::string defaultEffect = "JournalDefault";
    std::string beforeEffect = "JournalBefore";
    std::string usingEffect = "JournalUsing";
    std::string afterEffect = "JournalAfter";
    std::string clickEffect = "JournalClick";
    std::string logic = "JournalLogic";
};

// A journalling logic; it also counts its own instances so tests can see logics die.
class JournalLogic : public OperateLogic {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<JournalLogic>(); }
    static int& alive();
    JournalLogic() { ++alive(); }
    ~JournalLogic() override { --alive(); }
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void touchClick(const engine::Vec2& point) override;
    void dataRefresh() override;

    int refreshes = 0;
    engine::Vec2 lastDown, lastPrevious, lastCurrent;
};

class ToolStage {
public:
    explicit ToolStage(int width = 640, int height = 960);
    ~ToolStage();

    engine::Harness& harness() { return *_harness; }
    engine::Scene* scene() const { return _scene; }
    engine::Layer* content() const { return _content; }
    ToolManager* manager() const { return ToolManager::getInstance(); }

    // A solid-colour PNG of the size, written once; returns its path.
    std::string image(int width, int height);
    // A solid-colour PNG of the size written under a search path as the relative `name` (a folder of the
    // packaged assets, "spa/eye_mask1_s1.png"), so that code looking the name up finds it.
    void asset(const std::string& name, int width, int height);
    // A tool with a normal image of `size`, a use image of `useSize` and a select image of `selectSize` (no
    // select image when that is zero), tagged, given the names, placed in the content layer with its centre
    // at `centre`, and registered.
    Tool* addTool(const std::string& tag, const engine::Vec2& centre, const ToolNames& names = ToolNames(),
                  const engine::Size& size = engine::Size(80, 80),
                  const engine::Size& useSize = engine::Size(40, 40),
                  const engine::Size& selectSize = engine::Size(60, 60));
    // Only makes and names the tool, for placing it elsewhere (a shelf) before registering it.
    Tool* makeTool(const std::string& tag, const ToolNames& names = ToolNames(),
                   const engine::Size& size = engine::Size(80, 80),
                   const engine::Size& useSize = engine::Size(40, 40),
                   const engine::Size& selectSize = engine::Size(60, 60));
    // Journals the manager's six callbacks (the predicate accepts every tool whose tag is not in `refused`)
    // and the "cancel_current_tool" event.
    void journalCallbacks();
    std::vector<std::string> refused;

    void step(float seconds = 1.0f / 60) { _harness->runFor(seconds); }

private:
    std::unique_ptr<engine::Harness> _harness;
    engine::Scene* _scene = nullptr;
    engine::Layer* _content = nullptr;
    int _images = 0;
};
