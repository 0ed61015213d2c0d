// The renderer: a queue of commands filled by the scene's visit and executed by render().
//
// Queue. Triangles are copied when added, so a node visited twice before a render lands twice, each time
// where it was; triangles added right after others of the same z, texture, program and blend join their
// command. Within each queue commands run by global z, lowest first; equal z keep the order they came
// in. A group (pushGroup / popGroup) runs as one command at the place of its pushGroup, its own commands
// sorted inside it; render textures and scissor rectangles use groups, so their contents stay between their
// begin and end.
//
// Execution. Consecutive triangles with the same texture, program, blend function, target, viewport and
// projection are drawn in one call; any other change, a custom or state command, a clear or a scissor change
// draws what is pending first. A program's uniforms are read when its batch is drawn. Framebuffer binds and
// viewports are applied lazily, when something is drawn or cleared, so consecutive passes into one frame
// buffer neither rebind it nor split the batch. Between renders the GL framebuffer binding may therefore
// still be the last pass's; code that draws with GL directly binds what it needs (the screen is the default
// framebuffer, 0 unless set).
//
// Lazy end. When a render ends with its last batch meant for a frame buffer object, that batch is kept
// back, so that the next render's passes into the same target join it. It is drawn, in order, before anything
// else the renderer draws, and whenever pixels could tell: a read-back of a frame buffer, a change to a
// texture or to a program's uniforms, a program used by hand, another renderer's render, the frame shown
// (swapBuffers), the context ended, or landDeferredDraws(). Drawn outside a render, it leaves the
// framebuffer, viewport, program, textures, buffer bindings, blend and capabilities as it found them (not the
// vertex attribute arrays).
//
// A batch of the stock textured program whose vertices are all white and opaque is drawn with the
// texture-only stock program: the colour would multiply by exactly one, so the pixels are the same.
//
// Fixed GL state during a render: blending on, depth, stencil, cull and dither off, all colour channels
// written, the scissor test only while a ScissorStack of the current target is active.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/PodBuffer.h"
#include "engine/render/ScissorStack.h"
#include "engine/render/Vertex.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GLProgram;
class Ref;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- queue
    // At most 65536 vertices per command; every index must be below vertexCount and the index count a
    // multiple of three. Bad commands are logged and skipped. The program is retained until the command has
    // run; the texture is only named, so its owner keeps it until then (texture 0 samples as black).
    void addTriangles(float globalZ, GLuint textureId, GLProgram* program, const BlendFunc& blend,
                      const V2F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                      size_t indexCount);
    // Corners bottom-left, top-left, top-right, bottom-right; triangles (0, 1, 2) and (2, 3, 0).
    void addQuad(float globalZ, GLuint textureId, GLProgram* program, const BlendFunc& blend,
                 const V2F_C4B_T2F quad[4]);
    // Runs at execution time after the geometry before it is drawn. It may use GL freely: the renderer
    // forgets what it knew of the GL state afterwards.
    void addCustom(float globalZ, std::function<void()> fn);
    // Like addCustom, for commands that change state only through this renderer (framebuffer, projection,
    // viewport, scissor stacks); what the renderer knows of the GL state survives them.
    void addStateCommand(float globalZ, std::function<void()> fn);
    void pushGroup(float globalZ);
    void popGroup();
    // A pass into a frame buffer object: a group at globalZ run with the object as its target (made so as by
    // pushFramebuffer, before anything in the group whatever its z) and the previous target restored after
    // it, once endFramebufferPass has closed it. The owner (may be null) is kept alive until everything drawn
    // in the pass has been drawn.
    void beginFramebufferPass(float globalZ, GLuint fbo, int width, int height, Ref* owner);
    void endFramebufferPass();

    // Executes everything queued so far, in order, then empties the queue. Commands added while it runs wait
    // for the next render. Groups still open stay open: what is added next joins them.
    void render();
    // Draws the pending batch.
    void flush();
    // Draws every renderer's batch left pending by the lazy end (see above), restoring the GL bindings.
    static void landDeferredDraws();
    // Draw calls every renderer has issued to GL since the last take: the headless view's swap bounds the
    // software rasteriser's binned work by them.
    static int takeIssuedDraws();

    // ---- execution state
    void pushProjection(const Mat4& projection);
    void popProjection();
    // Identity when nothing was pushed.
    const Mat4& getProjection() const;
    // The viewport of the current target, in its pixels.
    void setViewport(int x, int y, int width, int height);
    // Makes the frame buffer object the target with viewport (0, 0, w, h), the projection ortho(0, w, 0, h)
    // and the scissor test off; popFramebuffer restores the previous target, viewport, projection and
    // scissor.
    void pushFramebuffer(GLuint fbo, int width, int height);
    void popFramebuffer();
    // The screen's framebuffer (0 for the pbuffer).
    void setDefaultFramebuffer(GLuint fbo);
    GLuint getDefaultFramebuffer() const { return _defaultFramebuffer; }
    // The target draws go to now.
    GLuint getCurrentFramebuffer() const;
    // Clears the current target now (its viewport does not limit a clear; an active scissor does).
    void clear(float r, float g, float b, float a, GLbitfield mask = GL_COLOR_BUFFER_BIT);
    // The scissor rectangles of the current target.
    ScissorStack& getScissorStack();
    // The stencil test in force for the children of each clipping level being drawn, outermost first: pass
    // where (stencil & mask) == ref. Only the clipping node's commands change it, while they run.
    struct StencilLevel {
        GLuint ref;
        GLuint mask;
    };
    std::vector<StencilLevel>& getStencilLevels() { return _stencilLevels; }

    // Of the last render (and flushes since); a batch left pending counts when it is drawn.
    int getDrawCalls() const { return _drawCalls; }
    size_t getDrawnVertices() const { return _drawnVertices; }

private:
    static constexpr size_t kMaxVerticesPerCommand = 65536;
    enum class CommandKind : uint8_t { Triangles, Custom, State, Group, Pass };
    struct Command {
        float z;
        CommandKind kind;
        uint32_t index;
    };
    struct TrianglesData {
        GLuint texture;
        GLProgram* program;
        BlendFunc blend;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        bool opaqueWhite; // every vertex colour (255, 255, 255, 255)
        // Quads only, with no indices stored: quad k is triangles (4k, 4k+1, 4k+2) and (4k+2, 4k+3, 4k).
        bool quads;
    };
    // A group run with the frame buffer object as its target: pushed before its queue, popped after it. A
    // pass still open when a render runs stays pushed; the next frame goes on with it (opens false) until
    // endFramebufferPass closes it.
    struct Pass {
        GLuint fbo;
        int width, height;
        Ref* owner; // retained by the frame; null for a pass going on from the previous frame
        uint32_t queue;
        bool opens, closes;
    };
    struct Frame {
        std::vector<std::vector<Command>> queues;
        size_t queueCount = 1;
        std::vector<TrianglesData> triangles;
        PodBuffer<V2F_C4B_T2F> vertices;
        PodBuffer<uint16_t> indices;
        std::vector<std::function<void()>> functions;
        std::vector<Pass> passes;
        void clear();
    };
    struct OpenGroup {
        uint32_t queue;
        float z;
        int32_t pass; // the open pass in the frame's passes, or -1 for a plain group
    };
    struct Target {
        GLuint fbo = 0;
        GLint viewport[4] = {0, 0, 0, 0};
        ScissorStack scissor;
        Ref* owner = nullptr; // retained while the target is pushed
        // ortho(0, w, 0, h) for the last frame buffer pushed at this depth: stamps push the same one often.
        Mat4 ortho;
        uint64_t orthoId = 0;
        int orthoWidth = -1, orthoHeight = -1;
    };

    static std::vector<Renderer*>& liveRenderers();
    std::vector<Command>& currentQueue() {
        return _frames[_recording].queues[_openGroups.empty() ? 0 : _openGroups.back().queue];
    }
    uint32_t newQueue();
    void addFunction(float globalZ, CommandKind kind, std::function<void()> fn);
    void appendTriangles(float globalZ, GLuint textureId, GLProgram* program, const BlendFunc& blend,
                         const V2F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices,
                         size_t indexCount);
    // The command of the current queue that triangles of this state may join, or null.
    TrianglesData* joinable(const std::vector<Command>& queue, float globalZ, GLuint textureId,
                            GLProgram* program, const BlendFunc& blend, size_t vertexCount);
    void recordTriangles(std::vector<Command>& queue, float globalZ, const TrianglesData& data);
    void executeQueue(Frame& frame, uint32_t queue);
    void batch(const Frame& frame, const TrianglesData& triangles);
    void beginExecution();
    // Begins execution the first time a render needs GL.
    void ensureExecution();
    void drawBatch();
    void startBatch(const TrianglesData& triangles);
    void endBatch();
    // The six indices of each of `quads` quads, the first quad's vertices starting at firstVertex.
    static void writeQuadIndices(uint16_t* out, size_t quads, size_t firstVertex);
    // Gives a batch of quads so far the indices it did without, so that other triangles can join it.
    void indexBatchQuads();
    void drawElements();
    void bindIndexBuffer(GLuint buffer);
    bool holdsDeferredBatch() const { return !_rendering && !_batchVertices.empty(); }
    void landOutsideRender();
    void bindFramebuffer(GLuint fbo, const GLint viewport[4]);
    void readBackGlTargetState(size_t depth);
    void forgetBindings();
    void forgetGlState();
    void applyTarget();
    void bindTexture(GLint unit, GLuint texture);
    void ensureBuffers();
    GLProgram* programToDraw();

    Frame _frames[2];
    int _recording = 0;
    std::vector<OpenGroup> _openGroups;
    std::vector<OpenGroup> _reopenGroups; // kept for its capacity
    bool _rendering = false;
    bool _executionBegun = false;
    size_t _executionDepth = 0; // the target depth when the render began

    // Each pushed projection has an id of its own (the identity has 0): a batch whose id is the current
    // one is under the same matrix without comparing its sixteen values.
    struct Projection {
        Mat4 matrix;
        uint64_t id;
    };
    std::vector<Projection> _projections;
    uint64_t _lastProjectionId = 0;
    uint64_t projectionId() const { return _projections.empty() ? 0 : _projections.back().id; }
    std::vector<StencilLevel> _stencilLevels;
    std::vector<std::unique_ptr<Target>> _targets; // boxed, so getScissorStack() references survive pushes
    size_t _targetDepth = 0;                       // index of the current target; 0 is the screen
    Target* _target = nullptr;                     // _targets[_targetDepth]
    bool _screenViewportKnown = false;
    GLuint _defaultFramebuffer = 0;

    // The pending batch and the state it is drawn with; the program and the target's owner are retained.
    PodBuffer<V2F_C4B_T2F> _batchVertices;
    PodBuffer<uint16_t> _batchIndices;
    GLuint _batchTexture = 0;
    GLProgram* _batchProgram = nullptr;
    BlendFunc _batchBlend = BlendFunc::ALPHA_PREMULTIPLIED;
    GLuint _batchFramebuffer = 0;
    GLint _batchViewport[4] = {0, 0, 0, 0};
    Mat4 _batchProjection;
    uint64_t _batchProjectionId = 0;
    Ref* _batchOwner = nullptr;
    unsigned _batchGeneration = 0;
    bool _batchOpaqueWhite = true; // every vertex colour (255, 255, 255, 255)
    bool _batchQuads = true;       // only quads so far, and no indices in _batchIndices
    // The stock textured program and the texture-only one that stands in for it when the colour would change
    // nothing (the same pixels for less work per pixel), as the program cache held them at the last render.
    GLProgram* _stockTextured = nullptr;
    GLProgram* _stockTextureOnly = nullptr;
    unsigned _stockGeneration = 0;

    // What the GL state is known to be; reset when unknown.
    GLint _boundFramebuffer = -1;
    GLint _boundViewport[4] = {0, 0, 0, 0};
    bool _viewportKnown = false;
    GLuint _usedProgram = 0;
    bool _programKnown = false;
    static constexpr int kTrackedUnits = 16;
    GLuint _unitTextures[kTrackedUnits] = {};
    bool _unitKnown[kTrackedUnits] = {};
    GLint _activeUnit = -1;
    BlendFunc _glBlend = BlendFunc::DISABLE;
    bool _blendKnown = false;
    bool _buffersBound = false;

    GLuint _vertexBuffer = 0, _indexBuffer = 0;
    // The indices of the most quads a batch holds, made once per context: a batch of quads uploads none.
    GLuint _quadIndexBuffer = 0;
    GLuint _boundIndexBuffer = 0;
    unsigned _buffersGeneration = 0;

    int _drawCalls = 0;
    size_t _drawnVertices = 0;
};

} // namespace engine
