/*
 * Numbers bone and slot names in the order they are added and finds those numbers again through
 * two hash maps.
 */
#include "SkeletonNames.h"

namespace engine {

namespace {
int lookUp(const std::unordered_map<std::string, int>& index, const std::string& name) {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}
} // namespace

void SkeletonNames::addBone(const std::string& name) {
    // The size before insertion is the new index: root gets 0, then hip 1. Adding a known name
    // changes nothing.
    _boneIndex.emplace(name, static_cast<int>(_boneIndex.size()));
}

void SkeletonNames::addSlot(const std::string& name) {
    _slotIndex.emplace(name, static_cast<int>(_slotIndex.size()));
}

int SkeletonNames::boneIndex(const std::string& name) const {
    return lookUp(_boneIndex, name);
}

int SkeletonNames::slotIndex(const std::string& name) const {
    return lookUp(_slotIndex, name);
}

} // namespace engine
