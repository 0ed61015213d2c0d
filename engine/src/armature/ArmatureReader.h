// Reads armature files (engine/docs/armature.md).
#pragma once

#include "engine/armature/ArmatureData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::armature {

// The armatures of the document; `path` names it in messages and gives the folder image paths are taken
// from. Empty, with a logged message naming the file and the place, when the document is damaged; parts
// that cannot be resolved are logged and skipped.
std::vector<std::shared_ptr<ArmatureData>> readArmatureDocument(const std::string& text,
                                                                const std::string& path);

} // namespace engine::armature
