// Steps the stock logics share: the bean's armature, the bone painters, the fade of a painting, the events.
#pragma once

#include "depends/component/scribble/Scribble.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/scheduler/Scheduler.h"

#include <string>

namespace engine {
class Node;
class Texture2D;
namespace armature {
class Armature;
class Bone;
} // namespace armature
} // namespace engine

class ScribbleArmatureNode;
class ScribbleNode;
class Tool;
struct ToolBean;

namespace logic_support {

// A logic's timers on the engine's scheduler. They all stop when the logic goes: a scene can end in the
// middle of a touch, before the touch end that would stop them. The scheduler is held, so that stopping
// works even after the engine's services have gone.
class LogicTimers {
public:
    explicit LogicTimers(engine::Ref* owner) : _owner(owner) {}
    ~LogicTimers();
    LogicTimers(const LogicTimers&) = delete;
    LogicTimers& operator=(const LogicTimers&) = delete;

    // Repeats until stopped, the first call after one interval.
    void every(engine::SEL_SCHEDULE selector, float interval);
    void once(engine::SEL_SCHEDULE selector, float delay);
    void stop(engine::SEL_SCHEDULE selector);
    bool isScheduled(engine::SEL_SCHEDULE selector) const;

private:
    engine::Scheduler* scheduler();

    engine::Ref* _owner;
    engine::RefPtr<engine::Scheduler> _scheduler;
};

// The bean's target when it is a bone armature; null otherwise.
engine::armature::Armature* armatureOf(const ToolBean* bean);
// The same, logging "传入数据与逻辑处理类所需数据不符..." when there is none.
engine::armature::Armature* takeArmature(const ToolBean* bean);
// The bone's shown display when it is a bone painter.
ScribbleArmatureNode* bonePainter(engine::armature::Bone* bone);
// The painter of the named bone; null without armature, bone or painter.
ScribbleArmatureNode* findBonePainter(engine::armature::Armature* armature, const std::string& boneName);
// Through the texture cache; null, logged by the cache, when it does not load.
engine::Texture2D* loadTexture(const std::string& path);
// A new painter of the texture's size with its touch handling off; null when it cannot be made.
ScribbleArmatureNode* makeBonePainter(engine::Texture2D* texture);
// Shows the painter as the bone's display 0 (forced).
void showOnBone(ScribbleArmatureNode* painter, engine::armature::Bone* bone);
void takeArmatureTransform(ScribbleArmatureNode* painter, engine::armature::Armature* armature);
void useBrush(ScribbleArmatureNode* painter, const std::string& path, Scribble::BrushType type);

// Empties the results and fades the painter's canvas to black over 0.3 s, then clears it and shows it
// opaque again.
void fadeAndReset(engine::Vector<engine::Node*>& results, ScribbleNode* painter);
// Every node fades out over the time and leaves its parent; the results are emptied.
void fadeOutResults(engine::Vector<engine::Node*>& results, float duration);

// The bean's bone (or slot) name; empty without a bean.
std::string boneNameOf(const ToolBean* bean);
// Sends a LogicData {tool, name}.
void send(const std::string& eventName, Tool* tool, const std::string& name);

} // namespace logic_support
