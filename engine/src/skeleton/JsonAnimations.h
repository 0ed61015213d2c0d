// Animations in the skeleton JSON format: bone rotate, translate and scale keys, slot attachment and colour
// keys.
#pragma once

#include "SkeletonNames.h"

#include <string>

namespace engine {

struct spAnimation;

// Timelines for bones or slots that are not in the skeleton, and kinds of keys this runtime does not play,
// are logged and left out.
spAnimation* readAnimation(const SkeletonJsonReader& reader, const std::string& name, const Json& map,
                           const SkeletonNames& names);

} // namespace engine
