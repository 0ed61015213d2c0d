// What the stock logic tests stand on: the tool stage with a synthetic bone armature made from a document
// written in the test, pictures written in the test, logics made by name on their own tools, and a record
// of the logic events.
#pragma once

#include "kit/ToolTestKit.h"

#include "kit/ScribbleTestKit.h"

#include "depends/component/runtimetool/tool_core/LogicData.h"

#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"

#include <string>
#include <typeindex>
#include <vector>

namespace engine {
class EventListenerCustom;
class SkeletonAnimation;
} // namespace engine

// One logic event as a listener saw it.
// A registered name and the class it must make.
struct RegisteredClass {
    const char* name;
    std::type_index type;
};
// Each name makes fresh, autoreleased logics of its class, two calls two objects, none of them an effect.
void expectFreshLogicsOfTheirClass(const std::vector<RegisteredClass>& classes);

struct LogicEvent {
    std::string event;
    LogicPayload::Kind kind = LogicPayload::kNamed;
    Tool* tool = nullptr;
    std::string name;
    int progress = 0;

    bool operator==(const LogicEvent& other) const {
        return event == other.event && kind == other.kind && tool == other.tool && name == other.name &&
               progress == other.progress;
    }
};
void PrintTo(const LogicEvent& event, std::ostream* out);
LogicEvent named(const std::string& event, Tool* tool, const std::string& name);
LogicEvent progressed(const std::string& event, int progress);

// Records "logic_begin", "logic_move", "logic_done" and "logic_click" while it lives.
class LogicEventLog {
public:
    LogicEventLog();
    ~LogicEventLog();
    std::vector<LogicEvent> entries;
    size_t count(const std::string& event) const;

private:
    std::vector<engine::EventListenerCustom*> _listeners;
};

class LogicStage : public ToolStage {
public:
    explicit LogicStage(int width = 320, int height = 320);
    ~LogicStage();

    // A PNG of the pixels (straight alpha) under the writable folder, which is searched; returns the name.
    std::string picture(const std::string& name, int width, int height, const PixelFunction& pixel);
    // The armature of the document (written beside the pictures, so "image" names one of them) on the
    // content layer at the position and scale, drawn once.
    engine::armature::Armature* addArmature(const std::string& document, const std::string& name,
                                            const engine::Vec2& position, float scale = 1);
    // The skeleton of the JSON document and atlas text (written beside the pictures, so the atlas's page
    // is one of them) on the content layer at the position, drawn once so that its slots know their corners.
    engine::SkeletonAnimation* addSkeleton(const std::string& name, const std::string& json,
                                           const std::string& atlas, const engine::Vec2& position);
    // A skeleton of one region slot of the size around the skeleton's origin, over a plain page.
    engine::SkeletonAnimation* addSlotSkeleton(const std::string& slotName, int width, int height,
                                               const engine::Vec2& position);
    // A fresh logic of the registered name on a tool of its own (tagged `tag`, off the armature's way),
    // given the bean, then one frame; held by the stage.
    template <typename T>
    T* makeLogic(const std::string& name, const ToolBean& bean, const std::string& tag) {
        return dynamic_cast<T*>(makeLogic(name, bean, tag));
    }
    OperateLogic* makeLogic(const std::string& name, const ToolBean& bean, const std::string& tag);
    // Lets the stage's hold on the logic go.
    void dropLogic(OperateLogic* logic);

private:
    std::vector<engine::RefPtr<OperateLogic>> _logics;
    // A logic reads its tool's bean, so the tools it was made on live as long as the stage's logics.
    std::vector<engine::RefPtr<Tool>> _owners;
};
