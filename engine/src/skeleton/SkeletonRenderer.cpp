/*
 * A node that loads an atlas and a skeleton and passes posing calls on to the skeleton. Loading
 * goes from the atlas to the skeleton data to the posable skeleton, since each step needs the one
 * before. The results are kept in members that the destructor frees in reverse. The remaining
 * methods mostly hand their arguments to the spSkeleton functions, so they are meant for a node
 * whose initWithFile succeeded.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

#include "PageTextures.h"

#include <new>

namespace engine {

SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& skeletonDataFile,
                                                   const std::string& atlasFile, float scale) {
    return createAutoreleasedWith(new (std::nothrow) SkeletonRenderer(), [&](SkeletonRenderer* node) {
        return node->initWithFile(skeletonDataFile, atlasFile, scale);
    });
}

SkeletonRenderer::~SkeletonRenderer() {
    removeAllBoneSprite();
    // Skeleton before its data, data before its atlas.
    spSkeleton_dispose(_skeleton);
    spSkeletonData_dispose(_skeletonData);
    spAtlas_dispose(_atlas);
}

bool SkeletonRenderer::initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                    float scale) {
    if (!Node::init())
        return false;
    // If a later step fails, what has been loaded so far stays in the members and is freed by the
    // destructor.
    _atlas = spAtlas_createFromFile(atlasFile, pageTexturesFromCache());
    if (!_atlas) {
        log("skeleton node: atlas \"%s\" did not load", atlasFile.c_str());
        return false;
    }
    spSkeletonJson* reader = spSkeletonJson_create(_atlas);
    if (!reader)
        return false;
    reader->scale = scale;
    _skeletonData = spSkeletonJson_readSkeletonDataFile(reader, skeletonDataFile);
    // The reader serves a single call, so it is disposed of before the result is tested, which
    // covers success and failure alike.
    spSkeletonJson_dispose(reader);
    if (!_skeletonData) {
        log("skeleton node: skeleton \"%s\" did not load", skeletonDataFile.c_str());
        return false;
    }
    _skeleton = spSkeleton_create(_skeletonData);
    if (!_skeleton)
        return false;
    // Comes last, so a node that failed to load is never scheduled.
    scheduleUpdate();
    return true;
}

spBone* SkeletonRenderer::findBone(const std::string& boneName) const {
    return spSkeleton_findBone(_skeleton, boneName.c_str());
}

spSlot* SkeletonRenderer::findSlot(const std::string& slotName) const {
    return spSkeleton_findSlot(_skeleton, slotName.c_str());
}

bool SkeletonRenderer::setSkin(const std::string& skinName) {
    // An empty name is passed as null, which is how a caller asks for no named skin.
    return spSkeleton_setSkinByName(_skeleton, skinName.empty() ? nullptr : skinName.c_str()) != 0;
}

bool SkeletonRenderer::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    // An empty attachment name is passed as null rather than as the name "".
    return spSkeleton_setAttachment(_skeleton, slotName.c_str(),
                                    attachmentName.empty() ? nullptr : attachmentName.c_str()) != 0;
}

void SkeletonRenderer::updateWorldTransform() {
    spSkeleton_updateWorldTransform(_skeleton);
}

void SkeletonRenderer::setToSetupPose() {
    spSkeleton_setToSetupPose(_skeleton);
}

void SkeletonRenderer::setBonesToSetupPose() {
    spSkeleton_setBonesToSetupPose(_skeleton);
}

void SkeletonRenderer::setSlotsToSetupPose() {
    spSkeleton_setSlotsToSetupPose(_skeleton);
}

void SkeletonRenderer::update(float dt) {
    // The node's own time scale is applied here: at 0.5, a frame of 0.016 seconds advances the
    // skeleton by 0.008.
    spSkeleton_update(_skeleton, dt * _timeScale);
}

} // namespace engine
