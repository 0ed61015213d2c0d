// The EGL side of the view: display, config, context and pbuffer.
#include "engine/render/GLView.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

namespace {
// Set once a view's context is known to be current, and cleared when that view ends or setCurrent
// is given null.
GLView* gCurrent = nullptr;
// Rises by one for each context successfully created or adopted, so a caller that remembers the
// value can tell that its GL objects may come from an earlier context.
unsigned gGeneration = 0;
// Views holding a context share the display; it is terminated with the last one.
int gLiveContexts = 0;

// The surfaceless platform needs no window system; without it the default display is tried.
EGLDisplay openDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The query returns null where EGL has no client extensions, so the pointer is tested before
    // the search.
    if (clientExtensions && std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display that does not initialise is not fatal here; control falls through to the
            // default display below.
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
                return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
        return display;
    return EGL_NO_DISPLAY;
}

// Fences for the frames in flight (EGL_KHR_fence_sync), looked up once per display.
struct FenceCalls {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLGETSYNCATTRIBKHRPROC status = nullptr;
    // The display the lookup was made for. It is recorded even when fences are missing, so the
    // lookup and its log line are not repeated for every frame on that display.
    EGLDisplay display = EGL_NO_DISPLAY;
    bool available = false;
};
FenceCalls gFences;

const FenceCalls& fencesFor(EGLDisplay display) {
    if (gFences.display == display)
        return gFences;
    gFences = FenceCalls();
    gFences.display = display;
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (extensions && std::strstr(extensions, "EGL_KHR_fence_sync")) {
        gFences.create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        gFences.destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        gFences.wait =
            reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        gFences.status =
            reinterpret_cast<PFNEGLGETSYNCATTRIBKHRPROC>(eglGetProcAddress("eglGetSyncAttribKHR"));
        // Fences are used only when all four entry points exist, so a caller that sees this flag
        // needs no further null tests.
        gFences.available = gFences.create && gFences.destroy && gFences.wait && gFences.status;
    }
    if (!gFences.available)
        log("GLView: no EGL fences; every frame is finished before the next");
    return gFences;
}

// Exactly RGBA8 with at least depth 24 and stencil 8.
EGLConfig chooseConfig(EGLDisplay display) {
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_STENCIL_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig configs[64];
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, configs, 64, &count))
        return nullptr;
    // EGL treats the colour sizes as minimums and sorts larger ones first, so a config with 16
    // bits per channel could match and lead the list. The sizes are therefore compared exactly
    // here.
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        if (r == 8 && g == 8 && b == 8 && a == 8)
            return configs[i];
    }
    return nullptr;
}
} // namespace

GLView* GLView::createHeadless(const std::string& name, int width, int height) {
    return createAutoreleased<GLView>(name, width, height, false);
}

GLView* GLView::createForCurrentContext(const std::string& name, int width, int height) {
    return createAutoreleased<GLView>(name, width, height, true);
}

bool GLView::init(const std::string& name, int width, int height, bool adopt) {
    return adopt ? initForCurrentContext(name, width, height) : initHeadless(name, width, height);
}

GLView* GLView::getCurrent() {
    return gCurrent;
}

// Null only forgets the view; the EGL context itself stays bound to the thread.
void GLView::setCurrent(GLView* view) {
    if (view)
        view->makeCurrent();
    else
        gCurrent = nullptr;
}

unsigned GLView::getContextGeneration() {
    return gGeneration;
}

// Builds display, config, context and surface in that order, storing each handle as soon as it
// exists. A failure after the display is stored can then call end(), which releases just what was
// reached.
bool GLView::initHeadless(const std::string& name, int width, int height) {
    _name = name;
    if (width <= 0 || height <= 0) {
        log("GLView: frame size %d x %d is not drawable", width, height);
        return false;
    }
    if (gCurrent && gCurrent->_context) {
        log("GLView: \"%s\" replaces the current context of \"%s\"", name.c_str(), gCurrent->_name.c_str());
        // The cached programs belong to the old context, which is still current.
        GLProgramCache::destroyInstance();
    }
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        log("GLView: no EGL display (error 0x%04X)", eglGetError());
        return false;
    }
    _display = display;
    EGLConfig config = chooseConfig(display);
    if (!config || !eglBindAPI(EGL_OPENGL_ES_API)) {
        log("GLView: no RGBA8 / depth 24 / stencil 8 GLES 2 pbuffer config (error 0x%04X)", eglGetError());
        end();
        return false;
    }
    _config = config;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log("GLView: cannot create a GLES 2 context (error 0x%04X)", eglGetError());
        end();
        return false;
    }
    _context = context;
    // Counted as soon as _context is set, because end() subtracts one for each context it
    // destroys, including when the surface fails next.
    ++gLiveContexts;
    if (!createSurface(width, height) || !makeCurrent()) {
        end();
        return false;
    }
    // Counted only now that the context is current, so a failed init does not make callers discard
    // their GL objects.
    ++gGeneration;
    clearFrame();
    // Design and frame start out equal, so under each policy one point is one pixel until
    // setDesignResolutionSize is called.
    _designSize = _frameSize;
    updateScale();
    return true;
}

// Wraps a context that someone else created and made current. The view borrows the handles:
// gLiveContexts is not raised, and end() forgets them without destroying anything in EGL.
bool GLView::initForCurrentContext(const std::string& name, int width, int height) {
    _name = name;
    if (width <= 0 || height <= 0) {
        log("GLView: frame size %d x %d is not drawable", width, height);
        return false;
    }
    EGLContext context = eglGetCurrentContext();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE) {
        log("GLView: \"%s\" finds no current EGL context to adopt", name.c_str());
        return false;
    }
    if (gCurrent && gCurrent != this)
        GLProgramCache::destroyInstance();
    _adopted = true;
    _display = eglGetCurrentDisplay();
    _context = context;
    _surface = surface;
    _frameSize = Size(static_cast<float>(width), static_cast<float>(height));
    gCurrent = this;
    ++gGeneration;
    clearFrame();
    _designSize = _frameSize;
    updateScale();
    return true;
}

void GLView::present() {
    if (isOpenGLReady() && !eglSwapBuffers(_display, _surface))
        log("GLView: \"%s\" cannot present its frame (error 0x%04X)", _name.c_str(), eglGetError());
}

// Changes _surface and _frameSize only on success and does not destroy the previous surface, which
// stays the caller's task.
bool GLView::createSurface(int width, int height) {
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(_display, _config, attributes);
    if (surface == EGL_NO_SURFACE) {
        log("GLView: cannot create a %d x %d pbuffer (error 0x%04X)", width, height, eglGetError());
        return false;
    }
    _surface = surface;
    _frameSize = Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// A new pbuffer holds whatever memory it got; the frame starts transparent instead.
void GLView::clearFrame() {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear is limited to the scissor box, so the test is switched off to reach the whole frame
    // and then put back as it was.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void GLView::swapBuffers() {
    // Deferred draws belong to the frame now ending, so they must reach GL before it is presented
    // or fenced.
    Renderer::landDeferredDraws();
    // Taken on every swap, so that the count never runs on in a window, which does not fence.
    const int draws = Renderer::takeIssuedDraws();
    if (_adopted)
        present(); // the window system's swap chain bounds the frames in flight
    else if (isOpenGLReady())
        fenceFrame(draws);
}

// Limits how far drawing runs ahead of the rasteriser, since a pbuffer has no swap chain to do so.
// Frames are gathered into batches closed by a fence, and then older batches are waited for. If
// kFramesPerFence were 3 and draws few, frames 1 and 2 would return at once, frame 3 would set a
// fence, and frame 6 would set a second and wait for the first.
void GLView::fenceFrame(int draws) {
    _unfencedDraws += draws;
    // The increment is the left operand, so the frame is counted on each call. Many draws close a
    // batch early, before the frame limit is reached.
    if (++_unfencedFrames < kFramesPerFence && _unfencedDraws < kDrawsPerFence)
        return;
    _unfencedDraws = 0;
    const FenceCalls& fences = fencesFor(_display);
    // Creating the fence hands the frames to the rasteriser.
    EGLSyncKHR fence =
        fences.available ? fences.create(_display, EGL_SYNC_FENCE_KHR, nullptr) : EGL_NO_SYNC_KHR;
    if (fence == EGL_NO_SYNC_KHR) {
        // Without a fence the only way to bound the work is to wait for all of it, after which no
        // frame of this batch is in flight.
        glFinish();
        _unfencedFrames = 0;
        return;
    }
    // The entry carries its number of frames for getFramesInFlight, so the counter may be reset
    // only after this.
    _frameFences.push_back({fence, _unfencedFrames});
    _unfencedFrames = 0;
    // The newest fence is left pending, so that one batch can be rasterised while the next is
    // being recorded.
    while (_frameFences.size() > 1) {
        EGLSyncKHR oldest = _frameFences.front().fence;
        _frameFences.pop_front();
        // The flush bit sends queued commands on their way; a fence that was never submitted could
        // not signal, and this wait has no timeout.
        fences.wait(_display, oldest, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
        fences.destroy(_display, oldest);
    }
}

// Adds the frames not yet fenced to those of each fence that has not signalled. It only polls and
// never waits. Adopted views do not fence, so they report 0.
int GLView::getFramesInFlight() const {
    int unfinished = _unfencedFrames;
    if (_frameFences.empty())
        return unfinished;
    const FenceCalls& fences = fencesFor(_display);
    for (const FrameFence& fenced : _frameFences) {
        // Starting from signalled means that a query which fails counts its frames as finished.
        EGLint status = EGL_SIGNALED_KHR;
        fences.status(_display, fenced.fence, EGL_SYNC_STATUS_KHR, &status);
        if (status != EGL_SIGNALED_KHR)
            unfinished += fenced.frames;
    }
    return unfinished;
}

// Destroys the fences without waiting for them. It needs the display still open, so end() calls it
// before anything else is torn down.
void GLView::dropFences() {
    if (!_frameFences.empty()) {
        const FenceCalls& fences = fencesFor(_display);
        for (const FrameFence& fenced : _frameFences)
            fences.destroy(_display, fenced.fence);
    }
    _frameFences.clear();
    _unfencedFrames = 0;
    _unfencedDraws = 0;
}

bool GLView::isOpenGLReady() const {
    return _context && _surface;
}

// Needs both context and surface. gCurrent moves only after EGL has accepted the switch, so on
// failure it still names the earlier view.
bool GLView::makeCurrent() {
    if (!isOpenGLReady()) {
        log("GLView: \"%s\" has no context", _name.c_str());
        return false;
    }
    if (!eglMakeCurrent(_display, _surface, _surface, _context)) {
        log("GLView: cannot make \"%s\" current (error 0x%04X)", _name.c_str(), eglGetError());
        return false;
    }
    gCurrent = this;
    return true;
}

void GLView::setFrameSize(float width, float height) {
    int w = static_cast<int>(width), h = static_cast<int>(height);
    // Checked after the cast, which drops fractions: 0.5 becomes 0 and is ignored, 640.9 becomes
    // 640.
    if (w <= 0 || h <= 0) {
        log("GLView: frame size %d x %d ignored", w, h);
        return;
    }
    if (!isOpenGLReady()) {
        log("GLView: \"%s\" has no context", _name.c_str());
        return;
    }
    // The surface of an adopted view is not ours to replace, so only the recorded size and the
    // scale follow.
    if (_adopted) {
        _frameSize = Size(static_cast<float>(w), static_cast<float>(h));
        updateScale();
        return;
    }
    // A pbuffer cannot be resized, so a new one is made. The old one is kept until then, and a
    // failure leaves the view with its former surface and size.
    EGLSurface old = _surface;
    Size oldSize = _frameSize;
    if (!createSurface(w, h)) {
        _surface = old;
        _frameSize = oldSize;
        return;
    }
    if (gCurrent == this && makeCurrent()) {
        // GL sets the viewport from the surface only when a context is first made current, so
        // after a change of surface it has to be set by hand.
        glViewport(0, 0, w, h);
        clearFrame();
    }
    eglDestroySurface(_display, old);
    updateScale();
}

// Runs after a failed init and from the destructor. Each path nulls the handles, so a second call
// finds nothing to release and does not lower gLiveContexts again.
void GLView::end() {
    if (_adopted) {
        if (gCurrent == this && _context) {
            Renderer::landDeferredDraws();
            GLProgramCache::destroyInstance();
            gCurrent = nullptr;
        }
        _context = nullptr;
        _surface = nullptr;
        _display = nullptr;
        return;
    }
    EGLDisplay display = _display;
    if (display != EGL_NO_DISPLAY) {
        dropFences();
        if (_context) {
            if (gCurrent == this) {
                // Pending draws and the cached programs live in this context: finish with them while it is
                // still current.
                Renderer::landDeferredDraws();
                GLProgramCache::destroyInstance();
                // Unbound first, because EGL puts off destroying a context for as long as it is
                // current.
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                gCurrent = nullptr;
            }
            eglDestroyContext(display, _context);
            --gLiveContexts;
        }
        if (_surface)
            eglDestroySurface(display, _surface);
        // Terminating the display would invalidate the contexts of other views. With two views,
        // the first end() lowers the count to 1 and leaves the display open, and the second closes
        // it. An init that failed before it had a context also closes it if no other view holds
        // one.
        if (gLiveContexts == 0) {
            eglTerminate(display);
            // A display opened again may hand out other entry points.
            gFences = FenceCalls();
        }
    }
    _context = nullptr;
    _surface = nullptr;
    _config = nullptr;
    _display = nullptr;
}

GLView::~GLView() {
    end();
}

} // namespace engine
