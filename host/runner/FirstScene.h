// The runner's opening scene until the game itself is linked in.
#pragma once

#include "engine/app/Application.h"

class FirstSceneApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
