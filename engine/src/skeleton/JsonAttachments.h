// Attachments of a skin in the skeleton JSON format.
#pragma once

#include "SkeletonNames.h"

#include <string>

namespace engine {

struct spAtlas;
struct spAttachment;

// The attachment under skin placeholder `key`; null when it cannot be resolved (logged: a region the atlas
// lacks, a mesh index out of range, a weight on a bone that is not there, an unknown kind).
spAttachment* readAttachment(const SkeletonJsonReader& reader, const Json& map, const std::string& key,
                             const std::string& where, const spAtlas* atlas, const SkeletonNames& names);

} // namespace engine
