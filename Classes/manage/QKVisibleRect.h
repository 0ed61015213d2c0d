// Fits the 640x960 portrait design area into the screen with one uniform scale so that the whole screen
// shows: the visible area in design units is at least the design size and larger along one axis, and the
// design area sits centred in it. Nodes are then placed inside the centred area or at a fixed distance from
// an edge of the visible area. Static only; set up once at launch, before any scene is built.
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {
class Node;
}

// One code for x and one for y. A value holding several bits acts as the first bit its operation tests.
enum BorderType {
    BORDER_NONE = 0,
    BORDER_CENTER = 1,
    BORDER_LEFT = 2,
    BORDER_RIGHT = 4,
    BORDER_TOP = 8,
    BORDER_BOTTOM = 16,
};

class QKVisibleRect {
public:
    // Stores the design size, fits it into the GL view's frame and sets the view's design resolution to the
    // visible area in design units (no-border policy: nothing is cut off since the aspects agree).
    static void setupVisibleRect(float width, float height);

    // Places the node by its unscaled size and anchor. x: centre adds the design offset; left puts the node's
    // left edge x from the visible left edge; right its right edge x from the visible right edge. y: centre
    // adds the offset; bottom (tested before top) puts the bottom edge y above the visible bottom; top the
    // top edge y below the visible top.
    static void setPosition(engine::Node* node, float x, float y, BorderType bx, BorderType by);
    static void setPosition(engine::Node* node, const engine::Vec2& position, BorderType bx, BorderType by);

    // The same without a node: centre adds the offset, right and top measure from the far edge, left and
    // bottom leave the coordinate as it is.
    static engine::Vec2 getPosition(float x, float y, BorderType bx, BorderType by);
    static void getPosition(std::vector<engine::Vec2>& points, BorderType bx, BorderType by);

    // For a point of the design area: shifted with the centred area, except that left, right, top and bottom
    // (left before right, top before bottom) keep its design distance to that edge of the visible area.
    static engine::Vec2 getPositionAdapted(const engine::Vec2& point, BorderType bx, BorderType by);
    static void getPositionAdapted(std::vector<engine::Vec2>& points, BorderType bx, BorderType by);
    static void setPositionAdapted(engine::Node* node, float x, float y, BorderType bx, BorderType by);
    static void setPositionAdapted(engine::Node* node, const engine::Vec2& point, BorderType bx,
                                   BorderType by);
    // The origin adapted, the size unchanged.
    static engine::Rect getRectAdapted(float x, float y, float width, float height, BorderType bx,
                                       BorderType by);
    static engine::Rect getRectAdapted(const engine::Rect& rect, BorderType bx, BorderType by);
    static void getRectAdapted(std::vector<engine::Rect>& rects, BorderType bx, BorderType by);

    // Where the centred design area starts in the visible area.
    static engine::Vec2 getDesignOffset() { return _designOffset; }
    // The centre of the design area itself (not shifted by the offset).
    static engine::Vec2 getDesignCenter();
    // 1 / fit scale; 1.0 before set-up.
    static float getRealDesignScale() { return _realDesignScale; }
    static engine::Size getDesignSize() { return _designSize; }
    // The visible area in design units.
    static engine::Size getRealDesignSize() { return _realDesignSize; }
    // The frame size in pixels seen by the last set-up.
    static engine::Size getFrameSize() { return _frameSize; }
    // Half the visible size.
    static engine::Vec2 getCenterOfScene();
    // For the node's size and anchor: the smallest allowed position in the origin, the largest in the size.
    static engine::Rect getMoveRect(engine::Node* node);

private:
    static engine::Size _designSize;
    static engine::Size _realDesignSize;
    static engine::Vec2 _designOffset;
    static float _realDesignScale;
    static engine::Size _frameSize;
};
