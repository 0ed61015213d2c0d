// The GL view: an EGL pbuffer of the frame size (RGBA8, depth 24, stencil 8) with a GLES 2 context, made
// current on creation, and the mapping from design points to frame pixels.
//
// Points map to frame pixels as pixel = (point - visibleOrigin) * scale, for every policy:
//   NO_BORDER  scale = max(frameW / designW, frameH / designH); the design area overflows the frame on one
//   axis; SHOW_ALL   scale = min(...); the whole design area shows, with a border of extra visible space on
//   one axis; EXACT_FIT  scaleX = frameW / designW, scaleY = frameH / designH; the visible area is the design
//   area.
// The visible size is frame / scale and its origin (design - visible) / 2, so an orthographic projection over
// (origin, origin + visible) on a full-frame viewport shows the design area as the policy asks.
//
// A window toolkit's context can be adopted instead: the view then draws into the window's surface,
// swapBuffers presents the frame, and the toolkit keeps owning the context and the surface.
//
// One context at a time: a view made after the previous one was released works.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL };

class GLView : public Ref {
public:
    // Autoreleased; null (logged) when EGL cannot make the context or the surface.
    static GLView* createHeadless(const std::string& name, int width, int height);
    // Autoreleased; adopts the EGL display, context and draw surface current on this thread, whose frame is
    // width x height pixels. Null (logged) when no EGL context is current.
    static GLView* createForCurrentContext(const std::string& name, int width, int height);
    // The view whose context is current; null when none is.
    static GLView* getCurrent();
    // Makes the view's context current (null just forgets the current view).
    static void setCurrent(GLView* view);
    // Counts the contexts made in this process; GL objects made under an older count are gone.
    static unsigned getContextGeneration();

    ~GLView() override;

    const std::string& getViewName() const { return _name; }
    bool isOpenGLReady() const;

    // Frame size in pixels. Changing it recreates the pbuffer; the context and its objects stay. An adopted
    // surface is resized by its toolkit: the view only takes the new size.
    Size getFrameSize() const { return _frameSize; }
    void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Rectangles in design points, converted to frame pixels with edges rounded to the nearest pixel.
    void setViewPortInPoints(float x, float y, float w, float h);
    // Sets the scissor box only; enabling the test is the caller's (see ScissorStack).
    void setScissorInPoints(float x, float y, float w, float h);
    bool isScissorEnabled() const;
    // The current scissor box in design points.
    Rect getScissorRect() const;

    // Pixels of the frame (the default framebuffer): RGBA, rows top-down. x, y, w, h are frame pixels with
    // the origin at the bottom-left; parts outside the frame read as transparent black.
    std::vector<uint8_t> readPixels(int x, int y, int w, int h) const;

    bool makeCurrent();
    // The frame is complete, so draws the renderer still holds land; an adopted window surface is presented.
    // A pbuffer has nothing to present. Like a swap chain waiting for a free buffer, it bounds the frames the
    // rasteriser may still owe: every kFramesPerFence-th swap fences the frames so far and waits for the
    // fence before it, so at most kMaxFramesInFlight frames are ever unfinished and queued frames cannot pile
    // up in memory. Fences are not set every frame: each hand-over makes the software rasteriser finish a
    // frame on its own, which a longer run of frames would have shared, and nobody sees a headless frame but
    // a read-back. Measured on the play-through: every 4th frame costs about 4 % of its run time against
    // every 8th and holds about 57 MB less; every 2nd costs 17 %.
    // The binned work grows with the draw calls rather than the frames: llvmpipe stores the whole fragment
    // state (tens of KB) anew for each draw that changes a texture or a program, so four frames of a busy
    // screen (the make-up's 90 draws) bin some 25 MB. A run of frames is therefore also fenced at the swap
    // that brings its draws to kDrawsPerFence; light screens keep their four frames a fence. Measured on the
    // play-through: some 10 MB less at its peak for 2 % more run time.
    void swapBuffers();
    static constexpr int kFramesPerFence = 4;
    static constexpr int kDrawsPerFence = 120;
    static constexpr int kMaxFramesInFlight = 2 * kFramesPerFence;
    // Frames handed to GL whose drawing is not known to have finished.
    int getFramesInFlight() const;
    // Destroys the context and the surface (an adopted pair is only let go); the view can no longer draw.
    void end();
    bool isAdopted() const { return _adopted; }

private:
    GLView() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);
    // A new pbuffer context, or the adopted current one.
    bool init(const std::string& name, int width, int height, bool adopt);
    bool initHeadless(const std::string& name, int width, int height);
    bool initForCurrentContext(const std::string& name, int width, int height);
    void present();
    bool createSurface(int width, int height);
    void updateScale();
    void clearFrame();
    // `draws`: those issued since the last swap.
    void fenceFrame(int draws);
    void dropFences();

    std::string _name;
    void* _display = nullptr; // EGLDisplay
    void* _config = nullptr;  // EGLConfig
    void* _context = nullptr; // EGLContext
    void* _surface = nullptr; // EGLSurface
    // Fences of the frames in flight, oldest first, and the frames swapped since the last one.
    struct FrameFence {
        void* fence; // EGLSyncKHR
        int frames;
    };
    std::deque<FrameFence> _frameFences;
    int _unfencedFrames = 0;
    int _unfencedDraws = 0;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
    float _scaleX = 1, _scaleY = 1;
    bool _adopted = false;
};

} // namespace engine
