// A pattern painter that makes its region map from a line drawing (a Pattern, filled on the worker) and
// paints inside the region under the stroke's first point: every stroke stays in the region it began in.
//
//   ScribbleLineFrameNode* painter = ScribbleLineFrameNode::create(Size(256, 256));
//   painter->setPattern("content/colouring/cat.png", true, 0); // the map fills on the worker
//   painter->setLineFrame(Sprite::create("content/colouring/cat.png"), Vec2::ZERO);
//   painter->useTarget(Color4B(255, 0, 0, 255));
//   painter->paint(touch);                                      // picks the region, stamps
//   painter->paint(previousTouch, touch);                       // stays in it
#pragma once

#include "PatternLoadDelegate.h"
#include "ScribblePatternNode.h"

#include <string>

class Pattern;

class ScribbleLineFrameNode : public ScribblePatternNode, public PatternLoadDelegate {
public:
    static ScribbleLineFrameNode* create(const engine::Size& size);

    // A Pattern of the line art (replacing an earlier one) hidden under the canvas, centred on it, is the
    // pattern from now on. With async its map fills on the worker; without, on this thread; either way
    // loadEnded follows at a frame. False when the line art does not load.
    virtual bool setPattern(const std::string& lineArtPath, bool async, int tolerance);
    using ScribblePatternNode::setPattern;
    // The node (replacing an earlier one) shown at the position.
    void setLineFrame(engine::Node* node, const engine::Vec2& position);
    engine::Node* getLineFrame() const { return _lineFrame; }

    // The region under the point becomes the pattern colour, then the point is stamped.
    void paint(const engine::Vec2& point) override;
    using ScribbleNode::paint;

    void setDelegate(PatternLoadDelegate* delegate) { _delegate = delegate; }
    PatternLoadDelegate* getDelegate() const { return _delegate; }
    void setDebug(bool debug) { _debug = debug; }
    // Shows the map in place of the line frame, on a cleared canvas.
    void debugPattern(bool debug);

    virtual void loadPercent(float percent);
    virtual void loadEnded();
    void loadPercent(Pattern* pattern, float percent) override;
    void loadEnded(Pattern* pattern) override;
    virtual Pattern* getPatternNode() const { return _patternNode; }
    virtual void setPatternNode(Pattern* pattern);

protected:
    ScribbleLineFrameNode() = default;
    ~ScribbleLineFrameNode() override;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    Pattern* _patternNode = nullptr;
    engine::Node* _lineFrame = nullptr;
    PatternLoadDelegate* _delegate = nullptr;
    bool _debug = false;
};
