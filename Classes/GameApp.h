// The one application object of the process. The platform glue calls applicationEntry once when the native
// library starts; the engine then calls the launch handler when the surface is ready and the background and
// foreground handlers as the app moves.
//
//   applicationEntry(env);                                  // makes the GameApp; the engine keeps it
//   harness.launch(engine::Application::getInstance());     // or the device's glue
//
// Engine thread only; nothing deletes the object before the process ends.
#pragma once

#include "engine/app/Application.h"

#include <jni.h>

class GameApp : public engine::Application {
public:
    // Name of the view made when the engine has none yet.
    static constexpr const char* kViewName = "VELK0236";
    // Frame of that view; a device takes the size of its window.
    static constexpr int kDefaultFrameWidth = 720;
    static constexpr int kDefaultFrameHeight = 1280;
    static constexpr int kBannerLayout = 167;
    // Names the folder of saved data unless the host gave one.
    static constexpr const char* kApplicationName = "makeover";

    GameApp() = default;
    ~GameApp() override;

    // RGBA 8 bits each, depth 24, stencil 8.
    void initGLContextAttrs() override;
    // Sets up the engine, the screen fitting, the search paths, the audio settings, the ads and the hair
    // record, then runs the launch scene. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop; the music goes on.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and asks for a cross-promotion ad.
    void applicationWillEnterForeground() override;

    // The end of the launch animation: a 0.5 s fade through white to the home scene, straight rather than
    // through the loading scene, then a cross-promotion ad.
    static void launchFinishedCallback();
};

// Called by the platform glue once, with the JNI environment of the starting thread (null on the desktop).
void applicationEntry(JNIEnv* env);
