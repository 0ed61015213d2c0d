// What the skeleton's reader shares between its parts: the typed reads with the skeleton's scale for
// lengths, and the names of the bones and slots read so far.
#pragma once

#include "../base/JsonReader.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SkeletonJsonReader : public JsonReader {
public:
    SkeletonJsonReader(const std::string& fileName, float scale)
        : JsonReader("skeleton", fileName), _scale(scale) {}

    float scale() const { return _scale; }

private:
    float _scale;
};

// Names of the bones and slots read so far, in skeleton order.
class SkeletonNames {
public:
    // The file's bone list position to ours (bones the file names but we skipped are -1).
    std::vector<int> boneOfFileIndex;

    void addBone(const std::string& name);
    void addSlot(const std::string& name);
    // -1 when there is none of that name.
    int boneIndex(const std::string& name) const;
    int slotIndex(const std::string& name) const;

private:
    // Found by name through a hash, as a skeleton of many bones would take the square of its size otherwise.
    std::unordered_map<std::string, int> _boneIndex;
    std::unordered_map<std::string, int> _slotIndex;
};

} // namespace engine
