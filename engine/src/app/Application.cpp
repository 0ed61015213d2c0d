/*
 * Keeps the process-wide pointer to the current application and the GL context attributes, which
 * live outside the object and can be set before one exists. The pointer does not own the
 * application; the constructor sets it and the destructor clears it.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* gApplication = nullptr;
GLContextAttrs gContextAttrs;
} // namespace

Application::Application() {
    if (gApplication)
        log("Application: a second application replaces the first");
    gApplication = this;
}

Application::~Application() {
    // An application that was replaced must not clear its successor's entry.
    if (gApplication == this)
        gApplication = nullptr;
}

Application* Application::getInstance() {
    return gApplication;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    gContextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return gContextAttrs;
}

bool Application::openURL(const std::string& url) {
    // The address is only logged and recorded in _openedURLs; nothing is launched.
    log("Application::openURL %s", url.c_str());
    _openedURLs.push_back(url);
    return true;
}

} // namespace engine
