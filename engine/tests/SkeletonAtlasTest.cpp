/*
 * Checks the reading of text atlases into pages and regions, the messages for damaged text, and
 * who gives back which texture. FakeTextures supplies a loader whose callbacks record the paths
 * asked for and the pages disposed of, so that a test can hold one list against the other.
 * Creating an atlas loads a texture for each page in the text, and disposing of it returns those
 * pages to the loader. Pages made later by callers also belong to the atlas but bring their own
 * release function, and regions may be pointed at them.
 */
#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "kit/Found.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Stands in for the texture side: hands out fake textures and records what was asked.
struct FakeTextures {
    int texture = 0;
    std::vector<std::string> paths;
    std::vector<spAtlasPage*> disposed;
    int pageWidth = 0, pageHeight = 0; // set on pages that come without a size

    // Both callbacks point back to this object, so it must outlive the atlas, whose disposal still
    // calls the second one.
    spAtlasTextureLoader loader() {
        return {[this](spAtlasPage* page, const std::string& path) -> void* {
                    paths.push_back(path);
                    // A width of 0 means that the text gave no size. A size read from the text is
                    // left as it is.
                    if (pageWidth > 0 && page->width == 0) {
                        page->width = pageWidth;
                        page->height = pageHeight;
                    }
                    // The address serves as an opaque handle, the same for every page. It only has
                    // to be non-null, since null reports a failed load.
                    return &texture;
                },
                [this](spAtlasPage* page) { disposed.push_back(page); }};
    }
};

// A blank line ends a page, and the next line with text names a new one. Some lines are left out
// on purpose to exercise defaults: "arm" has no orig or offset, and "eye" has no rotate.
const char* const kAtlas = R"(
body.png
size: 64, 32
format: RGBA4444
filter: Nearest, Linear
repeat: x
torso
  rotate: false
  xy: 2, 4
  size: 10, 6
  orig: 12, 8
  offset: 1, 2
  index: -1
arm
  rotate: true
  xy: 20, 4
  size: 8, 16

face.png
size: 16, 16
format: RGBA8888
filter: Linear, Linear
repeat: none
eye
  xy: 0, 0
  size: 16, 16
)";

} // namespace

TEST(SkeletonAtlas, ReadsPagesAndRegionsWithTheirTextureRanges) {
    FakeTextures textures;
    spAtlas* atlas = spAtlas_create(kAtlas, "models/girl", textures.loader(), "girl.atlas");
    ASSERT_NE(atlas, nullptr);

    // Pages form a linked list in the order of the text.
    spAtlasPage* body = atlas->pages;
    ASSERT_NE(body, nullptr);
    EXPECT_STREQ(body->name, "body.png");
    EXPECT_EQ(body->atlas, atlas);
    EXPECT_EQ(body->width, 64);
    EXPECT_EQ(body->height, 32);
    EXPECT_EQ(body->format, SP_ATLAS_RGBA4444);
    EXPECT_EQ(body->minFilter, SP_ATLAS_NEAREST);
    EXPECT_EQ(body->magFilter, SP_ATLAS_LINEAR);
    // "repeat: x" repeats across only, so the vertical direction stays clamped.
    EXPECT_EQ(body->uWrap, SP_ATLAS_REPEAT);
    EXPECT_EQ(body->vWrap, SP_ATLAS_CLAMPTOEDGE);
    EXPECT_EQ(body->rendererObject, &textures.texture);
    ASSERT_NE(body->next, nullptr);
    EXPECT_STREQ(body->next->name, "face.png");
    EXPECT_EQ(body->next->uWrap, SP_ATLAS_CLAMPTOEDGE);
    EXPECT_EQ(body->next->next, nullptr);
    EXPECT_EQ(textures.paths, (std::vector<std::string>{"models/girl/body.png", "models/girl/face.png"}));

    spAtlasRegion* torso = spAtlas_findRegion(atlas, "torso");
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->page, body);
    EXPECT_EQ(torso->x, 2);
    EXPECT_EQ(torso->y, 4);
    EXPECT_EQ(torso->width, 10);
    EXPECT_EQ(torso->height, 6);
    EXPECT_EQ(torso->originalWidth, 12);
    EXPECT_EQ(torso->originalHeight, 8);
    EXPECT_EQ(torso->offsetX, 1);
    EXPECT_EQ(torso->offsetY, 2);
    EXPECT_FALSE(torso->rotate);
    // The range covers the 10 x 6 pixels kept on the page, not the untrimmed 12 x 8: from (2, 4)
    // to (2 + 10, 4 + 6), divided by the page size of 64 x 32.
    EXPECT_FLOAT_EQ(torso->u, 2 / 64.f);
    EXPECT_FLOAT_EQ(torso->v, 4 / 32.f);
    EXPECT_FLOAT_EQ(torso->u2, 12 / 64.f);
    EXPECT_FLOAT_EQ(torso->v2, 10 / 32.f);

    // Packed turned, the 8 x 16 image covers 16 x 8 pixels of the page; untrimmed size defaults to its size.
    spAtlasRegion* arm = spAtlas_findRegion(atlas, "arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->rotate);
    // Width and height stay those of the upright image, as written in the text. Only the range
    // swaps them: 20 + 16 = 36 across and 4 + 8 = 12 down.
    EXPECT_EQ(arm->width, 8);
    EXPECT_EQ(arm->height, 16);
    EXPECT_EQ(arm->originalWidth, 8);
    EXPECT_EQ(arm->originalHeight, 16);
    EXPECT_FLOAT_EQ(arm->u, 20 / 64.f);
    EXPECT_FLOAT_EQ(arm->v, 4 / 32.f);
    EXPECT_FLOAT_EQ(arm->u2, 36 / 64.f);
    EXPECT_FLOAT_EQ(arm->v2, 12 / 32.f);

    spAtlasRegion* eye = spAtlas_findRegion(atlas, "eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->page, body->next);
    EXPECT_FLOAT_EQ(eye->u2, 1);
    EXPECT_FLOAT_EQ(eye->v2, 1);
    EXPECT_EQ(spAtlas_findRegion(atlas, "leg"), nullptr);

    spAtlas_dispose(atlas);
    EXPECT_EQ(textures.disposed.size(), 2u);
}

TEST(SkeletonAtlas, PageWithoutSizeLineTakesTheSizeTheTextureGives) {
    FakeTextures textures;
    textures.pageWidth = 32;
    textures.pageHeight = 8;
    // The filters are written without a space after the comma here, which must be read just the
    // same.
    spAtlas* atlas = spAtlas_create("old.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                                    "hand\n  xy: 16, 0\n  size: 16, 8\n",
                                    "", textures.loader(), "old.atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(textures.paths, std::vector<std::string>{"old.png"});
    spAtlasRegion* hand = spAtlas_findRegion(atlas, "hand");
    ASSERT_NE(hand, nullptr);
    // With the 32 x 8 size set by the loader, x 16 gives 16 / 32, and the region's far corner (16
    // + 16, 0 + 8) is the corner of the page. The range can therefore be worked out only once the
    // texture has been loaded.
    EXPECT_FLOAT_EQ(hand->u, 0.5f);
    EXPECT_FLOAT_EQ(hand->u2, 1);
    EXPECT_FLOAT_EQ(hand->v2, 1);
    spAtlas_dispose(atlas);
}

TEST(SkeletonAtlas, DamagedTextGivesNullWithTheFileAndLineNamed) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "atlas \"bad.atlas\": missing or empty"},
        // Cut off in the middle of a region.
        {"p.png\nsize: 8, 8\nhat\n  rotate: false\n  xy: 0, 0\n", "line 3: region \"hat\" has no size"},
        {"p.png\nsize: 8, 8\nhat\n  rotate: false\n  xy: 0\n  size: 4, 4\n",
         "line 5: \"xy\" needs 2 numbers"},
        {"p.png\nsize: 8, eight\n", "line 2: \"size\" has a bad number \"eight\""},
        {"p.png\nformat: RGBA9999\nsize: 8, 8\n", "line 2: unknown format \"RGBA9999\""},
        {"p.png\nfilter: Linear\n", "line 2: \"filter\" needs two filters"},
        {"p.png\nsize: 8, 8\nhat\n  rotate: maybe\n", "line 4: \"rotate\" must be true or false"},
        {"p.png\nformat: RGBA8888\nhat\n  xy: 0, 0\n  size: 4, 4\n", "line 1: page \"p.png\" has no size"},
        // Numbers whose sums overflow, and one beyond 32 bits that would wrap to 1.
        {"p.png\nsize: 8, 8\nhat\n  xy: 2147483647, 0\n  size: 4, 4\n",
         "line 4: \"xy\" has a number beyond 1048576, \"2147483647\""},
        {"p.png\nsize: 4294967297, 8\n", "line 2: \"size\" has a number beyond 1048576"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The fakes and the capture are new for each case, so neither a count nor a message from
        // an earlier case can satisfy a later one.
        FakeTextures textures;
        LogCapture capture;
        EXPECT_EQ(spAtlas_create(c.text, "", textures.loader(), "bad.atlas"), nullptr);
        EXPECT_TRUE(capture.contains(c.message))
            << (capture.lines().empty() ? "" : capture.lines().back().text);
        EXPECT_TRUE(capture.contains("bad.atlas"));
        // Every texture made before the fault is handed back.
        EXPECT_EQ(textures.disposed.size(), textures.paths.size());
    }
}

TEST(SkeletonAtlas, MissingPageImageIsLoggedAndItsRegionsStay) {
    // The load always fails, and the dispose callback fails the test if it is reached: a page
    // without a texture must not be handed back.
    spAtlasTextureLoader none{[](spAtlasPage*, const std::string&) -> void* { return nullptr; },
                              [](spAtlasPage*) { ADD_FAILURE() << "no texture to dispose"; }};
    LogCapture capture;
    // An image that fails to load is no reason to reject the atlas. The page sizes come from the
    // text, so the regions can still be worked out.
    spAtlas* atlas = spAtlas_create(kAtlas, "art", none, "girl.atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(capture.contains("page image \"art/body.png\" could not be loaded"));
    EXPECT_EQ(atlas->pages->rendererObject, nullptr);
    EXPECT_NE(spAtlas_findRegion(atlas, "torso"), nullptr);
    spAtlas_dispose(atlas);
}

TEST(SkeletonAtlas, PagesMadeByCallersAreUnlistedAndFreedOnceWithWhatTheyHold) {
    FakeTextures textures;
    spAtlas* atlas = spAtlas_create(kAtlas, "", textures.loader(), "girl.atlas");
    ASSERT_NE(atlas, nullptr);
    // The release callback captures nothing and can reach this list only because it is static. It
    // is cleared since a static keeps its contents if the test runs again in the same process.
    static std::vector<void*> released;
    released.clear();
    auto release = [](void* object) { released.push_back(object); };
    int shownTexture = 0, orphanTexture = 0, earlyTexture = 0, borrowedTexture = 0;
    // With holds set, the page gives its texture up through the release function. Without it the
    // page is still freed by the atlas, but the texture is left to its owner.
    auto make = [&](int* texture, bool holds) {
        spAtlasPage* page = spAtlasPage_create(atlas, "SelfAtlasPage");
        page->rendererObject = texture;
        if (holds)
            page->releaseRendererObject = release;
        return page;
    };
    spAtlasPage* shown = make(&shownTexture, true);
    EXPECT_EQ(shown->atlas, atlas);
    EXPECT_STREQ(shown->name, "SelfAtlasPage");
    for (spAtlasPage* listed = atlas->pages; listed; listed = listed->next)
        EXPECT_NE(listed, shown);
    // Two regions now share one page, so an atlas that freed pages region by region would release
    // this one twice.
    FOUND(spAtlas_findRegion(atlas, "torso"))->page = shown;
    FOUND(spAtlas_findRegion(atlas, "arm"))->page = shown;
    make(&orphanTexture, true); // no region shows it, as when another page replaced it
    spAtlasPage* early = make(&earlyTexture, true);
    // Releases its texture at once and leaves the atlas, which must not release it again later.
    spAtlasPage_dispose(early);
    EXPECT_EQ(released, (std::vector<void*>{&earlyTexture}));
    make(&borrowedTexture, false);

    // Disposal frees every page still made for the atlas once, releases what they hold, and gives only the
    // listed pages' textures back to the loader.
    spAtlas_dispose(atlas);
    // One from the early disposal, then the shown and the orphan page. The borrowed texture is not
    // among them.
    EXPECT_EQ(released.size(), 3u);
    EXPECT_EQ(std::count(released.begin(), released.end(), &shownTexture), 1);
    EXPECT_EQ(std::count(released.begin(), released.end(), &orphanTexture), 1);
    EXPECT_EQ(std::count(released.begin(), released.end(), &borrowedTexture), 0);
    // These are body.png and face.png. The torso and arm regions no longer point at body.png, yet
    // it is still returned.
    ASSERT_EQ(textures.disposed.size(), 2u);
    for (spAtlasPage* disposed : textures.disposed)
        EXPECT_NE(disposed, shown);
}
