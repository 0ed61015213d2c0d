// A canvas painter: a render texture to paint into (its picture centred on the painter's origin), a brush
// engine of its own and the target sprites it has used, by image path.
//
//   ScribbleNode* painter = ScribbleNode::create(Size(512, 512));
//   painter->useTarget("content/makeup/blush.png");                  // centred on the canvas
//   painter->useBrush("content/brush/round.png", Scribble::kBrushReplace, 1.0f);
//   layer->addChild(painter);
//   painter->paint(previousTouch, currentTouch);                        // world points
#pragma once

#include "Scribble.h"

#include "engine/base/Map.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
class Sprite;
class Texture2D;
} // namespace engine

class ScribbleNode : public engine::Node {
public:
    // Null when the canvas cannot be made (no GL view, a size under one pixel).
    static ScribbleNode* create(const engine::Size& size);

    engine::RenderTexture* getCanvas() const { return _canvas; }
    const engine::Size& getCanvasSize() const { return _canvasSize; }
    Scribble* getScribble() const { return _scribble.get(); }

    // Loads the brush picture (pre-rendered at `scale` when that is not 1) and sets the type. False for an
    // empty path or a picture that does not load; the previous brush then stays.
    bool useBrush(const std::string& path, Scribble::BrushType type, float scale);
    bool useBrush(Scribble::BrushType type);

    // A sprite for the path, made once and kept; a path already kept keeps its sprite and its position.
    // False when the image does not load.
    bool addTarget(const std::string& path, const engine::Vec2& position);
    bool addTarget(const std::string& path);
    // The kept sprite of the path, moved to the position, becomes the target.
    bool useTarget(const std::string& path, const engine::Vec2& position);
    // The kept sprite of the path becomes the target where it is (the canvas centre when new).
    bool useTarget(const std::string& path);
    bool useTarget(engine::Sprite* target, const engine::Vec2& position);
    bool useTarget(engine::Sprite* target);

    // Full opacity, white, and a transparent canvas.
    bool resetCanvas();
    bool setBrushSolid(bool solid, float rate);
    void setBrushAlphaTestValue(float value);
    void setAntiAliasingBrush(bool antiAliasing);
    void antiAliasing();
    void disAntiAliasing();

    // Draws the sprite into the canvas with its own placement, with the frame.
    virtual void paint(engine::Sprite* sprite);
    // Draws the whole image into the canvas at its bottom-left corner, with the frame.
    virtual void paint(const std::string& imagePath);
    // Brush stamps at world points (see Scribble::paint).
    virtual void paint(const engine::Vec2& point);
    virtual void paint(const engine::Vec2& a, const engine::Vec2& b);
    virtual void paint(const std::vector<engine::Vec2>& points);

    virtual bool init(const engine::Size& size);

protected:
    ScribbleNode();
    ~ScribbleNode() override;
    // The node shown at the position in place of the one held (which leaves); null shows none.
    void showInstead(engine::Node*& held, engine::Node* node, const engine::Vec2& position);
    // The brush engine from now on (the one before goes): its own program, kBrushReplace, solid.
    void useEngine(std::unique_ptr<Scribble> engine);

    engine::Map<std::string, engine::Sprite*> _targetCache;
    engine::RenderTexture* _canvas = nullptr;
    engine::Size _canvasSize;
    std::unique_ptr<Scribble> _scribble;

private:
    // The brush picture for the path at the scale, or null.
    engine::Texture2D* loadBrushTexture(const std::string& path, float scale);
    void drawIntoCanvas(engine::Sprite* sprite);
};
