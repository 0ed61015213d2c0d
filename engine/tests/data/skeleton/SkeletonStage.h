// Test fixture for skeleton nodes: a fresh resource folder holding "page.png" and "skel.atlas", a harness
// that uses it as resource root, and a running scene.
//
// page.png, 64 x 64: region "box" (0, 0, 32, 32) has its top half red and its bottom half blue; region
// "solid" (32, 0, 32, 32) is all green; the rest is transparent.
#pragma once

#include "engine/app/Harness.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "kit/Pictures.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace skeleton_test {

const engine::Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255), kNone(0, 0, 0, 0);

inline const char* const kAtlas =
    "page.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Nearest, Nearest\nrepeat: none\n"
    "box\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n"
    "solid\n  xy: 32, 0\n  size: 32, 32\n";

using kit::writeImage;

inline void writePage(const std::string& path) {
    std::vector<engine::Color4B> pixels(64 * 64, kNone);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[static_cast<size_t>(y * 64 + x)] = x >= 32 ? kGreen : (y < 16 ? kRed : kBlue);
    writeImage(path, 64, 64, pixels);
}

struct Stage {
    kit::TempFolder folder;
    std::string dir = folder.path();
    std::unique_ptr<engine::Harness> harness;
    engine::Scene* scene = nullptr;

    Stage(int width, int height) {
        writePage(dir + "/page.png");
        put("skel.atlas", kAtlas);
        harness = std::make_unique<engine::Harness>(
            engine::HarnessOptions{.frameWidth = width, .frameHeight = height, .resourceRoot = dir});
        harness->createView();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    ~Stage() { harness.reset(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void put(const std::string& name, const std::string& text) const {
        std::ofstream(dir + "/" + name) << text;
    }
    // A node of "skel.json" (written from `json`) and "skel.atlas".
    engine::SkeletonAnimation* load(const std::string& json) const {
        put("skel.json", json);
        return engine::SkeletonAnimation::createWithFile("skel.json", "skel.atlas", 1);
    }
};

} // namespace skeleton_test
