/*
 * Reads a whole file into a string through the shared FileUtils.
 */
#include "SkeletonFile.h"

#include "engine/platform/FileUtils.h"

namespace engine {

std::string readSkeletonFile(const std::string& path) {
    return FileUtils::getInstance()->getStringFromFile(path);
}

} // namespace engine
