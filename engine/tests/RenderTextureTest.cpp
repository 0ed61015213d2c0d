// Textures and the texture cache: exact sizes, premultiplied pictures, partial updates, mipmaps, caching by
// resolved path and dropping unused textures.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "kit/Pictures.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Gives each test a 32 x 32 headless view, a renderer that draws to it, and a temporary folder as
// the resource root, so that short file names resolve to pictures the test has just written.
class RenderTextures : public ::testing::Test {
protected:
    void SetUp() override {
        view = GLView::createHeadless("texture-test", 32, 32);
        ASSERT_NE(view, nullptr);
        // Keeps the view alive through the pool clear in TearDown, which then gives this reference
        // back.
        view->retain();
        renderer = new Renderer();
        // One unit is one pixel with the origin at the bottom left, so the coordinates given to
        // draw() and pixel() agree.
        renderer->pushProjection(Mat4::orthographic(0, 32, 0, 32));
        FileUtils::getInstance()->setResourceRoot(dir);
    }
    // The renderer and the autoreleased objects go first, while the view is still held; the view
    // is released after them.
    void TearDown() override {
        delete renderer;
        AutoreleasePool::getInstance()->clear();
        // TearDown also runs when the assertion in SetUp fails, and then view is still null. The
        // renderer is null as well in that case, which delete accepts.
        if (view)
            view->release();
        // FileUtils is a shared instance, and its resource root and search paths are changed here,
        // so it is reset before the next test.
        FileUtils::getInstance()->reset();
    }

    // Saves a w x h picture of one straight-alpha colour as a PNG (or JPEG) under the resource root.
    void writeImage(const std::string& name, int w, int h, Color4B c) {
        kit::writeSolidImage(dir + "/" + name, w, h, c);
    }
    // Adds one quad with white vertices, which leave the texture's own colours unchanged. The
    // tests call renderer->render() before they read pixels.
    void draw(Texture2D* texture, float x, float y, float w, float h) {
        GLProgram* program =
            GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
        const Color4B white(255, 255, 255, 255);
        // The corners run bottom left, top left, top right, bottom right. The top edge has v = 0,
        // so row 0 of the texture appears at the top.
        V2F_C4B_T2F q[4] = {{x, y, white, 0, 1},
                            {x, y + h, white, 0, 0},
                            {x + w, y + h, white, 1, 0},
                            {x + w, y, white, 1, 1}};
        renderer->addQuad(0, texture->getName(), program, BlendFunc::ALPHA_PREMULTIPLIED, q);
    }
    Color4B pixel(int x, int y) {
        std::vector<uint8_t> p = view->readPixels(x, y, 1, 1);
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    GLView* view = nullptr;
    Renderer* renderer = nullptr;
    kit::TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    std::string dir = folder.path();
};

TEST_F(RenderTextures, RemoveUnusedTexturesKeepsRetainedOnesAndDropsTheRest) {
    writeImage("kept.png", 4, 4, Color4B(255, 0, 0, 255));
    writeImage("dropped.png", 4, 4, Color4B(0, 255, 0, 255));
    TextureCache cache;
    Texture2D* kept = cache.addImage("kept.png");
    Texture2D* dropped = cache.addImage("dropped.png");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    // This second reference is what marks the texture as in use when the cache looks for unused
    // ones.
    kept->retain();

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("kept.png"), kept);
    EXPECT_EQ(cache.getTextureForKey("dropped.png"), nullptr);
    // One reference belongs to the cache and one to the retain() above.
    EXPECT_EQ(kept->getReferenceCount(), 2u);

    // Once nobody else holds it, it goes too; a new add loads the file again.
    kept->release();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("kept.png"), nullptr);
    EXPECT_NE(cache.addImage("kept.png"), nullptr);
}

// Every texture's storage counts while it lives, cached or not, resized or given mipmaps; the peak keeps the
// most held at once until it is reset.
TEST_F(RenderTextures, LiveTextureBytesFollowEveryTextureAndThePeakHoldsTheMost) {
    writeImage("cached.png", 8, 4, Color4B(255, 0, 0, 255));
    // Other textures may already be alive, so the checks below measure growth from this baseline.
    const size_t before = TextureCache::getLiveTextureBytes();
    TextureCache::resetPeakTextureBytes();
    {
        // The inner scope ends the cache's life before the final checks, and its texture's bytes
        // must go with it.
        TextureCache cache;
        ASSERT_NE(cache.addImage("cached.png"), nullptr);
        EXPECT_EQ(TextureCache::getLiveTextureBytes(), before + 8 * 4 * 4);
        auto* loose = new Texture2D();
        ASSERT_TRUE(loose->initWithEmpty(16, 16));
        EXPECT_EQ(TextureCache::getLiveTextureBytes(), before + 8 * 4 * 4 + 16 * 16 * 4);
        loose->generateMipmap();
        // Mipmaps count as a third more: 1024 bytes become 4096 / 3 = 1365 in integer arithmetic.
        // Adding up the real levels would give 341 texels, or 1364 bytes, so the expression must
        // keep this form.
        EXPECT_EQ(TextureCache::getLiveTextureBytes(), before + 8 * 4 * 4 + 16 * 16 * 4 * 4 / 3);
        // Storage made again at another size replaces the old.
        ASSERT_TRUE(loose->initWithEmpty(2, 2));
        // The share for the mipmaps goes too, leaving 16 bytes for this texture.
        EXPECT_EQ(TextureCache::getLiveTextureBytes(), before + 8 * 4 * 4 + 2 * 2 * 4);
        loose->release();
        EXPECT_EQ(TextureCache::getLiveTextureBytes(), before + 8 * 4 * 4);
    }
    EXPECT_EQ(TextureCache::getLiveTextureBytes(), before);
    EXPECT_EQ(TextureCache::getPeakTextureBytes(), before + 8 * 4 * 4 + 16 * 16 * 4 * 4 / 3);
    TextureCache::resetPeakTextureBytes();
    // A reset brings the peak down to what is live now, not to zero.
    EXPECT_EQ(TextureCache::getPeakTextureBytes(), before);
}

TEST_F(RenderTextures, CacheSharesOneTexturePerResolvedFile) {
    writeImage("art/shirt.png", 6, 3, Color4B(0, 0, 255, 255));
    FileUtils::getInstance()->addSearchPath("art");
    TextureCache cache;
    Texture2D* byName = cache.addImage("shirt.png");
    ASSERT_NE(byName, nullptr);
    // The search path, the relative path and the absolute path all resolve to one file, so each
    // returns the same texture.
    EXPECT_EQ(cache.addImage("art/shirt.png"), byName);
    EXPECT_EQ(cache.addImage(dir + "/art/shirt.png"), byName);
    EXPECT_EQ(cache.getTextureForKey(dir + "/art/shirt.png"), byName);
    EXPECT_EQ(byName->getPixelsWide(), 6);
    EXPECT_EQ(byName->getPixelsHigh(), 3);
    EXPECT_EQ(byName->getContentSize(), Size(6, 3));

    // Removal resolves its name as well: the entry dropped as "shirt.png" is also gone as
    // "art/shirt.png".
    cache.removeTextureForKey("shirt.png");
    EXPECT_EQ(cache.getTextureForKey("art/shirt.png"), nullptr);
}

TEST_F(RenderTextures, ImagesAddedUnderAKeyAndRemovedByTexture) {
    const unsigned char pixels[4] = {9, 8, 7, 255};
    Image* image = new Image();
    ASSERT_TRUE(image->initWithRawData(pixels, 4, 1, 1, 8, true));
    TextureCache cache;
    Texture2D* texture = cache.addImage(image, "pattern_key");
    ASSERT_NE(texture, nullptr);
    // A key already in the cache returns its texture instead of making a second one.
    EXPECT_EQ(cache.addImage(image, "pattern_key"), texture);
    EXPECT_EQ(cache.getTextureForKey("pattern_key"), texture);
    cache.removeTexture(texture);
    EXPECT_EQ(cache.getTextureForKey("pattern_key"), nullptr);
    image->release();
}

TEST_F(RenderTextures, MissingOrDamagedFilesGiveNullAndANamedMessage) {
    std::filesystem::create_directories(dir + "/bad");
    FILE* file = std::fopen((dir + "/bad/broken.png").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The file begins like a PNG but holds no picture, so it is found and then fails to decode,
    // unlike the missing file.
    std::fputs("\x89PNG\r\n\x1a\nnot really", file);
    std::fclose(file);
    TextureCache cache;
    for (const char* name : {"no/such.png", "bad/broken.png"}) {
        SCOPED_TRACE(name);
        // A new capture for each name keeps the first failure's message from satisfying the second
        // check.
        LogCapture capture;
        EXPECT_EQ(cache.addImage(name), nullptr);
        EXPECT_TRUE(capture.contains(std::string("TextureCache")));
        EXPECT_TRUE(capture.contains(name));
    }
    EXPECT_EQ(cache.getTextureForKey("bad/broken.png"), nullptr);
}

TEST_F(RenderTextures, HalfTransparentPngDrawsPremultipliedWithTheDefaultBlend) {
    writeImage("half.png", 2, 2, Color4B(255, 0, 0, 128));
    writeImage("opaque.jpg", 2, 2, Color4B(0, 0, 250, 255));
    TextureCache cache;
    Texture2D* half = cache.addImage("half.png");
    Texture2D* opaque = cache.addImage("opaque.jpg");
    ASSERT_NE(half, nullptr);
    ASSERT_NE(opaque, nullptr);
    EXPECT_TRUE(half->hasPremultipliedAlpha());
    // At full alpha the premultiplied and straight colours are equal, so a JPEG can be flagged as
    // premultiplied too.
    EXPECT_TRUE(opaque->hasPremultipliedAlpha());
    draw(half, 0, 0, 16, 16);
    draw(opaque, 16, 0, 16, 16);
    renderer->render();
    Color4B p = pixel(8, 8);
    // Red 255 at alpha 128 is stored as 255 * 128 / 255 = 128, and blending adds it to an empty
    // background unchanged. Multiplying by alpha a second time would give about 64.
    EXPECT_EQ(p, Color4B(128, 0, 0, 128));
    Color4B q = pixel(24, 8);
    EXPECT_NEAR(q.b, 250, 4);
    EXPECT_EQ(q.a, 255);
}

TEST_F(RenderTextures, EmptyTextureIsTransparentAndBlocksCanBeReplaced) {
    Texture2D* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithEmpty(8, 4));
    texture->setAliasTexParameters();
    // A 2 x 2 green block at column 6, row 0 (row 0 is the top of the picture).
    std::vector<unsigned char> block(2 * 2 * 4, 0);
    for (size_t i = 1; i < block.size(); i += 4)
        block[i] = block[i + 2] = 255; // g and a
    ASSERT_TRUE(texture->updateWithData(block.data(), 6, 0, 2, 2));
    LogCapture capture;
    // Columns 7..8 pass the width of 8, and in the next call rows 3..4 pass the height of 4. Both
    // updates are refused whole, with one message each, while the block at column 6 ended exactly
    // on the edge.
    EXPECT_FALSE(texture->updateWithData(block.data(), 7, 0, 2, 2));
    EXPECT_FALSE(texture->updateWithData(block.data(), 0, 3, 2, 2));
    EXPECT_EQ(capture.count("does not fit"), 2u);

    draw(texture, 0, 0, 32, 16); // 4 screen pixels per texel
    renderer->render();
    EXPECT_EQ(pixel(2, 2), Color4B(0, 0, 0, 0));
    // x 29 / 4 is column 7, and y 14 is in the top four of 16 pixels, which show row 0.
    EXPECT_EQ(pixel(29, 14), Color4B(0, 255, 0, 255)); // texel (7, 0): top right
    EXPECT_EQ(pixel(29, 2), Color4B(0, 0, 0, 0));      // texel (7, 3)
    texture->release();
}

TEST_F(RenderTextures, MipmapsOnlyForPowerOfTwoSizes) {
    std::vector<unsigned char> pixels(16 * 8 * 4, 200);
    Texture2D pot;
    ASSERT_TRUE(pot.initWithData(pixels.data(), 16, 8));
    pot.generateMipmap();
    EXPECT_TRUE(pot.hasMipmaps());

    Texture2D npot;
    // Reads only the first 12 * 8 * 4 = 384 of the 512 bytes.
    ASSERT_TRUE(npot.initWithData(pixels.data(), 12, 8));
    LogCapture capture;
    npot.generateMipmap();
    EXPECT_FALSE(npot.hasMipmaps());
    EXPECT_TRUE(capture.contains("power-of-two"));
    EXPECT_EQ(npot.getPixelsWide(), 12); // never padded
}

TEST_F(RenderTextures, FilteringFollowsTheAntiAliasSwitch) {
    // Black and white halves; drawn 8 times larger, linear filtering blends across the seam, nearest does
    // not.
    const unsigned char pixels[] = {0, 0, 0, 255, 255, 255, 255, 255};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(pixels, 2, 1));
    draw(&texture, 0, 0, 16, 8);
    renderer->render();
    // Read before the second render(), so the value comes from the linear pass alone. The centre
    // of pixel 7 is at 7.5 / 8 = 0.94 texels, between the texel centres 0.5 and 1.5, which gives
    // about 0.44 * 255 = 112.
    const int linear = pixel(7, 4).r;
    texture.setAliasTexParameters();
    draw(&texture, 0, 16, 16, 8);
    renderer->render();
    EXPECT_GT(linear, 60);
    EXPECT_LT(linear, 200);
    // With nearest filtering, 0.94 falls in texel 0 and pixel 8, at 1.06, in texel 1, so the seam
    // is sharp.
    EXPECT_EQ(pixel(7, 20).r, 0);
    EXPECT_EQ(pixel(8, 20).r, 255);
}

} // namespace
