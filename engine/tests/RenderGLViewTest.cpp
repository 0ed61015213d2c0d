// The GL view: resolution policies, points to pixels, frame read-back orientation, resizing and a second
// context.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "kit/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kClear(0, 0, 0, 0);

void fill(Renderer* renderer, float x, float y, float w, float h, Color4B c) {
    GLProgram* colour = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR);
    ASSERT_NE(colour, nullptr);
    V2F_C4B_T2F q[4] = {{x, y, c, 0, 0}, {x, y + h, c, 0, 0}, {x + w, y + h, c, 0, 0}, {x + w, y, c, 0, 0}};
    renderer->addQuad(0, 0, colour, BlendFunc::DISABLE, q);
}

using kit::rowsPixel;

class RenderGLView : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

TEST_F(RenderGLView, ResolutionPoliciesScaleAndCentreTheDesignArea) {
    GLView* view = GLView::createHeadless("policy", 720, 1280);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize(), Size(720, 1280));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(720, 1280));
    EXPECT_FLOAT_EQ(view->getScaleX(), 1);

    struct Case {
        ResolutionPolicy policy;
        Size design;
        float scaleX, scaleY;
        Size visible;
        Vec2 origin;
    };
    const Case cases[] = {
        // Taller frame than the design: NO_BORDER fills the height and crops the sides.
        {ResolutionPolicy::NO_BORDER, Size(640, 960), 1280.0f / 960, 1280.0f / 960, Size(540, 960),
         Vec2(50, 0)},
        // A design wider than the frame: NO_BORDER keeps the full height and crops the sides.
        {ResolutionPolicy::NO_BORDER, Size(1440, 1280), 1, 1, Size(720, 1280), Vec2(360, 0)},
        // SHOW_ALL keeps all of the design, with extra room above and below.
        {ResolutionPolicy::SHOW_ALL, Size(640, 960), 1.125f, 1.125f, Size(640, 1280 / 1.125f),
         Vec2(0, (960 - 1280 / 1.125f) / 2)},
        {ResolutionPolicy::EXACT_FIT, Size(360, 320), 2, 4, Size(360, 320), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design.width);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
        EXPECT_EQ(view->getDesignResolutionSize(), c.design);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 1e-3);
    }

    // A bad design size changes nothing.
    view->setDesignResolutionSize(0, 100, ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(360, 320));
}

TEST_F(RenderGLView, ViewportInPointsMapsThroughScaleAndOrigin) {
    GLView* view = GLView::createHeadless("viewport", 720, 1280);
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER); // scale 4/3, origin (50, 0)
    view->setViewPortInPoints(50, 0, 540, 960);
    GLint box[4];
    glGetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[2], 720);
    EXPECT_EQ(box[3], 1280);
    view->setViewPortInPoints(80, 30, 30, 60);
    glGetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ(box[0], 40);
    EXPECT_EQ(box[1], 40);
    EXPECT_EQ(box[2], 40);
    EXPECT_EQ(box[3], 80);
}

TEST_F(RenderGLView, ReadPixelsGivesRowsTopDownFromABottomLeftRectangle) {
    GLView* view = GLView::createHeadless("read", 16, 16);
    ASSERT_NE(view, nullptr);
    std::vector<uint8_t> fresh = view->readPixels(0, 0, 16, 16);
    ASSERT_EQ(fresh.size(), 16u * 16u * 4u);
    for (uint8_t byte : fresh)
        ASSERT_EQ(byte, 0); // a new frame is transparent

    Renderer renderer;
    renderer.pushProjection(Mat4::orthographic(0, 16, 0, 16));
    fill(&renderer, 0, 0, 16, 4, kRed);   // bottom four rows
    fill(&renderer, 12, 0, 4, 16, kBlue); // right four columns
    renderer.render();

    std::vector<uint8_t> all = view->readPixels(0, 0, 16, 16);
    EXPECT_EQ(rowsPixel(all, 16, 0, 15), kRed); // last row is the bottom
    EXPECT_EQ(rowsPixel(all, 16, 0, 0), kClear);
    EXPECT_EQ(rowsPixel(all, 16, 15, 0), kBlue);

    // A rectangle from (10, 2), 4 x 4: its bottom-left pixel is frame (10, 2).
    std::vector<uint8_t> part = view->readPixels(10, 2, 4, 4);
    ASSERT_EQ(part.size(), 4u * 4u * 4u);
    EXPECT_EQ(rowsPixel(part, 4, 0, 3), kRed);   // frame (10, 2)
    EXPECT_EQ(rowsPixel(part, 4, 0, 1), kClear); // frame (10, 4)
    EXPECT_EQ(rowsPixel(part, 4, 2, 0), kBlue);  // frame (12, 5)

    // Parts outside the frame read as transparent; an empty rectangle reads nothing.
    std::vector<uint8_t> edge = view->readPixels(14, -2, 4, 4);
    ASSERT_EQ(edge.size(), 4u * 4u * 4u);
    EXPECT_EQ(rowsPixel(edge, 4, 0, 3), kClear); // frame (14, -2)
    EXPECT_EQ(rowsPixel(edge, 4, 0, 1), kBlue);  // frame (14, 0)
    EXPECT_EQ(rowsPixel(edge, 4, 3, 1), kClear); // frame (17, 0)
    EXPECT_TRUE(view->readPixels(0, 0, 0, 5).empty());
}

TEST_F(RenderGLView, NewFrameSizeRecreatesTheSurfaceAndKeepsTheContext) {
    GLView* view = GLView::createHeadless("resize", 16, 16);
    ASSERT_NE(view, nullptr);
    GLProgram* colour = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR);
    view->setDesignResolutionSize(8, 8, ResolutionPolicy::NO_BORDER);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2);
    view->setFrameSize(40, 24);
    EXPECT_EQ(view->getFrameSize(), Size(40, 24));
    EXPECT_FLOAT_EQ(view->getScaleX(), 5); // max(40 / 8, 24 / 8)
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR), colour);

    Renderer renderer;
    renderer.pushProjection(Mat4::orthographic(0, 40, 0, 24));
    fill(&renderer, 0, 0, 40, 24, kRed);
    renderer.render();
    EXPECT_EQ(view->readPixels(39, 23, 1, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(RenderGLView, SecondViewAfterTheFirstWasReleasedDraws) {
    GLView* first = GLView::createHeadless("first", 8, 8);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GLView::getCurrent(), first);
    const unsigned generation = GLView::getContextGeneration();
    Renderer* renderer = new Renderer();
    renderer->pushProjection(Mat4::orthographic(0, 8, 0, 8));
    fill(renderer, 0, 0, 8, 8, kBlue);
    renderer->render();
    AutoreleasePool::getInstance()->clear(); // the only reference to the first view
    EXPECT_EQ(GLView::getCurrent(), nullptr);

    GLView* second = GLView::createHeadless("second", 12, 12);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GLView::getCurrent(), second);
    EXPECT_GT(GLView::getContextGeneration(), generation);
    // The same renderer and the stock programs work in the new context.
    renderer->popProjection();
    renderer->pushProjection(Mat4::orthographic(0, 12, 0, 12));
    fill(renderer, 0, 0, 6, 12, kRed);
    renderer->render();
    EXPECT_EQ(second->readPixels(2, 6, 1, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(second->readPixels(9, 6, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
    delete renderer;
}

TEST_F(RenderGLView, OldViewReleasedAfterANewOneLeavesTheNewOneDrawing) {
    GLView* first = GLView::createHeadless("first", 8, 8);
    ASSERT_NE(first, nullptr);
    first->retain();
    ASSERT_NE(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR), nullptr);
    LogCapture capture;
    GLView* second = GLView::createHeadless("second", 8, 8);
    ASSERT_NE(second, nullptr);
    second->retain();
    EXPECT_TRUE(capture.contains("replaces the current context"));
    first->release(); // a harness's old view going at a later pool drain
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(GLView::getCurrent(), second);

    Renderer renderer;
    renderer.pushProjection(Mat4::orthographic(0, 8, 0, 8));
    fill(&renderer, 0, 0, 8, 8, kRed);
    renderer.render();
    EXPECT_EQ(second->readPixels(4, 4, 1, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
    second->release();
}

TEST_F(RenderGLView, EndedViewCannotBeMadeCurrent) {
    GLView* view = GLView::createHeadless("ended", 8, 8);
    ASSERT_NE(view, nullptr);
    view->end();
    EXPECT_FALSE(view->isOpenGLReady());
    EXPECT_EQ(GLView::getCurrent(), nullptr);
    LogCapture capture;
    EXPECT_FALSE(view->makeCurrent());
    EXPECT_TRUE(capture.contains("has no context"));
}

TEST_F(RenderGLView, UndrawableSizeGivesNoView) {
    LogCapture capture;
    EXPECT_EQ(GLView::createHeadless("none", 0, 10), nullptr);
    EXPECT_TRUE(capture.contains("not drawable"));
}

} // namespace

// Frames whose filling keeps the rasteriser busy long after they are queued: however far behind it falls,
// no swap leaves more than the bound unfinished, and what the last frame drew is what shows.
TEST_F(RenderGLView, SwapBoundsTheFramesInFlight) {
    GLView* view = GLView::createHeadless("in flight", 720, 1280);
    ASSERT_NE(view, nullptr);
    Renderer renderer;
    renderer.pushProjection(Mat4::orthographic(0, 720, 0, 1280));
    for (int frame = 0; frame < 6 * GLView::kFramesPerFence; ++frame) {
        for (int layer = 0; layer < 60; ++layer)
            fill(&renderer, 0, 0, 720, 1280, Color4B(static_cast<uint8_t>(frame * 5), 0, 0, 255));
        renderer.render();
        view->swapBuffers();
        ASSERT_LE(view->getFramesInFlight(), GLView::kMaxFramesInFlight) << "after frame " << frame;
    }
    const uint8_t last = static_cast<uint8_t>((6 * GLView::kFramesPerFence - 1) * 5);
    EXPECT_EQ(rowsPixel(view->readPixels(0, 0, 720, 1280), 720, 360, 640), Color4B(last, 0, 0, 255));
}

// The binned work grows with the draws: a frame of as many draws as a fence allows is fenced at its own swap,
// however few frames came before it.
TEST_F(RenderGLView, SwapFencesAFrameOfManyDrawsAtOnce) {
    GLView* view = GLView::createHeadless("busy", 64, 64);
    ASSERT_NE(view, nullptr);
    Renderer renderer;
    renderer.pushProjection(Mat4::orthographic(0, 64, 0, 64));
    Renderer::takeIssuedDraws();
    for (int frame = 0; frame < 3; ++frame) {
        for (int layer = 0; layer < GLView::kDrawsPerFence; ++layer) {
            fill(&renderer, 0, 0, 64, 64, Color4B(static_cast<uint8_t>(layer), 0, 0, 255));
            renderer.render();
        }
        view->swapBuffers();
        ASSERT_LE(view->getFramesInFlight(), 1) << "after frame " << frame;
    }
    EXPECT_EQ(rowsPixel(view->readPixels(0, 0, 64, 64), 64, 32, 32),
              Color4B(static_cast<uint8_t>(GLView::kDrawsPerFence - 1), 0, 0, 255));
}
