// The renderer's execution state: targets, projections, what GL is known to hold, and drawing a batch.
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

namespace {
// getProjection returns this by reference when nothing is pushed, so it has to outlive every call.
const Mat4 kIdentity;
// Shared by all renderers: drawBatch adds to it and takeIssuedDraws empties it.
int gIssuedDraws = 0;
} // namespace

// A deferred batch is drawn first, while the buffers and the batch's references still exist. If
// there is no current context it can't be drawn, and endBatch just drops it.
Renderer::~Renderer() {
    if (holdsDeferredBatch() && GLView::getCurrent())
        landOutsideRender();
    endBatch();
    // landDeferredDraws walks this list, so a renderer that stayed in it would be called after its
    // end.
    std::vector<Renderer*>& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (std::unique_ptr<Target>& target : _targets)
        safeRelease(target->owner);
    for (Frame& frame : _frames)
        frame.clear();
    // Buffer names mean something only in the context that made them; in a later one the same
    // number may be another buffer.
    if (_buffersGeneration == GLView::getContextGeneration() && GLView::getCurrent()) {
        if (_vertexBuffer)
            glDeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer)
            glDeleteBuffers(1, &_indexBuffer);
        if (_quadIndexBuffer)
            glDeleteBuffers(1, &_quadIndexBuffer);
    }
}

// ---- projection (a batch keeps the one it was made under)

void Renderer::pushProjection(const Mat4& projection) {
    // Each push takes a new id, even for an equal matrix, so two pushes of one matrix count as
    // different projections.
    _projections.push_back({projection, ++_lastProjectionId});
}

void Renderer::popProjection() {
    if (_projections.empty()) {
        log("Renderer: popProjection with no projection pushed");
        return;
    }
    _projections.pop_back();
}

const Mat4& Renderer::getProjection() const {
    return _projections.empty() ? kIdentity : _projections.back().matrix;
}

// ---- targets

void Renderer::setViewport(int x, int y, int width, int height) {
    // This only records the viewport. GL gets it when a batch made under it is drawn, or at the
    // next clear.
    Target& target = *_target;
    target.viewport[0] = x;
    target.viewport[1] = y;
    target.viewport[2] = width;
    target.viewport[3] = height;
    if (_targetDepth == 0)
        _screenViewportKnown = true;
}

// A batch knows its target, so changing targets draws nothing unless the scissor test changes.
void Renderer::pushFramebuffer(GLuint fbo, int width, int height) {
    // The scissor test isn't part of what a batch records, so a batch made under the outer clip
    // has to be drawn before the test goes off for the new target.
    if (_target->scissor.isActive()) {
        ensureExecution();
        flush();
        glDisable(GL_SCISSOR_TEST);
    }
    ++_targetDepth;
    // Targets stay in the list after a pop and are used again at the same depth. They are held by
    // pointer, so _target stays valid when the vector grows.
    if (_targets.size() <= _targetDepth)
        _targets.push_back(std::make_unique<Target>());
    Target& target = *_targets[_targetDepth];
    _target = &target;
    target.fbo = fbo;
    target.viewport[0] = 0;
    target.viewport[1] = 0;
    target.viewport[2] = width;
    target.viewport[3] = height;
    target.scissor.reset(true);
    safeRelease(target.owner);
    // The projection and its id are kept while the size stays the same. Two passes of 256 x 256 at
    // one depth share an id, but a 256 x 128 pass between them would give the second a new one.
    if (target.orthoWidth != width || target.orthoHeight != height) {
        target.ortho = Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height));
        target.orthoId = ++_lastProjectionId;
        target.orthoWidth = width;
        target.orthoHeight = height;
    }
    // popFramebuffer takes off one projection, so whatever is pushed during the pass has to be
    // popped before it ends.
    _projections.push_back({target.ortho, target.orthoId});
}

void Renderer::popFramebuffer() {
    if (_targetDepth == 0) {
        log("Renderer: popFramebuffer with no frame buffer pushed");
        return;
    }
    Target& inner = *_target;
    // Batches clipped by the inner target's rectangle are drawn before its clip is dropped.
    if (inner.scissor.isActive()) {
        ensureExecution();
        flush();
        glDisable(GL_SCISSOR_TEST);
    }
    inner.scissor.reset(true);
    safeRelease(inner.owner);
    --_targetDepth;
    _target = _targets[_targetDepth].get();
    if (!_projections.empty())
        _projections.pop_back();
    // The outer clip comes back on here. Inner draws still pending were made without it and would
    // be cut by it, so they go first.
    if (_target->scissor.isActive()) {
        ensureExecution();
        flush();
        _target->scissor.apply();
    }
}

void Renderer::setDefaultFramebuffer(GLuint fbo) {
    // A pending batch was made for the old framebuffer and is drawn before the name changes.
    flush();
    _defaultFramebuffer = fbo;
    _targets[0]->fbo = fbo;
}

GLuint Renderer::getCurrentFramebuffer() const {
    return _target->fbo;
}

ScissorStack& Renderer::getScissorStack() {
    return _target->scissor;
}

void Renderer::clear(float r, float g, float b, float a, GLbitfield mask) {
    // The order matters. Starting execution sets the colour mask the clear depends on, and the
    // flush keeps earlier draws from landing on top of the cleared target. The flush may also
    // leave another framebuffer bound, so the target is applied after it. An active scissor limits
    // the clear too.
    ensureExecution();
    flush();
    applyTarget();
    glClearColor(r, g, b, a);
    glClear(mask);
}

// ---- what GL holds

void Renderer::readBackGlTargetState(size_t depth) {
    GLint fbo = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A viewport someone else set on the target in use (the director's, a custom command's) becomes that
    // target's. One left over from a pass of ours is not, even when the pass's framebuffer is gone and the
    // binding fell back to the screen.
    const bool viewportChanged =
        !_viewportKnown || std::memcmp(viewport, _boundViewport, sizeof viewport) != 0;
    Target& target = *_targets[depth];
    // Both conditions are needed. If 0,0,960,640 was last known and GL now holds 0,0,480,320 with
    // the target's framebuffer bound, the target takes 480 x 320. With another framebuffer bound,
    // the target keeps its own viewport.
    if (viewportChanged && static_cast<GLuint>(fbo) == target.fbo) {
        std::memcpy(target.viewport, viewport, sizeof target.viewport);
        if (depth == 0)
            _screenViewportKnown = true;
    }
    // Recorded even when the target didn't take the viewport, because bindFramebuffer compares
    // with what GL really holds.
    _boundFramebuffer = fbo;
    std::memcpy(_boundViewport, viewport, sizeof viewport);
    _viewportKnown = true;
}

// Makes the next draw set program, textures, blending and buffers again, whatever they were. The
// framebuffer and viewport aren't covered: callers read those back or set them themselves.
// _boundIndexBuffer may be stale afterwards, but ensureBuffers rewrites it before it is compared.
void Renderer::forgetBindings() {
    _programKnown = false;
    for (int unit = 0; unit < kTrackedUnits; ++unit)
        _unitKnown[unit] = false;
    // No unit is numbered -1, so the next bindTexture that binds has to select its unit.
    _activeUnit = -1;
    _blendKnown = false;
    _buffersBound = false;
}

// For use after other code has changed GL state: bindings are forgotten, and a viewport that code
// set may become the current target's.
void Renderer::forgetGlState() {
    forgetBindings();
    readBackGlTargetState(_targetDepth);
}

// The work waits until something first needs GL in a render; outside a render this does nothing.
void Renderer::ensureExecution() {
    if (_rendering && !_executionBegun) {
        _executionBegun = true;
        beginExecution();
    }
}

void Renderer::beginExecution() {
    // GL is still as the caller left it when the render began, so what it holds belongs to the target then
    // current.
    forgetBindings();
    // _targetDepth may have moved since the render began, because pushFramebuffer doesn't start
    // execution by itself, so the depth noted for the start is used.
    readBackGlTargetState(_executionDepth);
    if (GLView::getCurrent()) {
        GLProgramCache* cache = GLProgramCache::getInstance();
        _stockTextured = cache->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
        _stockTextureOnly = cache->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE);
        // Kept with the program pointers so that programToDraw can refuse them once the context
        // has changed.
        _stockGeneration = GLView::getContextGeneration();
    }
    // Neither setViewport nor the read-back has given the screen a viewport, so it covers the
    // whole frame from 0,0.
    if (!_screenViewportKnown) {
        if (GLView* view = GLView::getCurrent()) {
            Size frame = view->getFrameSize();
            GLint* v = _targets[0]->viewport;
            v[0] = v[1] = 0;
            v[2] = static_cast<GLint>(frame.width);
            v[3] = static_cast<GLint>(frame.height);
            _screenViewportKnown = true;
        }
    }
    // The fixed state every batch counts on; drawBatch doesn't set it again. landOutsideRender
    // sets the same switches for its own draw.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // With a clip active the test is left alone, since turning it off would draw the clipped
    // contents in full.
    if (!_target->scissor.isActive())
        glDisable(GL_SCISSOR_TEST);
}

void Renderer::applyTarget() {
    bindFramebuffer(_target->fbo, _target->viewport);
}

// Calls GL only for what differs from the recorded values. They have to match GL, so code that
// binds a framebuffer or sets a viewport directly must be followed by a read-back, or a needed
// call is skipped.
void Renderer::bindFramebuffer(GLuint fbo, const GLint viewport[4]) {
    if (_boundFramebuffer != static_cast<GLint>(fbo)) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        _boundFramebuffer = static_cast<GLint>(fbo);
    }
    if (std::memcmp(_boundViewport, viewport, sizeof _boundViewport) != 0) {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        std::memcpy(_boundViewport, viewport, sizeof _boundViewport);
    }
}

void Renderer::bindTexture(GLint unit, GLuint texture) {
    // Units from kTrackedUnits up have no record and are bound on every call.
    const bool tracked = unit < kTrackedUnits;
    if (tracked && _unitKnown[unit] && _unitTextures[unit] == texture)
        return;
    // The early return above leaves the active unit as it was, so it is tracked apart from the
    // textures.
    if (_activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        _activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    if (tracked) {
        _unitTextures[unit] = texture;
        _unitKnown[unit] = true;
    }
}

void Renderer::ensureBuffers() {
    const unsigned generation = GLView::getContextGeneration();
    if (_buffersGeneration != generation || !_vertexBuffer) {
        // Buffers of an ended context are gone with it.
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        // Zero makes drawElements build the quad indices again in the new context.
        _quadIndexBuffer = 0;
        _buffersGeneration = generation;
        _buffersBound = false;
    }
    if (_buffersBound)
        return;
    // glVertexAttribPointer remembers the array buffer bound at the time of the call, so the
    // vertex buffer is bound first. Later glBufferData calls refill the same name, and the
    // pointers stay right.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    _boundIndexBuffer = _indexBuffer;
    const GLsizei stride = sizeof(V2F_C4B_T2F);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, x)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, color)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, u)));
    _buffersBound = true;
}

void Renderer::startBatch(const TrianglesData& t) {
    // The screen's viewport is read back from GL when the render begins executing.
    ensureExecution();
    // Everything the draw needs is copied from the current target now, as the target may be popped
    // or changed before the batch is drawn.
    const Target& target = *_target;
    _batchTexture = t.texture;
    assignRetained(_batchProgram, t.program);
    _batchBlend = t.blend;
    _batchFramebuffer = target.fbo;
    std::memcpy(_batchViewport, target.viewport, sizeof _batchViewport);
    _batchProjection = getProjection();
    _batchProjectionId = projectionId();
    // Held until endBatch, because popFramebuffer gives up the target's own reference while this
    // batch may still be waiting.
    assignRetained(_batchOwner, target.owner);
    _batchGeneration = GLView::getContextGeneration();
    // Both are true of an empty batch. The shortcuts in programToDraw and drawElements are taken
    // only if they still hold when it is drawn.
    _batchOpaqueWhite = true;
    _batchQuads = true;
}

// Used after a draw and also to drop a batch undrawn; either way its vertices, indices and
// references go together.
void Renderer::endBatch() {
    _batchVertices.clear();
    _batchIndices.clear();
    safeRelease(_batchProgram);
    safeRelease(_batchOwner);
}

void Renderer::flush() {
    // Outside a render nothing is known of the GL state: draw as the lazy end does.
    if (holdsDeferredBatch())
        landOutsideRender();
    else
        drawBatch();
}

// Returns the draws made since the last call and starts again at zero: after five draws it gives
// 5, then 0.
int Renderer::takeIssuedDraws() {
    return std::exchange(gIssuedDraws, 0);
}

void Renderer::drawBatch() {
    if (_batchVertices.empty())
        return;
    GLProgram* program = _batchProgram;
    if (_batchGeneration != GLView::getContextGeneration()) {
        // Its context ended before it could be drawn; the names it holds mean nothing now.
        endBatch();
        return;
    }
    // Has to come before any binding below, because beginning execution forgets the recorded
    // bindings.
    ensureExecution();
    if (!program->isLinked()) {
        log("Renderer: a batch with a program that is not linked was dropped");
        endBatch();
        return;
    }
    bindFramebuffer(_batchFramebuffer, _batchViewport);
    // Chosen after the link check, which is made on the batch's own program; the calls below use
    // the chosen one.
    program = programToDraw();
    if (!_programKnown || _usedProgram != program->getProgram()) {
        glUseProgram(program->getProgram());
        _usedProgram = program->getProgram();
        _programKnown = true;
    }
    // Uniforms belong to the program in use, so this follows glUseProgram. It runs for every
    // batch, even when the program stays the same.
    program->applyUniforms(_batchProjection);
    // Sampler bindings come after the batch's texture, so one that names unit 0 replaces it.
    bindTexture(0, _batchTexture);
    for (const GLProgram::SamplerBinding& binding : program->getSamplerBindings())
        bindTexture(binding.unit, binding.texture);
    if (!_blendKnown || _glBlend != _batchBlend) {
        glBlendFunc(_batchBlend.src, _batchBlend.dst);
        _glBlend = _batchBlend;
        _blendKnown = true;
    }
    drawElements();
    // Only batches that reach GL are counted; those dropped above are not.
    ++_drawCalls;
    ++gIssuedDraws;
    // Has to be read before endBatch empties the vertices.
    _drawnVertices += _batchVertices.size();
    endBatch();
}

void Renderer::drawElements() {
    ensureBuffers();
    // Fresh storage every batch, so GL never waits on a buffer an earlier draw still reads.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batchVertices.size() * sizeof(V2F_C4B_T2F)),
                 _batchVertices.data(), GL_STREAM_DRAW);
    // Quads all follow one index pattern, so these batches share a buffer filled once per context
    // and upload only vertices.
    if (_batchQuads) {
        if (!_quadIndexBuffer) {
            // The shared indices cover kMaxVerticesPerCommand vertices, so a quad batch may not
            // hold more.
            std::vector<uint16_t> indices(kMaxVerticesPerCommand / 4 * 6);
            writeQuadIndices(indices.data(), kMaxVerticesPerCommand / 4, 0);
            glGenBuffers(1, &_quadIndexBuffer);
            bindIndexBuffer(_quadIndexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
        bindIndexBuffer(_quadIndexBuffer);
        // Four vertices make six indices: 40 vertices are 10 quads and draw 60 indices.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_batchVertices.size() / 4 * 6), GL_UNSIGNED_SHORT,
                       nullptr);
        return;
    }
    bindIndexBuffer(_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batchIndices.size() * sizeof(uint16_t)),
                 _batchIndices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_batchIndices.size()), GL_UNSIGNED_SHORT, nullptr);
}

// The record starts from the binding made in ensureBuffers, so that has to run first.
void Renderer::bindIndexBuffer(GLuint buffer) {
    if (_boundIndexBuffer != buffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        _boundIndexBuffer = buffer;
    }
}

// White opaque vertices multiply the texture by exactly 1, so the stock program's colour can be left out.
GLProgram* Renderer::programToDraw() {
    // A program with sampler bindings of its own isn't swapped, because drawBatch takes the
    // bindings from the program it draws with and they would be lost.
    if (_batchOpaqueWhite && _batchProgram == _stockTextured && _stockTextureOnly &&
        _stockGeneration == GLView::getContextGeneration() && _batchProgram->getSamplerBindings().empty())
        return _stockTextureOnly;
    return _batchProgram;
}

// ---- the lazy end's batch, drawn between renders

void Renderer::landDeferredDraws() {
    // Textures call this before they change or go, and can't tell whose batch uses them, so every
    // live renderer is asked.
    for (Renderer* renderer : liveRenderers()) {
        if (renderer->holdsDeferredBatch())
            renderer->landOutsideRender();
    }
}

void Renderer::landOutsideRender() {
    // Without the context the batch was made in there is nothing to draw it with, so it is dropped
    // before any GL call.
    if (_batchGeneration != GLView::getContextGeneration() || !GLView::getCurrent()) {
        endBatch();
        return;
    }
    // What the caller had bound, and the fixed state a render draws with, as they were.
    GLint fbo = 0, viewport[4] = {0, 0, 0, 0}, program = 0, activeUnit = GL_TEXTURE0, arrayBuffer = 0,
          elementBuffer = 0, blendSrc = GL_ONE, blendDst = GL_ZERO, blendSrcAlpha = GL_ONE,
          blendDstAlpha = GL_ZERO;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrc);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDst);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    // Unit 0 is listed because the batch's texture goes there. A unit listed twice does no harm:
    // both entries are read before the draw and hold the same name.
    std::vector<std::pair<GLint, GLint>> unitTextures{{0, 0}};
    for (const GLProgram::SamplerBinding& binding : _batchProgram->getSamplerBindings())
        unitTextures.push_back({binding.unit, 0});
    for (auto& unit : unitTextures) {
        // The binding query answers for the active unit, so each is selected in turn; the caller's
        // active unit has been read already.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit.first));
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &unit.second);
    }
    const GLenum switches[] = {GL_BLEND,        GL_SCISSOR_TEST, GL_DEPTH_TEST,
                               GL_STENCIL_TEST, GL_CULL_FACE,    GL_DITHER};
    GLboolean enabled[6];
    for (int i = 0; i < 6; ++i)
        enabled[i] = glIsEnabled(switches[i]);
    GLboolean colourMask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);

    // What this renderer knew stays its knowledge afterwards, so that the next render still sees a viewport
    // the caller set as the caller's.
    const GLint knownFramebuffer = _boundFramebuffer;
    GLint knownViewport[4];
    std::memcpy(knownViewport, _boundViewport, sizeof knownViewport);
    const bool viewportKnown = _viewportKnown;
    forgetBindings();
    // The record is set to what GL holds now, so that bindFramebuffer skips only calls that really
    // aren't needed.
    _boundFramebuffer = fbo;
    std::memcpy(_boundViewport, viewport, sizeof _boundViewport);
    _viewportKnown = true;
    // Outside a render ensureExecution does nothing, so the fixed state is set here.
    for (int i = 0; i < 6; ++i) {
        if (switches[i] == GL_BLEND)
            glEnable(GL_BLEND);
        else
            glDisable(switches[i]);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    drawBatch();

    // Restored with direct GL calls, since the tracking helpers could skip one.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glUseProgram(static_cast<GLuint>(program));
    for (const auto& unit : unitTextures) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit.first));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(unit.second));
    }
    // Comes after the loop, which moves the active unit.
    glActiveTexture(static_cast<GLenum>(activeUnit));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
    // The draw's glBlendFunc sets colour and alpha factors alike, and the caller's may differ, so
    // each is put back by itself.
    glBlendFuncSeparate(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst),
                        static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
    for (int i = 0; i < 6; ++i) {
        if (enabled[i])
            glEnable(switches[i]);
        else
            glDisable(switches[i]);
    }
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    // The draw recorded its own bindings, which the restore has just undone.
    forgetBindings();
    _boundFramebuffer = knownFramebuffer;
    std::memcpy(_boundViewport, knownViewport, sizeof _boundViewport);
    _viewportKnown = viewportKnown;
}

} // namespace engine
