/*
 * Puts new pictures on the slots of a small skeleton while it is on stage, and checks the result
 * both in the runtime's own records and in the drawn frame. A Stage writes the model's files,
 * loads them and draws one frame; changeDisplay then points a slot's region or mesh at a page made
 * for the new texture, and the next step() shows it. A texture can be held by two parties the
 * tests keep apart: a shared kept list, which clearDisplayTexs empties, and the page showing it.
 * Skin changes and point-in-slot checks use the same model, the latter also slots filled in by
 * hand.
 */
#include "util/SpineUtils.h"
#include "engine/tests/kit/Found.h"

#include "engine/tests/kit/Pictures.h"
#include "engine/tests/kit/TempFolder.h"

#include "engine/app/Harness.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRuntime.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// kNone, with alpha 0, is what a pixel of the frame reads where nothing was drawn.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255),
    kNone(0, 0, 0, 0);

// page.png is 64 x 64 grey; "turned" was packed turned a quarter.
const char* const kAtlas = "page.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Linear, Nearest\nrepeat: x\n"
                           "hair\n  xy: 0, 0\n  size: 32, 32\ncloth\n  xy: 32, 0\n  size: 32, 32\n"
                           "turned\n  rotate: true\n  xy: 0, 32\n  size: 16, 32\n";

// "hair" shows a 100 x 100 region centred on the skeleton's origin; "dress" a mesh of a turned region,
// "wig" a weighted mesh, "hat" a bounding box, "ribbon" nothing. Skin "party" holds an attachment named
// "hair" for the slot "hair".
const char* const kModel = R"({
    "bones": [{"name": "root"}, {"name": "head", "parent": "root", "rotation": 45}],
    "slots": [{"name": "hair", "bone": "root", "attachment": "hair"},
              {"name": "dress", "bone": "root", "attachment": "dress"},
              {"name": "wig", "bone": "root", "attachment": "wig"},
              {"name": "hat", "bone": "root", "attachment": "hat"},
              {"name": "ribbon", "bone": "root"},
              {"name": "tilted", "bone": "head", "attachment": "tilted"}],
    "skins": {
        "default": {
            "hair": {"hair": {"width": 100, "height": 100}},
            "dress": {"dress": {"type": "mesh", "path": "turned", "uvs": [0, 0, 1, 0, 1, 1, 0.25, 0.5],
                                "vertices": [0, 0, 10, 0, 10, 10, 0, 10], "triangles": [0, 1, 2, 2, 3, 0]}},
            "wig": {"wig": {"type": "weightedmesh", "path": "cloth", "uvs": [0, 0, 1, 0, 0.5, 1],
                            "triangles": [0, 1, 2], "vertices": [1, 0, 0, 0, 1, 1, 0, 4, 0, 1, 1, 0, 2, 4, 1]}},
            "hat": {"hat": {"type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 1, 0, 0, 1]}},
            "tilted": {"tilted": {"path": "cloth", "width": 20, "height": 20}}},
        "party": {"hair": {"hair": {"path": "cloth", "width": 50, "height": 50}}}}})";

// Each quarter gets its own colour, so that a flipped, turned or cropped picture shows in a few
// sampled pixels. The texture is handed to the autorelease pool and not owned by the caller: a
// test that draws it later relies on the holds changeDisplay takes.
Texture2D* makeTexture(int width, int height, Color4B topLeft, Color4B topRight, Color4B bottomLeft,
                       Color4B bottomRight) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows run from the top of the picture down, so y = 0 is the top row. At 512 x 256,
            // rows 0 to 127 are the top half and columns 0 to 255 the left.
            bool top = y < height / 2, left = x < width / 2;
            Color4B c = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    auto* texture = new Texture2D();
    texture->initWithData(pixels.data(), width, height);
    texture->autorelease();
    return texture;
}

// A model skeleton on stage at (100, 100) in a 200 x 200 frame, from files in a fresh resource folder.
struct Stage {
    // Declared before the harness, so it is built first and destroyed last; the harness is given
    // its path as the resource root.
    kit::TempFolder folder;
    std::unique_ptr<Harness> harness;
    // Not owned here: the scene holds it once it is added. It stays null when loading fails, so
    // each test checks it before anything else.
    SkeletonAnimation* model = nullptr;

    Stage() {
        kit::writeSolidImage(folder / "page.png", 64, 64, Color4B(128, 128, 128, 255));
        folder.put("model.atlas", kAtlas);
        folder.put("model.json", kModel);
        harness = std::make_unique<Harness>(
            HarnessOptions{.frameWidth = 200, .frameHeight = 200, .resourceRoot = folder.path()});
        harness->createView();
        Scene* scene = Scene::create();
        // At scale 1 the model's units are pixels, so the 100 x 100 "hair" region covers 100 x 100
        // pixels of the frame.
        model = SkeletonAnimation::createWithFile("model.json", "model.atlas", 1);
        if (!model) {
            // A constructor cannot use the fatal ASSERT macros, so the failure is recorded here
            // and the null model stops the test itself.
            ADD_FAILURE() << "the model did not load";
            return;
        }
        model->setPosition(100, 100);
        scene->addChild(model);
        Director::getInstance()->runWithScene(scene);
        // One frame is drawn before the test body starts, so the slots already have screen corners
        // for isPointInSlot to read.
        harness->step();
    }
    ~Stage() {
        // The kept list is reached through static calls and outlives a stage, so it is emptied
        // here or its textures would carry over into the next test. This comes first, so that they
        // are released while the harness still runs.
        SpineUtils::clearDisplayTexs();
        harness.reset();
    }
    // Finds the atlas region through the attachment's rendererObject, whose place depends on the
    // attachment's type. The default case takes anything else for a weighted mesh, so it must not
    // be asked about "hat", a bounding box. The slot must exist and have an attachment, which
    // leaves out "ribbon".
    spAtlasRegion* regionOf(const char* slotName) const {
        spAttachment* attachment = FOUND(FOUND(model->findSlot(slotName))->attachment);
        switch (attachment->type) {
        case SP_ATTACHMENT_REGION:
            return static_cast<spAtlasRegion*>(static_cast<spRegionAttachment*>(attachment)->rendererObject);
        case SP_ATTACHMENT_MESH:
            return static_cast<spAtlasRegion*>(static_cast<spMeshAttachment*>(attachment)->rendererObject);
        default:
            return static_cast<spAtlasRegion*>(
                static_cast<spSkinnedMeshAttachment*>(attachment)->rendererObject);
        }
    }
};

// Counts only the pages linked from the atlas. A region can point at a page outside this list,
// which is how a created page differs from those the atlas file named.
int listedPages(const spAtlas* atlas) {
    int count = 0;
    for (const spAtlasPage* page = atlas->pages; page; page = page->next)
        ++count;
    return count;
}

} // namespace

TEST(SpineUtils, WholeTextureIsSqueezedIntoTheRegionsQuad) {
    Stage stage;
    ASSERT_NE(stage.model, nullptr);
    Texture2D* texture = makeTexture(512, 256, kRed, kGreen, kBlue, kYellow);
    // Read after creation, so the count already includes the texture's first reference, and only
    // the holds added by changeDisplay make the difference.
    unsigned references = texture->getReferenceCount();
    SpineUtils::changeDisplay(stage.model, "hair", texture);
    EXPECT_EQ(texture->getReferenceCount(), references + 2) << "kept, and held by its page";

    spAtlasRegion* region = FOUND(stage.regionOf("hair"));
    const spAtlasPage* page = region->page;
    const spAtlasPage* first = stage.model->getAtlas()->pages;
    ASSERT_NE(page, first);
    EXPECT_STREQ(page->name, "SelfAtlasPage");
    EXPECT_EQ(page->atlas, stage.model->getAtlas());
    EXPECT_EQ(page->rendererObject, texture);
    EXPECT_EQ(page->width, 512);
    EXPECT_EQ(page->height, 256);
    // The atlas gives different min and mag filters and repeats on x alone, so a copy that mixed
    // up two of these four fields would fail here.
    EXPECT_EQ(page->minFilter, first->minFilter);
    EXPECT_EQ(page->magFilter, first->magFilter);
    EXPECT_EQ(page->uWrap, first->uWrap);
    EXPECT_EQ(page->vWrap, first->vWrap);
    EXPECT_EQ(listedPages(stage.model->getAtlas()), 1) << "not linked into the atlas";
    // The region takes the texture's size in place of its 32 x 32 packed size, and the coordinates
    // below end at 1, so the whole image is used.
    EXPECT_EQ(region->width, 512);
    EXPECT_EQ(region->originalHeight, 256);
    EXPECT_EQ(region->u2, 1);
    EXPECT_EQ(region->v2, 1);

    stage.harness->step();
    // The quad spans 50..150 on both axes; each quarter of the texture fills a quarter of it.
    EXPECT_EQ(stage.harness->pixelAt({70, 130}), kRed);
    EXPECT_EQ(stage.harness->pixelAt({130, 130}), kGreen);
    EXPECT_EQ(stage.harness->pixelAt({70, 70}), kBlue);
    EXPECT_EQ(stage.harness->pixelAt({130, 70}), kYellow);
    // The attachment's 100 x 100 still sets the size on screen. A quad grown to 512 x 256 about
    // (100, 100) would span x from -156 to 356 and y from -28 to 228, covering this point and the
    // next.
    EXPECT_EQ(stage.harness->pixelAt({160, 130}), kNone) << "no wider than the old picture";
    EXPECT_EQ(stage.harness->pixelAt({130, 40}), kNone);
}

TEST(SpineUtils, RepeatedChangesOfOneSlotHoldOneCreatedPage) {
    Stage stage;
    ASSERT_NE(stage.model, nullptr);
    Texture2D* a = makeTexture(32, 32, kRed, kRed, kRed, kRed);
    Texture2D* b = makeTexture(16, 8, kBlue, kBlue, kBlue, kBlue);
    SpineUtils::changeDisplay(stage.model, "hair", a);
    SpineUtils::changeDisplay(stage.model, "hair", b);
    spAtlasRegion* region = FOUND(stage.regionOf("hair"));
    EXPECT_STREQ(region->page->name, "SelfAtlasPage");
    // The second change must replace what the first one set, so both the page's texture and the
    // region's width (16, not 32) come from b.
    EXPECT_EQ(region->page->rendererObject, b);
    EXPECT_EQ(region->width, 16);
    EXPECT_EQ(listedPages(stage.model->getAtlas()), 1);
    EXPECT_STREQ(stage.model->getAtlas()->pages->name, "page.png") << "the atlas's own page stays";

    // Each change frees the page of the one before: the heap does not grow with the number of changes.
    size_t before = mallinfo2().uordblks;
    // Both textures are already in the kept list, so the loop adds none. The last round is i =
    // 499, which is odd and picks a; that is why the frame below is red.
    for (int i = 0; i < 500; ++i)
        SpineUtils::changeDisplay(stage.model, "hair", i % 2 ? a : b);
    size_t after = mallinfo2().uordblks;
    // The allowance is about 8 bytes a change: a leak of even 16 bytes each time would add 8000
    // and fail.
    EXPECT_LT(after, before + 4096) << "500 changes held " << (after - before) << " more bytes";

    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({70, 130}), kRed);
}

TEST(SpineUtils, ShownTexturesOutliveTheKeptListUntilTheirPageGoes) {
    // As when the hair-dye scene goes: the kept list is cleared and the cache drops what nothing else holds,
    // while the next scene's skeleton already shows one of those textures.
    Stage stage;
    ASSERT_NE(stage.model, nullptr);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    kit::writeSolidImage(stage.folder / "blank.png", 4, 4, kGreen);
    kit::writeSolidImage(stage.folder / "jewel.png", 4, 4, kBlue);
    // Three parties now hold the texture: the cache, the kept list and the slot's page. The next
    // two lines take away the list's hold and then let the cache drop what it alone holds.
    SpineUtils::changeDisplay(stage.model, "hair", "blank.png");
    SpineUtils::clearDisplayTexs();
    cache->removeUnusedTextures();
    ASSERT_NE(cache->getTextureForKey("blank.png"), nullptr) << "the slot's page holds it";
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({70, 130}), kGreen);

    // Another picture in the slot frees the first page, and with it the last hold on its texture.
    SpineUtils::changeDisplay(stage.model, "hair", "jewel.png");
    // Gives up the list's hold on jewel.png, so that from here on only the page keeps it alive and
    // the last check depends on the page being freed.
    SpineUtils::clearDisplayTexs();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("blank.png"), nullptr);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({70, 130}), kBlue);

    // The skeleton's end frees the page it still shows.
    stage.model->removeFromParent();
    // The scene's hold on the skeleton is gone, so the pointer must not be used again.
    stage.model = nullptr;
    stage.harness->step();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("jewel.png"), nullptr);
}

TEST(SpineUtils, MeshesShowTheWholeTextureUnturned) {
    Stage stage;
    ASSERT_NE(stage.model, nullptr);
    Texture2D* texture = makeTexture(8, 8, kRed, kRed, kRed, kRed);
    // "dress" was packed turned, so its regionRotate has to be reset; "wig" covers the weighted
    // mesh, a separate struct with its own fields.
    for (const char* slot : {"dress", "wig"}) {
        SCOPED_TRACE(slot);
        SpineUtils::changeDisplay(stage.model, slot, texture);
        spAttachment* attachment = FOUND(stage.model->findSlot(slot))->attachment;
        const float *uvs, *regionUVs;
        int count, rotate;
        if (attachment->type == SP_ATTACHMENT_MESH) {
            auto mesh = static_cast<spMeshAttachment*>(attachment);
            // Both counts are of single coordinates, two for each vertex: 8 for the four vertices
            // of "dress", 6 for the three of "wig".
            uvs = mesh->uvs, regionUVs = mesh->regionUVs, count = mesh->verticesCount,
            rotate = mesh->regionRotate;
            EXPECT_EQ(mesh->regionU2, 1);
            EXPECT_EQ(mesh->regionV2, 1);
        } else {
            auto mesh = static_cast<spSkinnedMeshAttachment*>(attachment);
            uvs = mesh->uvs, regionUVs = mesh->regionUVs, count = mesh->uvsCount, rotate = mesh->regionRotate;
        }
        // With the turn left set, the runtime would swap the axes: the vertex at (0.25, 0.5) would
        // read (0.5, 0.75) over the full range, and the comparison below would fail.
        EXPECT_EQ(rotate, 0);
        // Over the full, unturned range a vertex's texture coordinate is its place in the image.
        for (int i = 0; i < count; ++i)
            EXPECT_FLOAT_EQ(uvs[i], regionUVs[i]) << "coordinate " << i;
        EXPECT_EQ(FOUND(stage.regionOf(slot))->page->rendererObject, texture);
    }
}

TEST(SpineUtils, ImagePathGoesThroughTheTextureCacheAndAFailedLoadChangesNothing) {
    Stage stage;
    ASSERT_NE(stage.model, nullptr);
    kit::writeSolidImage(stage.folder / "shirt.png", 4, 4, kGreen);
    SpineUtils::changeDisplay(stage.model, "hair", "shirt.png");
    // The path given to changeDisplay is also the cache's key, so the texture can be looked up
    // here and compared with the one on the page.
    Texture2D* shirt = Director::getInstance()->getTextureCache()->getTextureForKey("shirt.png");
    ASSERT_NE(shirt, nullptr);
    EXPECT_EQ(FOUND(stage.regionOf("hair"))->page->rendererObject, shirt);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({70, 130}), kGreen);

    // Remembered so that both failures below, a file that does not exist and a null texture, can
    // be shown to leave the slot on the very same page.
    spAtlasPage* page = FOUND(stage.regionOf("tilted"))->page;
    LogCapture capture;
    SpineUtils::changeDisplay(stage.model, "tilted", "missing.png");
    EXPECT_TRUE(capture.contains("missing.png"));
    EXPECT_EQ(FOUND(stage.regionOf("tilted"))->page, page);
    // The cast selects the overload that takes a texture rather than the one that takes a path.
    SpineUtils::changeDisplay(stage.model, "tilted", static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(FOUND(stage.regionOf("tilted"))->page, page);
}

TEST(SpineUtils, SlotsThatCannotTakeATextureAreLeftAloneButTheTextureIsKept) {
    Stage stage;
    ASSERT_NE(stage.model, nullptr);
    Texture2D* texture = makeTexture(4, 4, kRed, kRed, kRed, kRed);
    unsigned references = texture->getReferenceCount();
    LogCapture capture;
    // Four targets that cannot show a texture follow: a slot with no attachment, a slot name the
    // model lacks, a bounding box, which has no picture, and no skeleton at all.
    SpineUtils::changeDisplay(stage.model, "ribbon", texture);
    EXPECT_TRUE(capture.contains("==== attachment is nullptr ===="));
    SpineUtils::changeDisplay(stage.model, "sleeve", texture);
    EXPECT_TRUE(capture.contains("not found slot named : sleeve!"));
    SpineUtils::changeDisplay(stage.model, "hat", texture);
    SpineUtils::changeDisplay(nullptr, "hair", texture);
    // The same texture was passed four times but is listed once, and no page holds it, hence one
    // more reference and not two as after a successful change.
    EXPECT_EQ(texture->getReferenceCount(), references + 1) << "kept once";
    EXPECT_STREQ(FOUND(stage.regionOf("hair"))->page->name, "page.png");

    SpineUtils::clearDisplayTexs();
    EXPECT_EQ(texture->getReferenceCount(), references);
    // Clearing an already empty list must be harmless.
    SpineUtils::clearDisplayTexs();
}

TEST(SpineUtils, RenderTextureFormAlsoFlipsTheSlot) {
    Stage stage;
    ASSERT_NE(stage.model, nullptr);
    SpineUtils::changeDisplayByRendertextrure(stage.model, "hair",
                                              makeTexture(4, 4, kRed, kRed, kBlue, kBlue));
    // The picture is red above and blue below; with the slot flipped, the upper half of the quad,
    // at y = 130, shows the blue.
    EXPECT_EQ(FOUND(stage.model->findSlot("hair"))->flipY, 1);
    stage.harness->step();
    EXPECT_EQ(stage.harness->pixelAt({100, 130}), kBlue);
    EXPECT_EQ(stage.harness->pixelAt({100, 70}), kRed);
}

TEST(SpineUtils, ChangeSkinTakesTheSkinsAttachmentNamedAfterTheSlot) {
    Stage stage;
    ASSERT_NE(stage.model, nullptr);
    spSlot* hair = stage.model->findSlot("hair");
    spSkin* party = spSkeletonData_findSkin(stage.model->getSkeleton()->data, "party");
    ASSERT_NE(party, nullptr);
    // A time other than 0 makes the stamp visible: the attachment time is the skeleton's time less
    // the slot's stamp, so 3 - 3 gives 0, while a stamp left at 0 would give 3.
    stage.model->getSkeleton()->time = 3;
    SpineUtils::changeSkin(stage.model, "party", "hair");
    // Both skins have a "hair" for this slot, so the pointer is compared with the one held by
    // "party"; a name alone would not tell them apart.
    EXPECT_EQ(hair->attachment, spSkin_getAttachment(party, hair->data->index, "hair"));
    EXPECT_FLOAT_EQ(spSlot_getAttachmentTime(hair), 0) << "stamped with the skeleton's time";

    LogCapture capture;
    SpineUtils::changeSkin(stage.model, "winter", "hair");
    SpineUtils::changeSkin(stage.model, "party", "sleeve");
    // Here skin and slot both exist but "party" has nothing for "dress", so the slot must keep the
    // mesh it had.
    SpineUtils::changeSkin(stage.model, "party", "dress");
    EXPECT_TRUE(capture.contains("not found skin named : winter!"));
    EXPECT_TRUE(capture.contains("not found slot named : sleeve!"));
    EXPECT_TRUE(capture.contains("not found attachment in skin named : party!"));
    EXPECT_EQ(FOUND(stage.model->findSlot("dress"))->attachment->type, SP_ATTACHMENT_MESH);
}

TEST(SpineUtils, PointInSlotIsStrictlyInsideTheCornersQuad) {
    struct Case {
        const char* name;
        Vec2 point;
        bool inside;
    };
    // A square from (10, 10) to (30, 30).
    spSlot square;
    // The corners are normally filled in by drawing; here they are set by hand, going round the
    // quad from the bottom left through the top left.
    square.screenBottomLeft = Vec2(10, 10);
    square.screenTopLeft = Vec2(10, 30);
    square.screenTopRight = Vec2(30, 30);
    square.screenBottomRight = Vec2(30, 10);
    const Case squareCases[] = {{"centre", {20, 20}, true},
                                {"near a corner", {10.5f, 29.5f}, true},
                                {"on the left edge", {10, 20}, false},
                                {"on the top edge", {20, 30}, false},
                                {"on a corner", {30, 10}, false},
                                {"outside", {31, 20}, false}};
    for (const Case& c : squareCases)
        EXPECT_EQ(SpineUtils::isPointInSlot(&square, c.point), c.inside) << "square, " << c.name;

    // The same square turned 45 degrees: a diamond round (20, 20) with corners 10 away.
    spSlot diamond;
    diamond.screenBottomLeft = Vec2(20, 10);
    diamond.screenTopLeft = Vec2(10, 20);
    diamond.screenTopRight = Vec2(20, 30);
    diamond.screenBottomRight = Vec2(30, 20);
    // Inside means |x - 20| + |y - 20| < 10. (12, 12) gives 16 and (28, 27) gives 15, both outside
    // though within the bounding box; (11, 20) gives 9. The last two points lie level with or just
    // above corners, where counting edge crossings is easily wrong.
    const Case diamondCases[] = {{"centre", {20, 20}, true},
                                 {"in the box but outside the quad", {12, 12}, false},
                                 {"in the box, outside, upper right", {28, 27}, false},
                                 {"inside near the left corner", {11, 20}, true},
                                 {"level with the side corners", {25, 20}, true},
                                 {"level with the bottom corner", {20, 10.5f}, true}};
    for (const Case& c : diamondCases)
        EXPECT_EQ(SpineUtils::isPointInSlot(&diamond, c.point), c.inside) << "diamond, " << c.name;

    // A slot whose corners were never set contains no point, not even the origin, and neither does
    // a null slot.
    spSlot undrawn;
    EXPECT_FALSE(SpineUtils::isPointInSlot(&undrawn, {0, 0}));
    EXPECT_FALSE(SpineUtils::isPointInSlot(nullptr, {0, 0}));
}

TEST(SpineUtils, PointInSlotUsesTheCornersOfTheLastDraw) {
    Stage stage;
    ASSERT_NE(stage.model, nullptr);
    // "tilted" is 20 x 20 on a bone turned 45 degrees at the node's (100, 100): a diamond 14.1 in radius.
    spSlot* tilted = stage.model->findSlot("tilted");
    // (100, 113) is 13 from the centre, under 14.1. (108, 108) is 8 + 8 = 16 away along the
    // diamond's measure, so it is outside.
    EXPECT_TRUE(SpineUtils::isPointInSlot(tilted, {100, 113}));
    EXPECT_FALSE(SpineUtils::isPointInSlot(tilted, {108, 108})) << "in the box, outside the quad";
    // Moving the node leaves the stored corners as they were; only the next draw updates them, so
    // until step() the old place still answers.
    stage.model->setPosition(150, 100);
    EXPECT_TRUE(SpineUtils::isPointInSlot(tilted, {100, 113})) << "not yet drawn";
    stage.harness->step();
    EXPECT_FALSE(SpineUtils::isPointInSlot(tilted, {100, 113}));
    EXPECT_TRUE(SpineUtils::isPointInSlot(tilted, {150, 113}));
}
