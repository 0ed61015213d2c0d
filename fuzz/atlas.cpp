// The text atlas, with textures that are only tokens.
#include "FuzzInput.h"

#include "engine/skeleton/Atlas.h"

#include <string>

namespace {
// Only its address is used: every page gets it as its texture, so no image is opened.
int texture;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    spAtlasTextureLoader textures{[](spAtlasPage*, const std::string&) -> void* { return &texture; },
                                  [](spAtlasPage*) {}};
    spAtlas* atlas = spAtlas_create(std::string(reinterpret_cast<const char*>(data), size), "pages", textures,
                                    "fuzz.atlas");
    // Input the parser refuses gives null; a missing "hat" does not matter, as the answer is
    // dropped.
    if (atlas) {
        spAtlas_findRegion(atlas, "hat");
        spAtlas_dispose(atlas);
    }
    return 0;
}
