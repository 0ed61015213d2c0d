// Reads skeleton data from the skeleton JSON export format (the subset in engine/docs/skeleton.md). Region,
// mesh and weighted-mesh attachments take their regions from the atlas.
//
// A file that is missing or not JSON, or a value of the wrong type, gives null with a logged message naming
// the file and the place. Parts that cannot be resolved (a slot's missing bone, a mesh index out of range, a
// region the atlas lacks, ...) are logged and skipped; the rest loads.
#pragma once

#include <string>

namespace engine {

struct spAtlas;
struct spSkeletonData;

struct spSkeletonJson {
    float scale = 1; // applied to lengths and positions as they are read
    spAtlas* atlas = nullptr;

    spSkeletonJson() = default;
    spSkeletonJson(const spSkeletonJson&) = delete;
    spSkeletonJson& operator=(const spSkeletonJson&) = delete;
};

spSkeletonJson* spSkeletonJson_create(spAtlas* atlas);
void spSkeletonJson_dispose(spSkeletonJson* self);
// `fileName` names the source in messages.
spSkeletonData* spSkeletonJson_readSkeletonData(const spSkeletonJson* self, const std::string& json,
                                                const std::string& fileName);
// Reads the file through the engine's files.
spSkeletonData* spSkeletonJson_readSkeletonDataFile(const spSkeletonJson* self, const std::string& path);

} // namespace engine
