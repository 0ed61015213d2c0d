// The game's own logic classes, registered with the runtime registry when the game library loads, in this
// order, under these names.
#pragma once

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

#include <string>
#include <utility>
#include <vector>

const std::vector<std::pair<std::string, RuntimeCreator>>& gameLogics();
