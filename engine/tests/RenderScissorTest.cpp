// Scissor rectangles: narrowing to the intersection, restoring on pop, points through the design scale, and
// frame buffer passes untouched by the screen's rectangle.
#include "engine/base/Ref.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Scissor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Checks clipping by drawing quads larger than the rectangles in force and reading pixels on both
// sides of the edges. pushScissor and popScissor take their place in the renderer's queue among
// the quads, so each quad is clipped by the rectangles pushed before it and not yet popped, and
// pixels are read only after render(). The last test works on the ScissorStack itself, where a
// push or pop reaches the view at once. Every push is matched by a pop, so a test ends with no
// rectangle in force.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kClear(0, 0, 0, 0);

class RenderScissor : public ::testing::Test {
protected:
    void SetUp() override {
        view = GLView::createHeadless("scissor-test", 64, 64);
        ASSERT_NE(view, nullptr);
        view->retain();
        renderer = new Renderer();
        colour = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR);
    }
    void TearDown() override {
        delete renderer;
        AutoreleasePool::getInstance()->clear();
        if (view)
            view->release();
    }
    // Blending is off, so a later fill replaces an earlier one wherever the scissor lets it
    // through.
    void fill(float x, float y, float w, float h, Color4B c) {
        V2F_C4B_T2F q[4] = {
            {x, y, c, 0, 0}, {x, y + h, c, 0, 0}, {x + w, y + h, c, 0, 0}, {x + w, y, c, 0, 0}};
        renderer->addQuad(0, 0, colour, BlendFunc::DISABLE, q);
    }
    Color4B pixel(int x, int y) {
        std::vector<uint8_t> p = view->readPixels(x, y, 1, 1);
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    GLView* view = nullptr;
    Renderer* renderer = nullptr;
    GLProgram* colour = nullptr;
};

TEST_F(RenderScissor, NestedRectangleNarrowsAndPopRestores) {
    renderer->pushProjection(Mat4::orthographic(0, 64, 0, 64));
    pushScissor(renderer, Rect(0, 0, 40, 40));
    pushScissor(renderer, Rect(20, 20, 40, 40));
    fill(0, 0, 64, 64, kRed); // only 20..40 on both axes
    popScissor(renderer);
    fill(0, 0, 30, 64, kGreen); // back to 0..40: x 0..30, y 0..40
    popScissor(renderer);
    fill(0, 50, 64, 14, kBlue); // no scissor any more
    renderer->render();

    EXPECT_EQ(pixel(35, 35), kRed);
    EXPECT_EQ(pixel(45, 45), kClear); // inside the inner rectangle, outside the outer one
    EXPECT_EQ(pixel(35, 15), kClear); // inside the outer only, never drawn there after the pop
    EXPECT_EQ(pixel(10, 10), kGreen);
    EXPECT_EQ(pixel(25, 35), kGreen);
    EXPECT_EQ(pixel(10, 45), kClear); // green quad clipped by the outer rectangle
    EXPECT_EQ(pixel(60, 60), kBlue);
    // The second pop has to switch the scissor test off on the view, not just leave a large
    // rectangle behind.
    EXPECT_FALSE(view->isScissorEnabled());
}

TEST_F(RenderScissor, DisjointRectanglesClipEverything) {
    renderer->pushProjection(Mat4::orthographic(0, 64, 0, 64));
    pushScissor(renderer, Rect(0, 0, 10, 10));
    // The overlap would run from 30 to 10 on both axes, a width of -20. It has to count as empty
    // and clip everything, not turn into a negative size or no scissor at all.
    pushScissor(renderer, Rect(30, 30, 10, 10));
    fill(0, 0, 64, 64, kRed);
    popScissor(renderer);
    popScissor(renderer);
    renderer->render();
    // Each point lies inside one of the two rectangles, so the test fails if either were applied
    // alone.
    for (int p : {5, 35})
        EXPECT_EQ(pixel(p, p), kClear) << p;
}

TEST_F(RenderScissor, RectangleInPointsGoesThroughTheDesignScale) {
    // 64 x 64 frame, 32 x 64 design, NO_BORDER: scale 2 (x fits), visible 32 x 32 from (0, 16).
    view->setDesignResolutionSize(32, 64, ResolutionPolicy::NO_BORDER);
    Vec2 origin = view->getVisibleOrigin();
    Size visible = view->getVisibleSize();
    renderer->pushProjection(
        Mat4::orthographic(origin.x, origin.x + visible.width, origin.y, origin.y + visible.height));
    Rect seen;
    bool enabled = false;
    pushScissor(renderer, Rect(4, 18, 8, 6));
    // Reaches past the visible area on all four sides, so any edge seen in the frame comes from
    // the scissor and not from the quad.
    fill(-10, 0, 60, 80, kRed);
    // Looks at the view from inside the queue, between push and pop, because the scissor is
    // already off again when render() returns. It writes to locals by reference, so they must live
    // until then.
    renderer->addCustom(0, [&] {
        enabled = view->isScissorEnabled();
        seen = view->getScissorRect();
    });
    popScissor(renderer);
    renderer->render();

    EXPECT_TRUE(enabled);
    EXPECT_EQ(seen, Rect(4, 18, 8, 6));
    // Points (4, 18)-(12, 24) are pixels (8, 4)-(24, 16).
    EXPECT_EQ(pixel(8, 4), kRed);
    // A point maps to (p - origin) x 2: the far corner (12, 24) becomes (24, 16). That edge is
    // exclusive, so (23, 15) is the last pixel drawn.
    EXPECT_EQ(pixel(23, 15), kRed);
    EXPECT_EQ(pixel(7, 10), kClear);
    EXPECT_EQ(pixel(24, 10), kClear);
    EXPECT_EQ(pixel(15, 3), kClear);
    EXPECT_EQ(pixel(15, 16), kClear);
}

TEST_F(RenderScissor, FrameBufferPassIgnoresTheScreenRectangleWhichComesBackAfter) {
    renderer->pushProjection(Mat4::orthographic(0, 64, 0, 64));
    FrameBuffer* canvas = FrameBuffer::create(16, 16);
    ASSERT_NE(canvas, nullptr);
    pushScissor(renderer, Rect(0, 0, 8, 8));
    // Sets the screen's 0..8 rectangle aside for the length of the pass. Otherwise the green fill
    // would stop at 8 and the canvas's corner at x 14 would stay empty.
    canvas->begin(renderer);
    fill(0, 0, 16, 16, kGreen);
    pushScissor(renderer, Rect(12, 12, 20, 20)); // in the canvas's own pixels, narrowed by nothing outside
    fill(0, 0, 16, 16, kBlue);
    popScissor(renderer);
    canvas->end(renderer);
    // Back on the screen, the 0..8 rectangle applies again without a new push, so red reaches (4,
    // 4) but not (12, 12).
    fill(0, 0, 64, 64, kRed);
    popScissor(renderer);
    renderer->render();

    Image* image = canvas->readPixels();
    ASSERT_NE(image, nullptr);
    auto at = [image](int x, int yFromTop) {
        // Four bytes a pixel, 16 pixels a row, top row first: (14, 1) starts at byte (16 + 14) x 4
        // = 120 and is 14 rows up from the bottom.
        const unsigned char* p = image->getData() + (static_cast<size_t>(yFromTop) * 16 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(at(14, 15), kGreen); // x 14, from the bottom 0: outside the canvas's rectangle
    EXPECT_EQ(at(14, 1), kBlue);   // from the bottom 14
    EXPECT_EQ(at(1, 1), kGreen);
    EXPECT_EQ(pixel(4, 4), kRed);
    EXPECT_EQ(pixel(12, 12), kClear);
}

TEST_F(RenderScissor, StackAnswersWhatIsInForce) {
    ScissorStack& stack = renderer->getScissorStack();
    EXPECT_FALSE(stack.isActive());
    stack.push(Rect(0, 0, 30, 30));
    stack.push(Rect(10, 20, 40, 40));
    // The stack reports the intersection, not the rectangle last pushed: x 10..50 cut to 10..30
    // gives width 20, and y 20..60 cut to 20..30 gives height 10.
    EXPECT_EQ(stack.getCurrent(), Rect(10, 20, 20, 10));
    EXPECT_EQ(stack.depth(), 2u);
    EXPECT_TRUE(view->isScissorEnabled());
    stack.pop();
    EXPECT_EQ(stack.getCurrent(), Rect(0, 0, 30, 30));
    stack.pop();
    EXPECT_FALSE(stack.isActive());
    EXPECT_FALSE(view->isScissorEnabled());
}

} // namespace
