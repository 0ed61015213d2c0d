// Checks that what a scene's code and tool tables name exists in the built resources, found the way the game
// finds it (the resource root, then the search paths "content/", "studio/", "animation/", "sounds/"). Each
// helper answers the names that are missing, so that a failure lists them all.
#pragma once

#include "kit/SceneStage.h"

#include <string>
#include <utility>
#include <vector>

class AssetCheck : public SceneStage {
protected:
    void SetUp() override;

    static std::vector<std::string> missingFiles(const std::vector<std::string>& paths);
    // Width and height of an RGBA picture; (0, 0) when it is missing or not RGBA.
    static std::pair<int, int> rgbaSize(const std::string& path);
    // Nodes looked up by name and timeline animations of a layout document.
    static std::vector<std::string> missingInLayout(const std::string& layout,
                                                    const std::vector<std::string>& nodes,
                                                    const std::vector<std::string>& animations);
    // Slots that are absent, not region attachments, or share their atlas region with another slot.
    static std::vector<std::string> badSlots(const std::string& json, const std::string& atlas,
                                             const std::vector<std::string>& slots);
    static std::vector<std::string> missingAnimations(const std::string& json, const std::string& atlas,
                                                      const std::vector<std::string>& animations);
    // Every file, particle texture and class name a tool table's rows name.
    static std::vector<std::string> missingForToolTable(const std::string& table);
};
