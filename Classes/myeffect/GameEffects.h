// The game's own effect classes, registered with the runtime registry when the game library loads, in this
// order, under these names.
#pragma once

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

#include <vector>

struct GameEffectEntry {
    const char* name;
    RuntimeCreator creator;
};

const std::vector<GameEffectEntry>& gameEffects();
