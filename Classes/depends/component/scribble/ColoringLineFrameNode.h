// Region colouring whose template is the region map a Pattern makes from a line drawing (filled on the
// pattern's worker); it can also colour into a render texture that another painter owns.
//
//   ColoringLineFrameNode* book = ColoringLineFrameNode::create("content/colouring/cat.png");
//   book->setPattern("content/colouring/cat.png", 0); // the map fills; loadEnded follows on a frame
#pragma once

#include "ColoringNode.h"
#include "PatternLoadDelegate.h"

#include <string>

namespace engine {
class RenderTexture;
} // namespace engine

class Pattern;

class ColoringLineFrameNode : public ColoringNode, public PatternLoadDelegate {
public:
    // The picture is both template and line frame until a pattern comes.
    static ColoringLineFrameNode* create(const std::string& path);
    // A node of the render texture sprite's size that colours into that texture (kept) instead of a canvas of
    // its own; it needs a pattern before it can colour.
    static ColoringLineFrameNode* createWithCanvas(engine::RenderTexture* canvas);

    virtual bool init(const std::string& path);
    bool init(engine::RenderTexture* canvas);
    // The template comes from the pattern.
    void initPattern(const std::string&) override {}

    // A new pattern of the line art (replacing an earlier one), hidden under this node, its fill started on
    // the worker; the template shows the pattern's picture, which becomes the map when it is done.
    bool setPattern(const std::string& lineArtPath, int tolerance);
    // Takes a pattern made elsewhere: its line art becomes the template.
    void setPattern(Pattern* pattern);
    // The template picture and the region boxes from the pattern's pixels as they are now.
    void updatePattern();

    void setDelegate(PatternLoadDelegate* delegate) { _delegate = delegate; }
    PatternLoadDelegate* getDelegate() const { return _delegate; }
    void setDebug(bool debug) { _debug = debug; }
    // Shows the map in place of the line frame, on a cleared canvas.
    void debugPattern(bool debug);

    void loadPercent(Pattern* pattern, float percent) override;
    void loadEnded(Pattern* pattern) override;
    virtual Pattern* getPatternNode() const { return _patternNode; }
    virtual void setPatternNode(Pattern* pattern);

protected:
    ColoringLineFrameNode() = default;
    ~ColoringLineFrameNode() override;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    Pattern* _patternNode = nullptr;
    PatternLoadDelegate* _delegate = nullptr;
    bool _debug = false;
};
