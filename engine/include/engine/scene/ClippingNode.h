// Draws its children only where its stencil node draws (or, inverted, only where it does not).
//
// The stencil is not a child: it is drawn in the clipping node's space into the stencil buffer, with colour
// writes off, and never shows. With an alpha threshold below 1, stencil pixels whose alpha is at or below the
// threshold do not count, so a sprite's transparent parts cut nothing. Without a stencil (or with an
// invisible one) nothing is masked in: no child shows, or every child shows when inverted.
//
// Clipping nodes nest: each level inside another takes one more bit of the stencil buffer, and a child shows
// only where every level lets it. The screen and render textures made with a depth-stencil buffer have 8
// bits; levels past the target's bits (or on a target without a stencil buffer) are logged and draw
// unclipped. A clipping node may be drawn into a render texture that has a stencil buffer; a render texture
// pass made from inside a clipping node's children is not supported (the stencil test stays on for its
// target).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    // Retained; the stencil's own actions and timers run while the clipping node is on stage.
    void setStencil(Node* stencil);
    // 1 (the default) counts every stencil pixel drawn.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    using Node::visit;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    ClippingNode() = default;
    template <typename T, typename... Args> friend T* createAutoreleased(Args&&...);

private:
    void visitStencil(Renderer* renderer, const AffineTransform& transform, uint32_t flags,
                      GLProgram* alphaTest);

    Node* _stencil = nullptr;
    float _alphaThreshold = 1;
    bool _inverted = false;
};

} // namespace engine
