// The per-tool parameters a logic works with, copied from the tool table's row of the same column names.
#pragma once

#include <string>

namespace engine {
class Node;
}

struct ToolBean {
    // The node the logic works on (the activity's model); not owned.
    engine::Node* target = nullptr;
    std::string boneName;
    std::string brushPath;
    std::string targetPath;
    std::string particle;
    std::string soundLoop;
    std::string soundClick;
};
