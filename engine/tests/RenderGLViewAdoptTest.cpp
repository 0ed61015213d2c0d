// A view over a context that a window toolkit made: it draws into the toolkit's surface, presents it, takes
// the toolkit's new size and lets the context go without destroying it.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

void fill(Renderer& renderer, int size, Color4B c) {
    GLProgram* colour = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_COLOR);
    ASSERT_NE(colour, nullptr);
    const float s = static_cast<float>(size);
    V2F_C4B_T2F q[4] = {{0, 0, c, 0, 0}, {0, s, c, 0, 0}, {s, s, c, 0, 0}, {s, 0, c, 0, 0}};
    renderer.pushProjection(Mat4::orthographic(0, s, 0, s));
    renderer.addQuad(0, 0, colour, BlendFunc::DISABLE, q);
    renderer.render();
    renderer.popProjection();
}

TEST(RenderGLViewAdopt, WithoutACurrentContextThereIsNothingToAdopt) {
    LogCapture capture;
    EXPECT_EQ(GLView::createForCurrentContext("window", 8, 8), nullptr);
    EXPECT_TRUE(capture.contains("finds no current EGL context to adopt"));
    EXPECT_EQ(GLView::createForCurrentContext("window", 0, 8), nullptr);
}

TEST(RenderGLViewAdopt, DrawsPresentsResizesAndLeavesTheContextToItsOwner) {
    // The toolkit's context: a headless view stands in for the window's.
    GLView* toolkit = GLView::createHeadless("toolkit", 8, 8);
    ASSERT_NE(toolkit, nullptr);
    toolkit->retain();
    GLView* window = GLView::createForCurrentContext("window", 8, 8);
    ASSERT_NE(window, nullptr);
    window->retain();
    EXPECT_TRUE(window->isAdopted());
    EXPECT_EQ(GLView::getCurrent(), window);
    EXPECT_EQ(window->getFrameSize(), Size(8, 8));

    Renderer renderer;
    fill(renderer, 8, Color4B(255, 0, 0, 255));
    LogCapture capture;
    window->swapBuffers();
    EXPECT_FALSE(capture.contains("cannot present"));
    EXPECT_EQ(window->readPixels(4, 4, 1, 1), (std::vector<uint8_t>{255, 0, 0, 255}));

    window->setFrameSize(6, 4);
    EXPECT_EQ(window->getFrameSize(), Size(6, 4));
    EXPECT_TRUE(window->makeCurrent());

    window->end();
    EXPECT_FALSE(window->isOpenGLReady());
    EXPECT_EQ(GLView::getCurrent(), nullptr);
    // The owner's context outlived the view and still draws.
    ASSERT_TRUE(toolkit->makeCurrent());
    fill(renderer, 8, Color4B(0, 0, 255, 255));
    EXPECT_EQ(toolkit->readPixels(4, 4, 1, 1), (std::vector<uint8_t>{0, 0, 255, 255}));
    window->release();
    toolkit->release();
    AutoreleasePool::getInstance()->clear();
}

} // namespace
