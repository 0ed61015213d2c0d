// Skeleton JSON against a fixed atlas, then every animation posed at a few times.
#include "FuzzInput.h"

#include "engine/skeleton/SkeletonRuntime.h"

#include <string>

namespace {
const char* const kAtlas =
    "page.png\nsize: 64, 64\nhat\n  xy: 0, 0\n  size: 8, 8\nbody\n  xy: 8, 0\n  size: 8, 8\n"
    "arm\n  rotate: true\n  xy: 16, 0\n  size: 8, 16\n";
int texture;
// Made once at the start and shared by every input, so an input must leave it as it found it.
engine::spAtlas* atlas = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    atlas =
        engine::spAtlas_create(kAtlas, "",
                               {[](engine::spAtlasPage*, const std::string&) -> void* { return &texture; },
                                [](engine::spAtlasPage*) {}},
                               "fuzz.atlas");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine;
    spSkeletonJson* reader = spSkeletonJson_create(atlas);
    spSkeletonData* skeletonData = spSkeletonJson_readSkeletonData(
        reader, std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    // Disposed before the null check, so that refused input frees the reader too.
    spSkeletonJson_dispose(reader);
    if (!skeletonData)
        return 0;
    spSkeleton* skeleton = spSkeleton_create(skeletonData);
    for (int i = 0; i < skeletonData->animationsCount; ++i) {
        const spAnimation* animation = skeletonData->animations[i];
        // The start, two fixed times, the exact end and a time past it: a duration of 2 gives 0,
        // 0.25, 1, 2 and 4.5.
        for (float time : {0.f, 0.25f, 1.f, animation->duration, animation->duration * 2 + 0.5f}) {
            spAnimation_apply(animation, skeleton, 0, time, 1);
            spSkeleton_updateWorldTransform(skeleton);
        }
        // Undoes what this animation left on the bones and slots, so that the next one starts from
        // the setup pose.
        spSkeleton_setToSetupPose(skeleton);
    }
    // The skeleton was built on the data, so it goes first.
    spSkeleton_dispose(skeleton);
    spSkeletonData_dispose(skeletonData);
    return 0;
}
