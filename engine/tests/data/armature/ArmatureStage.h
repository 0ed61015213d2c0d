// Test fixture for armatures: a fresh resource folder with "body.png" (20 x 20 red) and "arm.png" (10 x 10
// blue), a harness that uses it as resource root, and a running scene. The data manager is emptied when the
// stage goes.
#pragma once

#include "engine/app/Harness.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/Pictures.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace armature_test {

const engine::Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255), kNone(0, 0, 0, 0);

using kit::writeSolidImage;

struct Stage {
    kit::TempFolder folder;
    std::string dir = folder.path();
    std::unique_ptr<engine::Harness> harness;
    engine::Scene* scene = nullptr;

    Stage(int width, int height) {
        std::filesystem::create_directories(dir + "/animation/dancer");
        writeSolidImage(dir + "/animation/dancer/body.png", 20, 20, kRed);
        writeSolidImage(dir + "/animation/dancer/arm.png", 10, 10, kBlue);
        harness = std::make_unique<engine::Harness>(
            engine::HarnessOptions{.frameWidth = width, .frameHeight = height, .resourceRoot = dir});
        harness->createView();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    ~Stage() {
        harness.reset();
        engine::armature::ArmatureDataManager::destroyInstance();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Writes the document under animation/dancer/ and returns its resource path.
    std::string put(const std::string& name, const std::string& text) const {
        std::ofstream(dir + "/animation/dancer/" + name) << text;
        return "animation/dancer/" + name;
    }
};

// At 10 frames a second. "body" is turned a quarter counter-clockwise at the armature's origin, so its
// (x, y) lands at (-y, x); "arm" sits 40 along it, stretched 2 along its own x: (x, y) -> (-y, 2x + 40);
// "hand" sits 10 along the arm, at (0, 60), with no display.
inline const char* const kDancer = R"({"frameRate": 10, "armatures": [{"name": "dancer",
    "bones": [
        {"name": "body", "rotation": 90, "displays": [{"image": "body.png"}]},
        {"name": "arm", "parent": "body", "x": 40, "scaleX": 2, "z": 1,
         "displays": [{"image": "arm.png", "x": 5}, {"image": "body.png"}]},
        {"name": "hand", "parent": "arm", "x": 10, "z": 2}],
    "animations": [
        {"name": "swing", "duration": 10, "bones": {"arm": [{"frame": 0}, {"frame": 10, "rotation": -90}]}},
        {"name": "slide", "duration": 4, "loop": true, "durationTo": 2,
         "bones": {"body": [{"frame": 0}, {"frame": 4, "x": 40}]}},
        {"name": "swap", "duration": 4,
         "bones": {"arm": [{"frame": 0, "display": 0}, {"frame": 2, "display": 1}]}}]}]})";

} // namespace armature_test
