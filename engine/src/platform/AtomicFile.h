// Replaces a file in one step: the bytes go to a temp file in the same folder, which is then renamed over
// the target, so a reader sees either the old file or the new one, never a half-written one.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size);

} // namespace engine
