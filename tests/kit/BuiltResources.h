// Where the scenario tests find the built resource folder: $GAME_RESOURCES when set, otherwise
// "resources" beside the test binary's folder (build/tests/game_tests -> build/resources).
#pragma once

#include "engine/app/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline std::string builtResourcesPath() {
    if (const char* given = std::getenv("GAME_RESOURCES"); given && *given)
        return given;
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "build/resources";
    return (binary.parent_path().parent_path() / "resources").string();
}

// The harness the game's screens are tested on: the 720 x 1280 frame with the built resources.
inline engine::HarnessOptions screenHarnessOptions() {
    engine::HarnessOptions options;
    options.frameWidth = 720;
    options.frameHeight = 1280;
    options.resourceRoot = builtResourcesPath();
    return options;
}
