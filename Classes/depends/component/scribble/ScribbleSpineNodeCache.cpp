// The slot painters by slot name, kept for the whole run so that a slot keeps its paint across scenes.
#include "ScribbleSpineNode.h"

#include "engine/base/Map.h"

using namespace engine;

namespace {
// Never destroyed, so that no painter is released after the engine has gone at exit.
Map<std::string, ScribbleSpineNode*>& painterCache() {
    static auto* cache = new Map<std::string, ScribbleSpineNode*>();
    return *cache;
}
} // namespace

ScribbleSpineNode* ScribbleSpineNode::create(const Size& size, const std::string& slotName) {
    if (ScribbleSpineNode* cached = painterCache().at(slotName))
        return cached;
    ScribbleSpineNode* painter = create(size);
    if (painter)
        painterCache().insert(slotName, painter);
    return painter;
}

ScribbleSpineNode* ScribbleSpineNode::getScribbleNodeIncache(const std::string& slotName) {
    return painterCache().at(slotName);
}

void ScribbleSpineNode::removeScribbleNodeInCache(const std::string& slotName) {
    painterCache().erase(slotName);
}

void ScribbleSpineNode::clearScribbleNodeInCache(const std::string&) {
    painterCache().clear();
}
