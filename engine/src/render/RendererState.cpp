// The renderer's execution state: targets, projections, what GL is known to hold, and drawing a batch.
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

#include <cstring>

namespace engine {

namespace {
const Mat4 kIdentity;
} // namespace

Renderer::~Renderer() {
    for (Frame& frame : _frames)
        frame.clear();
    if (_buffersGeneration == GLView::getContextGeneration() && GLView::getCurrent()) {
        if (_vertexBuffer)
            glDeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer)
            glDeleteBuffers(1, &_indexBuffer);
    }
}

// ---- projection

void Renderer::pushProjection(const Mat4& projection) {
    flush();
    _projections.push_back(projection);
}

void Renderer::popProjection() {
    if (_projections.empty()) {
        log("Renderer: popProjection with no projection pushed");
        return;
    }
    flush();
    _projections.pop_back();
}

const Mat4& Renderer::getProjection() const {
    return _projections.empty() ? kIdentity : _projections.back();
}

// ---- targets

void Renderer::setViewport(int x, int y, int width, int height) {
    flush();
    Target& target = _targets[_targetDepth];
    target.viewport[0] = x;
    target.viewport[1] = y;
    target.viewport[2] = width;
    target.viewport[3] = height;
    if (_targetDepth == 0)
        _screenViewportKnown = true;
}

void Renderer::pushFramebuffer(GLuint fbo, int width, int height) {
    flush();
    if (_targets[_targetDepth].scissor.isActive())
        glDisable(GL_SCISSOR_TEST);
    ++_targetDepth;
    if (_targets.size() <= _targetDepth)
        _targets.resize(_targetDepth + 1);
    Target& target = _targets[_targetDepth];
    target.fbo = fbo;
    target.viewport[0] = 0;
    target.viewport[1] = 0;
    target.viewport[2] = width;
    target.viewport[3] = height;
    target.scissor.reset(true);
    _projections.push_back(Mat4::orthographic(0, static_cast<float>(width), 0, static_cast<float>(height)));
}

void Renderer::popFramebuffer() {
    if (_targetDepth == 0) {
        log("Renderer: popFramebuffer with no frame buffer pushed");
        return;
    }
    flush();
    if (_targets[_targetDepth].scissor.isActive())
        glDisable(GL_SCISSOR_TEST);
    _targets[_targetDepth].scissor.reset(true);
    --_targetDepth;
    if (!_projections.empty())
        _projections.pop_back();
    _targets[_targetDepth].scissor.apply();
}

void Renderer::setDefaultFramebuffer(GLuint fbo) {
    flush();
    _defaultFramebuffer = fbo;
    _targets[0].fbo = fbo;
}

GLuint Renderer::getCurrentFramebuffer() const {
    return _targets[_targetDepth].fbo;
}

ScissorStack& Renderer::getScissorStack() {
    return _targets[_targetDepth].scissor;
}

void Renderer::clear(float r, float g, float b, float a, GLbitfield mask) {
    flush();
    applyTarget();
    glClearColor(r, g, b, a);
    glClear(mask);
}

// ---- what GL holds

void Renderer::readBackGlTargetState() {
    GLint fbo = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A viewport someone else set on the target in use (the director's, a custom command's) becomes that
    // target's. One left over from a pass of ours is not, even when the pass's framebuffer is gone and the
    // binding fell back to the screen.
    const bool viewportChanged =
        !_viewportKnown || std::memcmp(viewport, _boundViewport, sizeof viewport) != 0;
    Target& target = _targets[_targetDepth];
    if (viewportChanged && static_cast<GLuint>(fbo) == target.fbo) {
        std::memcpy(target.viewport, viewport, sizeof target.viewport);
        if (_targetDepth == 0)
            _screenViewportKnown = true;
    }
    _boundFramebuffer = fbo;
    std::memcpy(_boundViewport, viewport, sizeof viewport);
    _viewportKnown = true;
}

void Renderer::forgetGlState() {
    _programKnown = false;
    for (int unit = 0; unit < kTrackedUnits; ++unit)
        _unitKnown[unit] = false;
    _activeUnit = -1;
    _blendKnown = false;
    _buffersBound = false;
    readBackGlTargetState();
}

void Renderer::beginExecution() {
    forgetGlState();
    if (!_screenViewportKnown) {
        if (GLView* view = GLView::getCurrent()) {
            Size frame = view->getFrameSize();
            GLint* v = _targets[0].viewport;
            v[0] = v[1] = 0;
            v[2] = static_cast<GLint>(frame.width);
            v[3] = static_cast<GLint>(frame.height);
            _screenViewportKnown = true;
        }
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!_targets[_targetDepth].scissor.isActive())
        glDisable(GL_SCISSOR_TEST);
}

void Renderer::applyTarget() {
    const Target& target = _targets[_targetDepth];
    if (_boundFramebuffer != static_cast<GLint>(target.fbo)) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        _boundFramebuffer = static_cast<GLint>(target.fbo);
    }
    if (std::memcmp(_boundViewport, target.viewport, sizeof _boundViewport) != 0) {
        glViewport(target.viewport[0], target.viewport[1], target.viewport[2], target.viewport[3]);
        std::memcpy(_boundViewport, target.viewport, sizeof _boundViewport);
    }
}

void Renderer::bindTexture(GLint unit, GLuint texture) {
    const bool tracked = unit < kTrackedUnits;
    if (tracked && _unitKnown[unit] && _unitTextures[unit] == texture)
        return;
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
        _buffersGeneration = generation;
        _buffersBound = false;
    }
    if (_buffersBound)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const GLsizei stride = sizeof(V2F_C4B_T2F);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, x)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, color)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, u)));
    _buffersBound = true;
}

void Renderer::flush() {
    if (_batchVertices.empty())
        return;
    GLProgram* program = _batchProgram;
    if (!program->isLinked()) {
        log("Renderer: a batch with a program that is not linked was dropped");
        _batchVertices.clear();
        _batchIndices.clear();
        return;
    }
    applyTarget();
    if (!_programKnown || _usedProgram != program->getProgram()) {
        glUseProgram(program->getProgram());
        _usedProgram = program->getProgram();
        _programKnown = true;
    }
    program->applyUniforms(getProjection());
    bindTexture(0, _batchTexture);
    for (const GLProgram::SamplerBinding& binding : program->getSamplerBindings())
        bindTexture(binding.unit, binding.texture);
    if (!_blendKnown || _glBlend != _batchBlend) {
        glBlendFunc(_batchBlend.src, _batchBlend.dst);
        _glBlend = _batchBlend;
        _blendKnown = true;
    }
    ensureBuffers();
    // Fresh storage every batch, so GL never waits on a buffer an earlier draw still reads.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batchVertices.size() * sizeof(V2F_C4B_T2F)),
                 _batchVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batchIndices.size() * sizeof(uint16_t)),
                 _batchIndices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_batchIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    _drawnVertices += _batchVertices.size();
    _batchVertices.clear();
    _batchIndices.clear();
}

} // namespace engine
