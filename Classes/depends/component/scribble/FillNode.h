// A line-frame painter with region colouring on the same canvas: strokes stay in the region under their
// first point, and a ColoringLineFrameNode can colour whole regions of the same map.
//
//   FillNode* page = FillNode::create(Size(256, 256));
//   page->setPattern("content/colouring/cat.png", true, 0);
//   page->getColoringNode()->coloring(touch);   // once the map is done
#pragma once

#include "ScribbleLineFrameNode.h"

class ColoringLineFrameNode;

class FillNode : public ScribbleLineFrameNode {
public:
    static FillNode* create(const engine::Size& size);
    bool init(const engine::Size& size) override;

    // The line-frame painter's pattern, shared with the colouring node: start colour red, flat.
    bool setPattern(const std::string& lineArtPath, bool async, int tolerance) override;
    using ScribbleLineFrameNode::setPattern;
    void loadEnded() override;
    using ScribbleLineFrameNode::loadEnded;
    virtual ColoringLineFrameNode* getColoringNode() const { return _coloringNode; }

protected:
    FillNode() = default;
    template <typename T, typename... Args> friend T* engine::createAutoreleased(Args&&...);

    ColoringLineFrameNode* _coloringNode = nullptr;
};
