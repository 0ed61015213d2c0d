// Whole-file reads for the skeleton and atlas loaders.
#pragma once

#include <string>

namespace engine {

// The file's contents through the engine's search paths; empty when it cannot be read.
std::string readSkeletonFile(const std::string& path);

} // namespace engine
