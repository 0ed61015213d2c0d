// The application: one per process, registered as "the application" when constructed. The host calls its
// launch handler once the view can be made, and the background and foreground handlers as the app moves.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Asked before the surface is made.
    virtual void initGLContextAttrs() {}
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The desktop has no browser to hand over to: the address is logged and kept.
    virtual bool openURL(const std::string& url);
    const std::vector<std::string>& getOpenedURLs() const { return _openedURLs; }

private:
    std::vector<std::string> _openedURLs;
};

} // namespace engine
