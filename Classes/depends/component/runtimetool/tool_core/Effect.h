// A one-shot reaction of a tool's own sprites to a phase of its use. A new effect is made by name for every
// phase run, executed once and left to the autorelease pool; the animations it starts belong to the sprites.
#pragma once

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

#include "engine/base/Ref.h"

class Tool;

class Effect : public engine::Ref {
public:
    static engine::Ref* createRuntime() { return createRuntimeObject<Effect>(); }

    Effect() = default;
    ~Effect() override = default;
    virtual bool init() { return true; }
    // `outside`: the phase runs for the picked-up tool because the touch hit no tool, or a scene re-runs the
    // effect itself.
    virtual void execute(Tool* tool, bool outside);
};
