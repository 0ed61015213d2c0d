/*
 * Clips a subtree to the shape another node draws, using one stencil bit per nesting level.
 * visit() queues custom commands that open a level, switch to the children and close the level,
 * with the draw commands of stencil and children between them. These commands share the renderer's
 * stack of StencilLevel values, so each beginLevel() needs its endLevel(). The stencil is held
 * apart from the child list, which is why life-cycle calls are forwarded to it by hand.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <limits>
#include <utility>
#include <vector>

namespace engine {

namespace {

const char* const kAlphaTestProgramKey = "clippingAlphaTest";
const char* const kAlphaTestUniform = "u_alphaThreshold";

// Drawn into the stencil only: a fragment that is discarded leaves the stencil untouched.
const char* const kAlphaTestFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float u_alphaThreshold;
void main() {
    vec4 colour = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    if (colour.a <= u_alphaThreshold)
        discard;
    gl_FragColor = colour;
}
)";

// Builds the program on first use and caches it under its key. A failed build returns null and
// caches nothing, so the next call tries again; the stencil then draws with its own programs.
GLProgram* alphaTestProgram() {
    GLProgramCache* cache = GLProgramCache::getInstance();
    if (GLProgram* program = cache->getGLProgram(kAlphaTestProgramKey))
        return program;
    GLProgram* program =
        GLProgram::createWithByteArrays(GLProgram::POSITION_TEXTURE_COLOR_VERT, kAlphaTestFrag);
    if (program)
        cache->addGLProgram(program, kAlphaTestProgramKey);
    return program;
}

using StencilLevel = Renderer::StencilLevel;

// Keeps the message to one per process, as the condition would otherwise repeat in every frame.
bool gReportedNoBits = false;

// Content passes where the stencil value under level->mask equals level->ref. A null level or a
// mask of 0 means that no clipping is in force.
void applyLevel(const StencilLevel* level) {
    if (!level || level->mask == 0) {
        glDisable(GL_STENCIL_TEST);
        // Every bit writable again, so that the next clear of the target clears them all.
        glStencilMask(~0u);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // Content only tests the stencil; drawing it must not disturb the bits of open levels.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(level->ref), level->mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Opens a level: its bit of the stencil is cleared and the stencil's drawing will set it.
void beginLevel(Renderer* renderer, bool inverted, GLProgram* alphaTest, float threshold) {
    std::vector<StencilLevel>& levels = renderer->getStencilLevels();
    // Custom commands run with whatever framebuffer was bound last; the clear must reach the current target.
    glBindFramebuffer(GL_FRAMEBUFFER, renderer->getCurrentFramebuffer());
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    // The new level builds on the enclosing one, so its children must pass the outer tests too.
    const StencilLevel outer = levels.empty() ? StencilLevel{0, 0} : levels.back();
    const size_t index = levels.size();
    // The stencil's shape must leave no colour behind; beginChildren() turns colour writes on
    // again.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // With 8 stencil bits, indices 0 to 7 can be used. The limit of 31 keeps the bit and the
    // combined ref within a positive GLint.
    if (index >= static_cast<size_t>(bits) || index >= 31) {
        if (!gReportedNoBits) {
            log("ClippingNode: no stencil bit left for clipping level %zu (the target has %d); drawn "
                "unclipped",
                index + 1, bits);
            gReportedNoBits = true;
        }
        // A copy of the outer level keeps the stack balanced for endLevel(), and the children are
        // still clipped by the outer levels.
        levels.push_back(outer);
        return;
    }
    const GLuint bit = 1u << index;
    glEnable(GL_STENCIL_TEST);
    // The write mask confines both the clear and the stencil's drawing to this bit, so the outer
    // levels' bits survive.
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // Set here, when the stencil is about to draw: clipping nodes with other thresholds share the program.
    if (alphaTest)
        alphaTest->setUniformFloat(kAlphaTestUniform, threshold);
    // The mask gains the bit in both modes, ref only when not inverted. Inside an outer level with
    // ref 1 and mask 1, bit is 2: a normal level gets ref 3 and mask 3, an inverted one ref 1 and
    // mask 3, which passes where the outer shape was drawn and this one was not.
    levels.push_back({outer.ref | (inverted ? 0u : bit), outer.mask | bit});
}

void beginChildren(Renderer* renderer) {
    const std::vector<StencilLevel>& levels = renderer->getStencilLevels();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyLevel(levels.empty() ? nullptr : &levels.back());
}

// Puts the enclosing level's test back, or turns the test off when none is left, so that what is
// drawn next is not clipped by this node.
void endLevel(Renderer* renderer) {
    std::vector<StencilLevel>& levels = renderer->getStencilLevels();
    if (!levels.empty())
        levels.pop_back();
    applyLevel(levels.empty() ? nullptr : &levels.back());
}

// Records the program of the node and its descendants, null included. The extra retain keeps a
// program alive while no node refers to it.
void collectPrograms(Node* node, std::vector<std::pair<Node*, GLProgram*>>& saved) {
    GLProgram* program = node->getGLProgram();
    if (program)
        program->retain();
    saved.emplace_back(node, program);
    for (Node* child : node->getChildren())
        collectPrograms(child, saved);
}

} // namespace

ClippingNode* ClippingNode::create() {
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAutoreleased<ClippingNode>(stencil);
}

ClippingNode::~ClippingNode() {
    safeRelease(_stencil);
}

bool ClippingNode::init() {
    return Node::init();
}

bool ClippingNode::init(Node* stencil) {
    if (!init())
        return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil)
        return;
    // The old stencil exits while this node still holds it, before assignRetained() puts the new
    // one in its place.
    if (_running && _stencil)
        _stencil->onExit();
    assignRetained(_stencil, stencil);
    if (_running && _stencil)
        _stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil)
        _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil)
        _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil)
        _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

// Exit mirrors onEnter(): the stencil leaves first, then this node and its children.
void ClippingNode::onExit() {
    if (_stencil)
        _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil)
        _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!_visible)
        return;
    if (!_stencil || !_stencil->isVisible()) {
        // Nothing is masked in: inverted, nothing is masked out either.
        if (_inverted)
            Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    // A threshold of 1 or more skips the alpha test, so everything the stencil's geometry covers
    // counts as its shape.
    GLProgram* alphaTest = _alphaThreshold < 1 ? alphaTestProgram() : nullptr;
    // Local copies go into the command, so changing the node later does not alter what is already
    // queued.
    const bool inverted = _inverted;
    const float threshold = _alphaThreshold;
    const float first = std::numeric_limits<float>::lowest();
    const float last = std::numeric_limits<float>::max();

    // One group keeps stencil, children and restore together and in this order, whatever their global z.
    renderer->pushGroup(_globalZOrder);
    // The inner group holds the stencil between beginLevel() at the lowest order and
    // beginChildren() at the highest, whatever global z its nodes use.
    renderer->pushGroup(first);
    renderer->addCustom(first, [renderer, inverted, alphaTest, threshold] {
        beginLevel(renderer, inverted, alphaTest, threshold);
    });
    visitStencil(renderer, transform, parentFlags, alphaTest);
    renderer->addCustom(last, [renderer] { beginChildren(renderer); });
    renderer->popGroup();
    // Node::visit() multiplies in this node's own transform, so it takes the parent's; the stencil
    // was given the finished product.
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->addCustom(last, [renderer] { endLevel(renderer); });
    renderer->popGroup();
}

void ClippingNode::visitStencil(Renderer* renderer, const AffineTransform& transform, uint32_t flags,
                                GLProgram* alphaTest) {
    if (!alphaTest) {
        _stencil->visit(renderer, transform, flags);
        return;
    }
    // The stencil draws through the alpha test for this visit only; its own programs come back after.
    std::vector<std::pair<Node*, GLProgram*>> saved;
    collectPrograms(_stencil, saved);
    for (auto& entry : saved)
        entry.first->setGLProgram(alphaTest);
    _stencil->visit(renderer, transform, flags);
    for (auto& entry : saved) {
        entry.first->setGLProgram(entry.second);
        if (entry.second)
            entry.second->release();
    }
}

} // namespace engine
