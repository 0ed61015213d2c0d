/*
 * Loads or looks up each resource it is given and returns the names that failed, so an empty
 * vector means a pass. SetUp points the shared FileUtils at the game's search paths, and the
 * lookups made afterwards by the static helpers depend on that. A helper that must load a layout,
 * skeleton or table first returns just that document's name when the load fails, without going on
 * to the names inside it.
 */
#include "AssetCheck.h"

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/module/makeup/ToolTable.h"
#include "util/CSVParse.h"

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

#include <set>

void AssetCheck::SetUp() {
    // The base set-up runs first, so the search paths set here are the ones in force when a test
    // body starts.
    SceneStage::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths({"content/", "studio/", "animation/", "sounds/"});
}

std::vector<std::string> AssetCheck::missingFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> missing;
    for (const std::string& path : paths) {
        if (!engine::FileUtils::getInstance()->isFileExist(path))
            missing.push_back(path);
    }
    return missing;
}

std::vector<std::string> AssetCheck::missingInLayout(const std::string& layout,
                                                     const std::vector<std::string>& nodes,
                                                     const std::vector<std::string>& animations) {
    engine::Node* root = engine::ui::CSLoader::createNode(layout);
    if (!root)
        return {layout};
    std::vector<std::string> missing;
    for (const std::string& name : nodes) {
        if (!engine::ui::findNodeByName(root, name))
            missing.push_back(layout + " node " + name);
    }
    // Nodes and animations are loaded separately: without a timeline, each requested animation is
    // reported, while a layout asked for no animations passes.
    engine::ui::ActionTimeline* timeline = engine::ui::CSLoader::createTimeline(layout);
    for (const std::string& name : animations) {
        if (!timeline || !timeline->isAnimationInfoExists(name))
            missing.push_back(layout + " animation " + name);
    }
    return missing;
}

std::vector<std::string> AssetCheck::badSlots(const std::string& json, const std::string& atlas,
                                              const std::vector<std::string>& slots) {
    engine::SkeletonAnimation* node = engine::SkeletonAnimation::createWithFile(json, atlas, 1.0f);
    std::vector<std::string> bad;
    if (!node)
        return {json};
    // Atlas regions already claimed by an earlier slot, compared by address.
    std::set<const void*> regions;
    for (const std::string& name : slots) {
        engine::spSlot* slot = node->findSlot(name);
        // The type is checked before the cast below, which is valid for region attachments only.
        if (!slot || !slot->attachment || slot->attachment->type != engine::SP_ATTACHMENT_REGION) {
            bad.push_back(name);
            continue;
        }
        const void* region = reinterpret_cast<engine::spRegionAttachment*>(slot->attachment)->rendererObject;
        // A null region is reported without entering the set. If slots A and B use one region, A
        // is accepted and B is reported; a name listed twice in `slots` is reported the same way.
        if (!region || !regions.insert(region).second)
            bad.push_back(name + " (region shared or missing)");
    }
    return bad;
}

std::vector<std::string> AssetCheck::missingAnimations(const std::string& json, const std::string& atlas,
                                                       const std::vector<std::string>& animations) {
    engine::SkeletonAnimation* node = engine::SkeletonAnimation::createWithFile(json, atlas, 1.0f);
    if (!node)
        return {json};
    std::vector<std::string> missing;
    for (const std::string& name : animations) {
        if (!engine::spSkeletonData_findAnimation(node->getSkeleton()->data, name.c_str()))
            missing.push_back(json + " animation " + name);
    }
    return missing;
}

std::vector<std::string> AssetCheck::missingForToolTable(const std::string& path) {
    CSVParse* table = CSVParse::create(path.c_str());
    // Row 0 is the header, so a table with fewer than two rows has nothing to check and counts as
    // a failure, not as a pass.
    if (!table || table->getRows() < 2)
        return {path};
    std::vector<std::string> missing;
    RuntimeFactory* registry = RuntimeFactory::getInstance();
    for (unsigned r = 1; r < table->getRows(); ++r) {
        const ToolRow row = ToolTable::readRow(*table, r);
        const std::string where = path + " row " + std::to_string(r) + ": ";
        for (const std::string& file : {row.defaultImg, row.selectImg, row.useImg, row.soundLoop,
                                        row.soundClick, row.particle, row.brushPath}) {
            // An empty cell means that the tool has no such file.
            if (!file.empty() && !engine::FileUtils::getInstance()->isFileExist(file))
                missing.push_back(where + file);
        }
        // Existing is not enough for a particle: it must also load. One bad name can therefore
        // appear twice in the answer.
        if (!row.particle.empty() && !engine::ParticleSystemQuad::create(row.particle))
            missing.push_back(where + "particle " + row.particle + " does not load");
        for (const std::string& name : {row.defaultEffect, row.beforeEffect, row.usingEffect, row.afterEffect,
                                        row.clickEffect, row.logic}) {
            // Both an empty cell and "none" stand for no class; any other name must be known to
            // the runtime registry.
            if (!name.empty() && name != "none" && !registry->getRuntimeByName(name))
                missing.push_back(where + "class " + name);
        }
    }
    return missing;
}
