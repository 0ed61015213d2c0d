// The renderer's queue: placement, batching, z order, groups, and passes run by successive renders.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "kit/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Drives one Renderer against a 64 x 64 headless view and judges it by pixels read back, draw call
// and vertex counts, and logged messages. A test queues quads, triangles, custom functions and
// state commands, some inside groups or frame buffer passes; pixels and counters are looked at
// only after render() has run the queue. The fixture sets up the view before the renderer, then
// pushes a projection that maps one unit to one pixel, so coordinates given to a quad can be read
// back as pixel positions. The queue, the projection stack and the view's pixels carry over from
// one render to the next within a test, so later steps build on earlier ones.
constexpr int kSize = 64;

class RenderQueue : public ::testing::Test {
protected:
    void SetUp() override {
        view = GLView::createHeadless("renderer-test", kSize, kSize);
        ASSERT_NE(view, nullptr);
        // Paired with the release in TearDown, which comes after the pool is cleared, so the view
        // outlasts the renderer and whatever the pool still holds.
        view->retain();
        renderer = new Renderer();
        // 0..64 on both axes over a 64 pixel frame, with y = 0 at the bottom.
        renderer->pushProjection(Mat4::orthographic(0, kSize, 0, kSize));
        colour = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR);
        textured = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
        ASSERT_NE(colour, nullptr);
        ASSERT_NE(textured, nullptr);
    }
    void TearDown() override {
        // Renderer first, then pooled objects, then the view. This also runs when an assertion in
        // SetUp failed, so both pointers may still be null here.
        delete renderer;
        AutoreleasePool::getInstance()->clear();
        if (view)
            view->release();
    }

    // Axis-aligned quad in points, texture coordinates 0..1 with v = 0 at the top.
    void quad(V2F_C4B_T2F out[4], float x, float y, float w, float h, Color4B c) {
        // Corners go bottom left, top left, top right, bottom right. For x 10, y 20, w 16, h 8
        // they are (10, 20), (10, 28), (26, 28), (26, 20).
        out[0] = {x, y, c, 0, 1};
        out[1] = {x, y + h, c, 0, 0};
        out[2] = {x + w, y + h, c, 1, 0};
        out[3] = {x + w, y, c, 1, 1};
    }
    // Uses texture name 0 and the one colour program for every call, so two of these quads can
    // differ in batch state only through their blend function.
    void addColourQuad(float z, float x, float y, float w, float h, Color4B c,
                       const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED) {
        V2F_C4B_T2F q[4];
        quad(q, x, y, w, h, c);
        renderer->addQuad(z, 0, colour, blend, q);
    }
    // y counts from the bottom here, as in the quads' own coordinates.
    Color4B screenPixel(int x, int y) {
        std::vector<uint8_t> p = view->readPixels(x, y, 1, 1);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // y counts from the top here, the opposite of screenPixel, so a caller holding a y from the
    // bottom has to pass height - 1 - y.
    static Color4B imagePixel(Image* image, int x, int yFromTop) {
        return kit::imagePixel(*image, x, yFromTop);
    }

    GLView* view = nullptr;
    Renderer* renderer = nullptr;
    GLProgram* colour = nullptr;
    GLProgram* textured = nullptr;
};

// Channels are either 0 or 255, so an opaque colour blended with premultiplied alpha replaces what
// lies below exactly and can be compared without a tolerance. kClear is what a pixel nobody drew
// on reads as.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);
const Color4B kClear(0, 0, 0, 0);

TEST_F(RenderQueue, RedQuadLandsOnItsPixelsAndNowhereElse) {
    // Covers x 10..25 and y 20..27. The far edges 26 and 28 are exclusive, which is why the last
    // covered pixel is (25, 27).
    addColourQuad(0, 10, 20, 16, 8, kRed);
    renderer->render();
    EXPECT_EQ(screenPixel(10, 20), kRed);
    EXPECT_EQ(screenPixel(25, 27), kRed);
    EXPECT_EQ(screenPixel(26, 24), kClear); // just right of it
    EXPECT_EQ(screenPixel(15, 28), kClear); // just above
    EXPECT_EQ(screenPixel(9, 24), kClear);
    EXPECT_EQ(screenPixel(15, 19), kClear);
}

TEST_F(RenderQueue, TexturedQuadShowsTheImageTopRowAtTheTop) {
    // 1 x 2 texture: row 0 (top) green, row 1 blue.
    const uint8_t pixels[] = {0, 255, 0, 255, 0, 0, 255, 255};
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(pixels, 1, 2));
    // Nearest sampling gives each texel a solid half of the quad, green for y 16..31 and blue for
    // y 0..15, with no blend where they meet.
    texture->setAliasTexParameters();
    V2F_C4B_T2F q[4];
    quad(q, 0, 0, 32, 32, Color4B(255, 255, 255, 255));
    renderer->addQuad(0, texture->getName(), textured, BlendFunc::ALPHA_PREMULTIPLIED, q);
    renderer->render();
    EXPECT_EQ(screenPixel(16, 28), kGreen);
    EXPECT_EQ(screenPixel(16, 4), kBlue);
    // The queue was handed only the texture's GL name, so the texture has to stay alive until
    // render() has drawn with it.
    texture->release();
}

TEST_F(RenderQueue, DrawCallsFollowTextureProgramAndBlendChanges) {
    Texture2D* a = kit::solidTexture(4, 4, kRed);
    Texture2D* b = kit::solidTexture(4, 4, kBlue);
    // Linked from the same sources as the cached textured program, so it is the identity of the
    // program object, not a different shader, that has to split the batch.
    GLProgram* secondProgram = GLProgram::createWithByteArrays(GLProgram::POSITION_TEXTURE_COLOR_VERT,
                                                               GLProgram::POSITION_TEXTURE_COLOR_FRAG);
    ASSERT_NE(secondProgram, nullptr);
    struct Step {
        GLuint texture;
        GLProgram* program;
        BlendFunc blend;
    };
    // One queue to render: the steps become side by side quads, and customBetween puts a custom
    // command after the first of them.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool customBetween;
        int drawCalls;
    };
    const BlendFunc pre = BlendFunc::ALPHA_PREMULTIPLIED;
    // Only neighbours in the queue with equal texture, program and blend share a draw. Textures a,
    // b, a therefore cost 3 draws, not 2: the last quad does not join the first across the one
    // between them.
    const std::vector<Case> cases = {
        {"same texture, program and blend",
         {{a->getName(), textured, pre}, {a->getName(), textured, pre}},
         false,
         1},
        {"blend change",
         {{a->getName(), textured, pre}, {a->getName(), textured, BlendFunc::ADDITIVE}},
         false,
         2},
        {"texture change", {{a->getName(), textured, pre}, {b->getName(), textured, pre}}, false, 2},
        {"program change", {{a->getName(), textured, pre}, {a->getName(), secondProgram, pre}}, false, 2},
        {"custom command between", {{a->getName(), textured, pre}, {a->getName(), textured, pre}}, true, 2},
        {"back to the first state",
         {{a->getName(), textured, pre}, {b->getName(), textured, pre}, {a->getName(), textured, pre}},
         false,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // All commands are at z 0, so arrival order keeps this one between the first two
            // quads. Even an empty function ends the batch.
            if (i == 1 && c.customBetween)
                renderer->addCustom(0, [] {});
            V2F_C4B_T2F q[4];
            quad(q, static_cast<float>(i) * 8, 0, 8, 8, Color4B(255, 255, 255, 255));
            renderer->addQuad(0, c.steps[i].texture, c.steps[i].program, c.steps[i].blend, q);
        }
        renderer->render();
        // The counters cover the latest render alone. The blend case expects 2 although this
        // renderer has already made 1 draw for the case before it.
        EXPECT_EQ(renderer->getDrawCalls(), c.drawCalls);
        EXPECT_EQ(renderer->getDrawnVertices(), c.steps.size() * 4);
    }
}

TEST_F(RenderQueue, QuadsAndTrianglesOfOneStateShareADrawInAnyOrder) {
    // Quads are batched without indices of their own; triangles joining them must still land where they were
    // put, and so must the quads on either side.
    const Color4B colours[] = {kRed, kGreen, kBlue, Color4B(255, 255, 0, 255)};
    // Each letter is one item in queue order, q for a quad and t for an indexed pair of triangles.
    for (const char* order : {"qtq", "tqq", "qqt", "tqtq", "qqqq"}) {
        SCOPED_TRACE(order);
        size_t vertices = 0;
        for (int i = 0; order[i]; ++i) {
            const float x = static_cast<float>(i) * 16;
            const Color4B c = colours[i];
            if (order[i] == 'q') {
                addColourQuad(0, x, 0, 8, 8, c);
                vertices += 4;
                continue;
            }
            // A triangle pair covering the same square, with its own index order.
            const V2F_C4B_T2F mesh[4] = {
                {x, 0, c, 0, 0}, {x + 8, 8, c, 0, 0}, {x, 8, c, 0, 0}, {x + 8, 0, c, 0, 0}};
            // Corners 0 and 1 are the ends of the shared diagonal, unlike in a quad. Indices count
            // from the mesh's own first vertex: in "qtq" four quad vertices come before it, so
            // index 3 has to reach the eighth vertex of the draw.
            const uint16_t indices[6] = {0, 1, 2, 0, 3, 1};
            renderer->addTriangles(0, 0, colour, BlendFunc::ALPHA_PREMULTIPLIED, mesh, 4, indices, 6);
            vertices += 4;
        }
        renderer->render();
        EXPECT_EQ(renderer->getDrawCalls(), 1);
        EXPECT_EQ(renderer->getDrawnVertices(), vertices);
        for (int i = 0; order[i]; ++i) {
            // Items are 8 wide and start 16 apart, so offsets 1 and 6 fall inside and 10 falls in
            // the gap. Indices that reached into a neighbour's vertices would stretch colour over
            // that gap.
            EXPECT_EQ(screenPixel(i * 16 + 1, 1), colours[i]) << "item " << i;
            EXPECT_EQ(screenPixel(i * 16 + 6, 6), colours[i]) << "item " << i;
            EXPECT_EQ(screenPixel(i * 16 + 10, 4), kClear) << "right of item " << i;
        }
        // Wipes the frame for the next order, since all of them share one view. Blending has to be
        // off: a transparent quad with premultiplied blending would leave the old pixels as they
        // were.
        addColourQuad(0, 0, 0, kSize, kSize, kClear, BlendFunc::DISABLE);
        renderer->render();
    }
}

TEST_F(RenderQueue, MoreQuadsThanOneDrawHoldsAllLand) {
    // One quad a texel, 128 x 129 of them: past the most quads one draw takes, so the batch is split.
    const int columns = 128, rows = 129;
    FrameBuffer* canvas = FrameBuffer::create(columns, rows);
    ASSERT_NE(canvas, nullptr);
    // Colours alternate along both axes, so a quad that lands one column or one row off shows up
    // as a wrong pixel.
    auto checker = [](int x, int y) { return (x + y) % 2 ? kRed : kBlue; };
    canvas->begin(renderer);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            addColourQuad(0, static_cast<float>(x), static_cast<float>(y), 1, 1, checker(x, y));
    canvas->end(renderer);
    renderer->render();
    Image* image = canvas->readPixels();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(renderer->getDrawCalls(), 2);
    EXPECT_EQ(renderer->getDrawnVertices(), static_cast<size_t>(columns * rows * 4));
    // Mismatches are summed, so a misplaced batch gives one failure with a count instead of
    // thousands of them. The image's rows run from the top, so y 0 is looked up in row 128.
    int wrong = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            wrong += imagePixel(image, x, rows - 1 - y) != checker(x, y);
    EXPECT_EQ(wrong, 0);
}

TEST_F(RenderQueue, CommandsRunByGlobalZKeepingArrivalOrderOnTies) {
    std::vector<int> order;
    // Sorted by z: command 4 at -1, then 1 and 3 at 0, 2 and 5 at 1, and 0 at 2. Commands of equal
    // z keep the order they were added in.
    const float zs[] = {2, 0, 1, 0, -1, 1};
    for (int i = 0; i < 6; ++i)
        renderer->addCustom(zs[i], [&order, i] { order.push_back(i); });
    renderer->render();
    EXPECT_EQ(order, (std::vector<int>{4, 1, 3, 2, 5, 0}));

    // The same holds for triangles: green then blue at z 0, red above both at z 1 though it came first.
    addColourQuad(1, 20, 0, 30, 10, kRed);
    addColourQuad(0, 0, 0, 30, 10, kGreen);
    addColourQuad(0, 10, 0, 30, 10, kBlue);
    renderer->render();
    // Green spans x 0..29, blue 10..39 and red 20..49, so the three samples see one, two and three
    // layers and each must show the topmost.
    EXPECT_EQ(screenPixel(5, 5), kGreen);
    EXPECT_EQ(screenPixel(15, 5), kBlue);
    EXPECT_EQ(screenPixel(25, 5), kRed);
}

TEST_F(RenderQueue, GroupRunsInPlaceOfItsPushWithItsOwnOrder) {
    std::vector<char> order;
    // Makes a command that appends its letter. The letter is copied but the list is held by
    // reference, so the list must outlive render().
    auto mark = [&order](char c) { return [&order, c] { order.push_back(c); }; };
    renderer->addCustom(0, mark('A'));
    // The group's z ranks it as a single item among its siblings, and z values inside are compared
    // only with each other. That is why B at z 5 still runs before D at z 0.
    renderer->pushGroup(0);
    renderer->addCustom(5, mark('B'));
    renderer->addCustom(-5, mark('C'));
    renderer->pushGroup(-10);
    renderer->addCustom(0, mark('F'));
    renderer->popGroup();
    renderer->popGroup();
    renderer->addCustom(0, mark('D'));
    renderer->addCustom(-1, mark('E'));
    renderer->render();
    // The group sits at z 0 after A; inside it, the nested group (z -10) comes first, then C, then B.
    EXPECT_EQ(std::string(order.begin(), order.end()), "EAFCBD");
}

TEST_F(RenderQueue, VerticesAreCopiedWhenAdded) {
    V2F_C4B_T2F q[4];
    quad(q, 0, 0, 8, 8, kRed);
    renderer->addQuad(0, 0, colour, BlendFunc::ALPHA_PREMULTIPLIED, q);
    // The caller reuses its array, as a node visited twice would.
    quad(q, 20, 0, 8, 8, kBlue);
    renderer->addQuad(0, 0, colour, BlendFunc::ALPHA_PREMULTIPLIED, q);
    std::vector<V2F_C4B_T2F> mesh(3);
    std::vector<uint16_t> indices = {0, 1, 2};
    mesh[0] = {40, 0, kGreen, 0, 0};
    mesh[1] = {40, 8, kGreen, 0, 0};
    mesh[2] = {48, 0, kGreen, 0, 0};
    renderer->addTriangles(0, 0, colour, BlendFunc::ALPHA_PREMULTIPLIED, mesh.data(), mesh.size(),
                           indices.data(), indices.size());
    // Overwritten before render(), so a renderer that kept the pointers would draw a transparent
    // triangle collapsed to a point at the origin.
    mesh.assign(3, {0, 0, kClear, 0, 0});
    indices.assign(3, 0);
    renderer->render();
    EXPECT_EQ(screenPixel(4, 4), kRed);
    EXPECT_EQ(screenPixel(24, 4), kBlue);
    EXPECT_EQ(screenPixel(41, 2), kGreen);
}

TEST_F(RenderQueue, BadTrianglesAreSkippedWithAMessage) {
    V2F_C4B_T2F mesh[3] = {{0, 0, kRed, 0, 0}, {0, 8, kRed, 0, 0}, {8, 0, kRed, 0, 0}};
    // Index 3 is one past the last of three vertices. The other array has valid indices, but four
    // of them do not divide into triangles.
    const uint16_t pastTheEnd[3] = {0, 1, 3};
    const uint16_t notTriangles[4] = {0, 1, 2, 0};
    LogCapture capture;
    renderer->addTriangles(0, 0, colour, BlendFunc::ALPHA_PREMULTIPLIED, mesh, 3, pastTheEnd, 3);
    renderer->addTriangles(0, 0, colour, BlendFunc::ALPHA_PREMULTIPLIED, mesh, 3, notTriangles, 4);
    renderer->addTriangles(0, 0, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, mesh, 3, pastTheEnd, 3);
    // Counted before render(), so the rejection happens when the triangles are added. The third
    // call has both a null program and a bad index, and the total is still three.
    EXPECT_EQ(capture.count("Renderer:"), 3u);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCalls(), 0);
    EXPECT_EQ(screenPixel(1, 1), kClear);
}

TEST_F(RenderQueue, EachRenderLandsItsPassBeforeTheNextIsQueued) {
    FrameBuffer* canvas = FrameBuffer::create(32, 32);
    ASSERT_NE(canvas, nullptr);
    canvas->begin(renderer);
    addColourQuad(0, 0, 0, 16, 32, kRed);
    canvas->end(renderer);
    renderer->render();
    Image* first = canvas->readPixels();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(imagePixel(first, 8, 16), kRed);
    EXPECT_EQ(imagePixel(first, 24, 16), kClear);

    // The second pass erases part of the first: it must run after it, and only once.
    canvas->begin(renderer);
    // Blue covers x 8..23 and red had 0..15. begin() does not clear the canvas, so red has to
    // survive at x 4 while blue replaces it at x 12.
    addColourQuad(0, 8, 0, 16, 32, kBlue, BlendFunc::DISABLE);
    canvas->end(renderer);
    renderer->render();
    Image* second = canvas->readPixels();
    EXPECT_EQ(imagePixel(second, 4, 16), kRed);
    EXPECT_EQ(imagePixel(second, 12, 16), kBlue);
    EXPECT_EQ(imagePixel(second, 28, 16), kClear);
    // Neither pass reached the screen.
    EXPECT_EQ(screenPixel(4, 16), kClear);
}

TEST_F(RenderQueue, ScreenDrawsAfterAPassGoToTheScreen) {
    FrameBuffer* canvas = FrameBuffer::create(16, 16);
    ASSERT_NE(canvas, nullptr);
    canvas->begin(renderer);
    addColourQuad(0, 0, 0, 16, 16, kRed);
    canvas->end(renderer);
    // Queued in the same render as the pass, so target and viewport have to switch back in the
    // middle of the queue.
    addColourQuad(0, 32, 32, 8, 8, kGreen);
    renderer->render();
    EXPECT_EQ(screenPixel(35, 35), kGreen);
    EXPECT_EQ(screenPixel(4, 4), kClear);

    // A render of a pass alone, then a render of screen geometry alone.
    canvas->begin(renderer);
    addColourQuad(0, 0, 0, 16, 16, kBlue);
    canvas->end(renderer);
    renderer->render();
    addColourQuad(0, 0, 40, 8, 8, kGreen);
    renderer->render();
    EXPECT_EQ(screenPixel(4, 44), kGreen);
    EXPECT_EQ(screenPixel(4, 4), kClear);
    Image* image = canvas->readPixels();
    EXPECT_EQ(imagePixel(image, 8, 8), kBlue);
    // The screen's viewport came back: a full-size quad covers the whole frame.
    addColourQuad(0, 0, 0, kSize, kSize, kRed);
    renderer->render();
    // With the canvas's 16 x 16 viewport still set, the quad would be squeezed into the bottom
    // left corner and this pixel would stay clear.
    EXPECT_EQ(screenPixel(kSize - 1, kSize - 1), kRed);
}

TEST_F(RenderQueue, RenderInsideAnOpenPassKeepsThePassOpen) {
    FrameBuffer* canvas = FrameBuffer::create(16, 16);
    ASSERT_NE(canvas, nullptr);
    canvas->begin(renderer);
    addColourQuad(0, 0, 0, 8, 16, kRed);
    // Draws what is queued so far without closing the pass: the blue quad added next still goes to
    // the canvas, and end() below still has a pass to close.
    renderer->render();
    addColourQuad(0, 8, 0, 8, 16, kBlue);
    canvas->end(renderer);
    renderer->render();
    Image* image = canvas->readPixels();
    EXPECT_EQ(imagePixel(image, 4, 8), kRed);
    EXPECT_EQ(imagePixel(image, 12, 8), kBlue);
    EXPECT_EQ(screenPixel(12, 8), kClear);
    // And the screen is the target again.
    addColourQuad(0, 0, 0, 4, 4, kGreen);
    renderer->render();
    EXPECT_EQ(screenPixel(1, 1), kGreen);
}

TEST_F(RenderQueue, APassIsEndedOnlyWhenItIsTheInnermostOpenGroup) {
    FrameBuffer* canvas = FrameBuffer::create(16, 16);
    ASSERT_NE(canvas, nullptr);
    canvas->begin(renderer);
    renderer->pushGroup(0);
    LogCapture capture;
    // The plain group is innermost here, so the call only logs. Group and pass both stay open,
    // which lets the popGroup and end() that follow match their own openings.
    renderer->endFramebufferPass();
    EXPECT_EQ(capture.count("endFramebufferPass without an open pass"), 1u);
    addColourQuad(0, 0, 0, 16, 16, kRed); // still in the group, in the pass
    renderer->popGroup();
    canvas->end(renderer);
    addColourQuad(0, 0, 0, 4, 4, kGreen);
    renderer->render();
    EXPECT_EQ(imagePixel(canvas->readPixels(), 8, 8), kRed);
    EXPECT_EQ(screenPixel(1, 1), kGreen);
    EXPECT_EQ(screenPixel(8, 8), kClear);
}

TEST_F(RenderQueue, ProjectionChangedByACommandAppliesToLaterGeometryOnly) {
    addColourQuad(0, 0, 0, 8, 8, kRed);
    // The change takes place when the queue reaches this command, not when it is added, so it
    // falls between the red quad and the blue one.
    renderer->addStateCommand(
        0, [this] { renderer->pushProjection(Mat4::orthographic(0, kSize / 2, 0, kSize / 2)); });
    addColourQuad(0, 16, 16, 8, 8, kBlue); // lands at 32..48 under the half-size projection
    // Without this pop the green quad at y 56 would land at pixel 112, off the frame.
    renderer->addStateCommand(0, [this] { renderer->popProjection(); });
    addColourQuad(0, 0, 56, 8, 8, kGreen);
    renderer->render();
    EXPECT_EQ(screenPixel(4, 4), kRed);
    EXPECT_EQ(screenPixel(40, 40), kBlue);
    // Where the blue quad would have been under the full-size projection.
    EXPECT_EQ(screenPixel(20, 20), kClear);
    EXPECT_EQ(screenPixel(4, 60), kGreen);
}

TEST_F(RenderQueue, APassWithItsOwnProjectionSplitsTheBatchEvenOnTheSameTargetAndViewport) {
    // A pass into the screen itself keeps the target and the viewport; only the projection differs.
    renderer->pushProjection(Mat4::orthographic(0, kSize / 2, 0, kSize / 2));
    addColourQuad(0, 0, 0, 8, 8, kRed); // lands at 0..16 under the half-size projection
    // z 1 puts the pass after the red quad at z 0. Both quads have the same texture, program and
    // blend, so nothing but the projection keeps them out of one draw; under the half-size one,
    // blue would start at pixel 64 and be lost.
    renderer->beginFramebufferPass(1, renderer->getDefaultFramebuffer(), kSize, kSize, nullptr);
    addColourQuad(1, 32, 32, 8, 8, kBlue); // lands at 32..40 under the pass's own projection
    renderer->endFramebufferPass();
    renderer->render();
    // Popped only after render(), since the red quad needs this projection in force while the
    // queue runs.
    renderer->popProjection();
    EXPECT_EQ(screenPixel(12, 12), kRed);
    EXPECT_EQ(screenPixel(36, 36), kBlue);
    EXPECT_EQ(renderer->getDrawCalls(), 2);
}

} // namespace
