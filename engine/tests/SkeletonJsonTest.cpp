/*
 * Feeds skeleton documents to the JSON reader and checks the records and log lines that come out.
 * Faults fall into two groups: a damaged document gives null, while a part that refers to
 * something missing or unusable is logged and left out, or kept without drawing, and the rest
 * still loads. Further tests cover load scale, independent loads from files, rotation between
 * distant keys and a very long bone list. Where attachments look up regions, the atlas is made
 * before the data and disposed after it.
 */
#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonRuntime.h"
#include "kit/Found.h"
#include "kit/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

using namespace engine;

namespace {

// Two 8 x 8 regions side by side on a 64 x 64 page, so the right edge of hat lies at u = 8 / 64.
const char* const kAtlas =
    "page.png\nsize: 64, 64\nhat\n  xy: 0, 0\n  size: 8, 8\nscarf\n  xy: 8, 0\n  size: 8, 8\n";

// Gives the same non-null address for every page, so the pages count as having a picture. The
// variable is static because the address is used after this function returns.
spAtlasTextureLoader fakeTextures() {
    static int texture;
    return {[](spAtlasPage*, const std::string&) -> void* { return &texture; }, [](spAtlasPage*) {}};
}

// The caller owns the result and must dispose it before the atlas it was read with. The atlas may
// be left out when the document is expected to fail or has no attachments to look up.
spSkeletonData* readJson(const std::string& json, spAtlas* atlas = nullptr) {
    spSkeletonJson* reader = spSkeletonJson_create(atlas);
    spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, json, "girl.json");
    spSkeletonJson_dispose(reader);
    return data;
}

// Serves as the failure message of the log checks. The empty case is handled apart because back()
// on an empty list is undefined.
std::string lastLine(const LogCapture& capture) {
    return capture.lines().empty() ? "(nothing logged)" : capture.lines().back().text;
}

} // namespace

TEST(SkeletonJson, DamagedDocumentsGiveNullWithTheFileAndFaultNamed) {
    // The first of the 5000 brackets stands at column 36, inside the outer object, which is level
    // 1. The 256th bracket therefore opens level 257 at column 36 + 255 = 291, the place the
    // expected message names.
    const std::string deep =
        R"({"bones": [{"name": "root"}], "x": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    // With a0 written here and a1 to a10000 added by the loop, the animations object gets 10001
    // members, one over the limit. Starting with a0 lets the loop put a comma before every name it
    // adds.
    std::string wide = R"({"bones": [{"name": "root"}], "animations": {"a0": {})";
    for (int i = 1; i <= 10000; ++i)
        wide += ", \"a" + std::to_string(i) + "\": {}";
    wide += "}}";
    // The pointers into deep and wide stay valid only while those strings live unchanged, so both
    // are finished before the table is built.
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // Messages are matched as parts of a log line, so an entry may give only the telling piece.
    // The number cases sit just past a type's range: 1e555 is too big for a double, 1e39 fits a
    // double but not a float, 3e12 does not fit an int, and a hull of 1073741824 (2^30) fits an
    // int until doubling makes it 2^31.
    const Case cases[] = {
        {"empty", "  \n", "skeleton \"girl.json\": missing or empty"},
        {"cut off", R"({"bones": [{"name": "root"})", "skeleton \"girl.json\": not valid JSON"},
        {"not an object", "[1, 2]", "the document: expected an object"},
        {"no bones", R"({"slots": []})", "\"bones\": the skeleton has no bones"},
        {"bone without a name", R"({"bones": [{"x": 1}]})", "bones[0]: a bone needs a \"name\""},
        {"number of the wrong type", R"({"bones": [{"name": "root", "x": "left"}]})",
         "bone \"root\" \"x\": expected a number, got text"},
        {"colour that is not hex", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
                                       "color": "red"}]})",
         "slot \"s\" \"color\": \"red\" is not a colour"},
        {"unknown curve", R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [
                              {"time": 0, "curve": "wobbly"}]}}}}})",
         "animation \"a\" bone \"root\" rotate[0] \"curve\": unknown curve \"wobbly\""},
        {"index beyond any int", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
                                     "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1],
                                         "vertices": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 3e12]}}}}})",
         "skin \"default\" slot \"s\" attachment \"m\" \"triangles\": expected whole numbers"},
        {"keys that are not a list", R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {
                                         "rotate": 5}}}}})",
         "animation \"a\" bone \"root\" rotate: expected a list of keys"},
        {"number beyond a double", R"({"bones": [{"name": "root", "x": 1e555}]})", "not valid JSON"},
        {"number beyond a float", R"({"bones": [{"name": "root", "x": 1e39}]})",
         "bone \"root\" \"x\": expected a number, got 1e+39"},
        {"key time beyond a float", R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root":
             {"rotate": [{"time": -1e300}]}}}}})",
         "animation \"a\" bone \"root\" rotate[0] \"time\""},
        {"nesting beyond any export", deep.c_str(), "nests deeper than 256 levels at line 1, column 291"},
        {"object wider than any export", wide.c_str(), "has an object of more than 10000 members"},
        {"hull that overflows when doubled", R"({"bones": [{"name": "root"}], "slots": [{"name": "s",
             "bone": "root"}], "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1],
             "vertices": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "hull": 1073741824}}}}})",
         "attachment \"m\" \"hull\": expected a count of vertices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture capture;
        EXPECT_EQ(readJson(c.json), nullptr);
        EXPECT_TRUE(capture.contains(c.message)) << lastLine(capture);
        EXPECT_TRUE(capture.contains("girl.json"));
    }
}

TEST(SkeletonJson, UnresolvablePartsAreLoggedAndSkippedWhileTheRestLoads) {
    // The documents are pieced together at run time, so each case owns its string. The check is a
    // std::function because some of the lambdas capture local helpers.
    struct Case {
        const char* name;
        std::string json;
        const char* message;
        std::function<void(const spSkeletonData*)> check;
    };
    // Skins are keyed by slot index, not name, and skipping a slot shifts the indices after it.
    // The index is therefore looked up in the loaded data each time.
    auto attachmentOf = [](const spSkeletonData* data, const char* slot, const char* name) {
        return spSkin_getAttachment(data->defaultSkin, spSkeletonData_findSlotIndex(data, slot), name);
    };
    const std::string bones = R"("bones": [{"name": "root"}, {"name": "head", "parent": "root"}])";
    const std::string slots =
        R"("slots": [{"name": "hat", "bone": "head"}, {"name": "scarf", "bone": "root"}])";
    const std::string scarf = R"("scarf": {"scarf": {"width": 8, "height": 8}})";
    // Puts the given attachments on the hat slot and a sound scarf beside them, so a case can show
    // that a fault in one entry does not take its neighbour along.
    auto withSkin = [&](const std::string& hatAttachments) {
        return "{" + bones + ", " + slots + R"(, "skins": {"default": {"hat": {)" + hatAttachments + "}, " +
               scarf + "}}}";
    };
    auto scarfStays = [&](const spSkeletonData* data) {
        EXPECT_NE(attachmentOf(data, "scarf", "scarf"), nullptr);
    };
    // A weighted vertex is written as a bone count followed by bone, x, y and weight for each
    // bone, so "1, 0, 0, 0, 1" binds fully to bone 0. In the case cut short, the second vertex
    // announces two bones, which needs eight more numbers, but only three follow.
    const Case cases[] = {
        {"slot on a missing bone",
         "{" + bones + R"(, "slots": [{"name": "hat", "bone": "neck"}, {"name": "scarf", "bone": "root"}],
             "skins": {"default": {"hat": {"hat": {}}, )" +
             scarf + "}}}",
         "slot \"hat\": bone \"neck\" not found, slot skipped",
         [&](const spSkeletonData* data) {
             EXPECT_EQ(data->slotsCount, 1);
             EXPECT_EQ(spSkeletonData_findSlot(data, "hat"), nullptr);
             EXPECT_EQ(spSkeletonData_findSlotIndex(data, "scarf"), 0);
             // The scarf is second in the document but moves up to index 0, so indices stay
             // without gaps. Its attachment has to be filed under the new index for scarfStays to
             // find it.
             EXPECT_EQ(data->slots[0]->index, 0);
             scarfStays(data);
         }},
        {"bone whose parent comes later or not at all",
         R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "arm"}, {"name": "arm", "parent": "root"}]})",
         "bone \"hand\": parent \"arm\" is not an earlier bone, bone skipped",
         [](const spSkeletonData* data) {
             // Root and arm remain. The hand names a parent that comes after it, and parents are
             // resolved only among the bones already read.
             EXPECT_EQ(data->bonesCount, 2);
             EXPECT_EQ(FOUND(spSkeletonData_findBone(data, "arm"))->parent, data->bones[0]);
         }},
        {"mesh triangle out of range",
         withSkin(R"("hat": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "vertices": [0, 0, 1, 0, 0, 1],
                     "triangles": [0, 1, 3]})"),
         "skin \"default\" slot \"hat\" attachment \"hat\": triangle index 3 is out of range for 3 vertices",
         [&](const spSkeletonData* data) {
             // Three vertices allow indices 0 to 2, so a triangle naming 3 costs the whole
             // attachment and not just that triangle.
             EXPECT_EQ(attachmentOf(data, "hat", "hat"), nullptr);
             scarfStays(data);
         }},
        {"weighted mesh on a missing bone",
         withSkin(R"("hat": {"type": "mesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                     "vertices": [1, 0, 0, 0, 1,  1, 1, 1, 0, 1,  1, 7, 0, 1, 1]})"),
         "weighted vertex 2 names bone 7, which is not in the skeleton; attachment skipped",
         [&](const spSkeletonData* data) {
             // The skeleton has bones 0 and 1 only. The first two vertices are sound, yet one bad
             // bone number drops the entire mesh.
             EXPECT_EQ(attachmentOf(data, "hat", "hat"), nullptr);
             scarfStays(data);
         }},
        {"weighted vertices cut short",
         withSkin(R"("hat": {"type": "skinnedmesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                     "vertices": [1, 0, 0, 0, 1,  2, 1, 1, 0]})"),
         "weighted vertex 1 has a bad bone count, attachment skipped", scarfStays},
        {"weighted bone count beyond any int",
         withSkin(R"("hat": {"type": "skinnedmesh", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
                     "vertices": [1, 0, 0, 0, 1,  1e12, 1, 1, 0, 1,  1, 0, 0, 1, 1]})"),
         "weighted vertex 1 has a bad bone count, attachment skipped", scarfStays},
        {"region the atlas lacks", withSkin(R"("crown": {"width": 8, "height": 8})"),
         "attachment \"crown\": region \"crown\" is not in the atlas, attachment skipped", scarfStays},
        {"unknown attachment type", withSkin(R"("hat": {"type": "sparkle"})"),
         "unknown attachment type \"sparkle\", attachment skipped", scarfStays},
        {"skin entry for a missing slot",
         "{" + bones + ", " + slots + R"(, "skins": {"default": {"cape": {"hat": {}}, )" + scarf + "}}}",
         "skin \"default\" slot \"cape\": no such slot, its attachments skipped", scarfStays},
        {"keys for a missing bone",
         "{" + bones + R"(, "animations": {"nod": {"bones": {"neck": {"rotate": [{"angle": 5}]},
                                                           "head": {"rotate": [{"angle": 5}]}}}}})",
         "animation \"nod\" bone \"neck\": no such bone, its keys skipped",
         [](const spSkeletonData* data) {
             // The neck's keys are gone and the head's rotation is the one timeline left.
             EXPECT_EQ(FOUND(spSkeletonData_findAnimation(data, "nod"))->timelinesCount, 1);
         }},
        {"keys out of time order",
         "{" + bones +
             R"(, "animations": {"nod": {"bones": {"head": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "animation \"nod\" bone \"head\" rotate: keys are not in time order, skipped",
         [](const spSkeletonData* data) {
             // The animation itself is still there under its name, merely without timelines, so
             // code that looks it up gets a usable record.
             EXPECT_EQ(FOUND(spSkeletonData_findAnimation(data, "nod"))->timelinesCount, 0);
         }},
        {"constraints", "{" + bones + R"(, "ik": [{"name": "reach", "bones": ["head"], "target": "root"}]})",
         "\"ik\": constraints are not played, ignored",
         [](const spSkeletonData* data) { EXPECT_EQ(data->bonesCount, 2); }},
        {"linked mesh", withSkin(R"("hat": {"type": "linkedmesh", "parent": "scarf"})"),
         "linked meshes are not read; kept as an attachment that draws nothing",
         [&](const spSkeletonData* data) {
             spAttachment* hat = attachmentOf(data, "hat", "hat");
             // A failed ASSERT returns from this lambda only, so the loop still goes on to dispose
             // the skeleton, data and atlas.
             ASSERT_NE(hat, nullptr);
             EXPECT_EQ(hat->type, SP_ATTACHMENT_OTHER);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spAtlas* atlas = spAtlas_create(kAtlas, "", fakeTextures(), "girl.atlas");
        // Capturing starts after the atlas is parsed, so what is checked below comes from reading
        // the skeleton.
        LogCapture capture;
        spSkeletonData* data = readJson(c.json, atlas);
        // Unlike a damaged document, one with an unresolvable part must still give data. The
        // checks below dereference it, so a null ends the test here.
        ASSERT_NE(data, nullptr) << lastLine(capture);
        EXPECT_TRUE(capture.contains(c.message)) << lastLine(capture);
        EXPECT_TRUE(capture.contains("skeleton \"girl.json\""));
        c.check(data);
        // What did load still makes a working skeleton.
        spSkeleton* skeleton = spSkeleton_create(data);
        EXPECT_NE(skeleton, nullptr);
        // Goes from user to used: the skeleton refers to the data, and the data's attachments
        // refer to regions of the atlas.
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
        spAtlas_dispose(atlas);
    }
}

TEST(SkeletonJson, ReadsSetupValuesScaledAndSlotsWithTheirLook) {
    spAtlas* atlas = spAtlas_create(kAtlas, "", fakeTextures(), "girl.atlas");
    spSkeletonJson* reader = spSkeletonJson_create(atlas);
    // Scale is applied while the document is read, so it has to be set before the read call.
    // Lengths and positions are halved; angles, scale factors and shear are not.
    reader->scale = 0.5f;
    spSkeletonData* data = spSkeletonJson_readSkeletonData(reader, R"({
        "skeleton": {"spine": "3.1.08"},
        "bones": [{"name": "root", "length": 10, "x": 4, "y": -2, "rotation": 15, "scaleX": 2, "scaleY": 3,
                   "shearX": 5, "shearY": 6}],
        "slots": [{"name": "hat", "bone": "root", "color": "ff800040", "attachment": "hat", "blend": "additive"},
                  {"name": "glow", "bone": "root", "additive": true},
                  {"name": "shade", "bone": "root", "blend": "multiply"},
                  {"name": "shine", "bone": "root", "blend": "screen"}],
        "skins": {"default": {"hat": {"hat": {"x": 2, "y": 4, "width": 8, "height": 6, "rotation": 30,
                                              "scaleX": 2, "color": "00ff00ff"}}},
                  "red": {"hat": {"hat": {"path": "scarf"}}}},
        "events": {"step": {}},
        "animations": {"walk": {"bones": {"root": {"translate": [{"time": 0}, {"time": 2, "x": 8}]}},
                                "events": [{"time": 1, "name": "step"}]}}
    })",
                                                           "girl.json");
    spSkeletonJson_dispose(reader);
    ASSERT_NE(data, nullptr);

    spBoneData* root = data->bones[0];
    EXPECT_STREQ(root->name, "root");
    EXPECT_EQ(root->parent, nullptr);
    // The length of 10 is halved to 5, and the position 4, -2 becomes 2, -1, while the rotation of
    // 15 stays as written.
    EXPECT_FLOAT_EQ(root->length, 5);
    EXPECT_FLOAT_EQ(root->x, 2);
    EXPECT_FLOAT_EQ(root->y, -1);
    EXPECT_FLOAT_EQ(root->rotation, 15);
    EXPECT_FLOAT_EQ(root->scaleX, 2);
    EXPECT_FLOAT_EQ(root->scaleY, 3);
    EXPECT_FLOAT_EQ(root->shearX, 5);
    EXPECT_FLOAT_EQ(root->shearY, 6);
    // The document says nothing about inheritance, so these show the defaults.
    EXPECT_TRUE(root->inheritRotation);
    EXPECT_TRUE(root->inheritScale);

    ASSERT_EQ(data->slotsCount, 4);
    spSlotData* hat = data->slots[0];
    EXPECT_EQ(hat->boneData, root);
    EXPECT_STREQ(hat->attachmentName, "hat");
    EXPECT_FLOAT_EQ(hat->r, 1);
    // Colours are read as two hex digits each for red, green, blue and alpha: ff800040 gives 255,
    // 128, 0 and 64, each divided by 255.
    EXPECT_FLOAT_EQ(hat->g, 128 / 255.f);
    EXPECT_FLOAT_EQ(hat->b, 0);
    EXPECT_FLOAT_EQ(hat->a, 64 / 255.f);
    EXPECT_EQ(hat->blendMode, SP_BLEND_MODE_ADDITIVE);
    // A slot can ask for additive blending by the boolean "additive" as well as by "blend"; both
    // end in the same mode.
    EXPECT_EQ(data->slots[1]->blendMode, SP_BLEND_MODE_ADDITIVE);
    EXPECT_EQ(data->slots[1]->attachmentName, nullptr);
    EXPECT_EQ(data->slots[2]->blendMode, SP_BLEND_MODE_MULTIPLY);
    EXPECT_EQ(data->slots[3]->blendMode, SP_BLEND_MODE_SCREEN);

    ASSERT_EQ(data->skinsCount, 2);
    EXPECT_EQ(data->defaultSkin, spSkeletonData_findSkin(data, "default"));
    // Index 0 is the hat slot. The cast relies on an attachment without a "type" being read as a
    // region.
    auto region = static_cast<spRegionAttachment*>(spSkin_getAttachment(data->defaultSkin, 0, "hat"));
    ASSERT_NE(region, nullptr);
    EXPECT_STREQ(region->path, "hat");
    // The attachment points at the atlas's own region record rather than a copy, which is why the
    // atlas must outlive the data.
    EXPECT_EQ(region->rendererObject, spAtlas_findRegion(atlas, "hat"));
    EXPECT_FLOAT_EQ(region->x, 1);
    EXPECT_FLOAT_EQ(region->y, 2);
    EXPECT_FLOAT_EQ(region->width, 4);
    EXPECT_FLOAT_EQ(region->height, 3);
    EXPECT_FLOAT_EQ(region->rotation, 30);
    EXPECT_FLOAT_EQ(region->scaleX, 2);
    EXPECT_FLOAT_EQ(region->r, 0);
    EXPECT_FLOAT_EQ(region->g, 1);
    auto red = static_cast<spRegionAttachment*>(
        spSkin_getAttachment(spSkeletonData_findSkin(data, "red"), 0, "hat"));
    ASSERT_NE(red, nullptr);
    // The red skin files its attachment under the name hat but takes the picture from "path", so
    // one name shows a different region in each skin.
    EXPECT_EQ(red->rendererObject, spAtlas_findRegion(atlas, "scarf"));
    // Without width and height the picture keeps its own size.
    EXPECT_FLOAT_EQ(red->width, 4);

    spAnimation* walk = spSkeletonData_findAnimation(data, "walk");
    ASSERT_NE(walk, nullptr);
    // The duration comes from the latest key, the translation at 2; the event at 1 lies before it.
    EXPECT_FLOAT_EQ(walk->duration, 2);
    // Only the translation makes a timeline here; the event keys add none.
    ASSERT_EQ(walk->timelinesCount, 1);
    EXPECT_EQ(walk->timelines[0]->type, SP_TIMELINE_TRANSLATE);
    spSkeleton* skeleton = spSkeleton_create(data);
    spAnimation_apply(walk, skeleton, 0, 2, 0);
    // Key values are offsets from the setup pose and are scaled like it: setup 4 * 0.5 = 2 plus
    // key 8 * 0.5 = 4 gives 6.
    EXPECT_FLOAT_EQ(skeleton->bones[0]->x, 2 + 4);

    spSkeleton_dispose(skeleton);
    spSkeletonData_dispose(data);
    spAtlas_dispose(atlas);
}

TEST(SkeletonJson, EveryLoadFromFilesOwnsItsRecords) {
    const kit::TempFolder folder;
    const std::string dir = folder.path();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(dir + "/girl.atlas") << kAtlas;
    std::ofstream(dir + "/girl.json") << R"({"bones": [{"name": "root"}],
        "slots": [{"name": "hat", "bone": "root", "attachment": "hat"}],
        "skins": {"default": {"hat": {"hat": {"width": 8, "height": 8}}}}})";

    std::vector<std::string> paths;
    static int texture;
    // The lambda records into paths by reference, so paths has to outlive each use of this loader.
    spAtlasTextureLoader textures{[&](spAtlasPage*, const std::string& path) -> void* {
                                      paths.push_back(path);
                                      return &texture;
                                  },
                                  [](spAtlasPage*) {}};
    spAtlas* first = spAtlas_createFromFile(dir + "/girl.atlas", textures);
    spAtlas* second = spAtlas_createFromFile(dir + "/girl.atlas", textures);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The page name is joined to the atlas file's own folder. Two entries show that the second
    // load asks for its texture again instead of reusing the first atlas.
    EXPECT_EQ(paths, (std::vector<std::string>{dir + "/page.png", dir + "/page.png"}));

    // Each reader is tied to one atlas, so the two data sets get their regions from different
    // records.
    spSkeletonJson* firstReader = spSkeletonJson_create(first);
    spSkeletonJson* secondReader = spSkeletonJson_create(second);
    spSkeletonData* firstData = spSkeletonJson_readSkeletonDataFile(firstReader, dir + "/girl.json");
    spSkeletonData* secondData = spSkeletonJson_readSkeletonDataFile(secondReader, dir + "/girl.json");
    ASSERT_NE(firstData, nullptr);
    ASSERT_NE(secondData, nullptr);
    auto firstHat = static_cast<spRegionAttachment*>(spSkin_getAttachment(firstData->defaultSkin, 0, "hat"));
    auto secondHat =
        static_cast<spRegionAttachment*>(spSkin_getAttachment(secondData->defaultSkin, 0, "hat"));
    ASSERT_NE(firstHat, nullptr);
    ASSERT_NE(secondHat, nullptr);
    EXPECT_NE(firstHat, secondHat);
    EXPECT_NE(firstHat->rendererObject, secondHat->rendererObject);
    // Changing one load's region in place leaves the other alone.
    static_cast<spAtlasRegion*>(firstHat->rendererObject)->u2 = 1;
    // The second region keeps its right edge at 8 / 64 = 0.125. Were the record shared, the write
    // above would have made it 1.
    EXPECT_FLOAT_EQ(static_cast<spAtlasRegion*>(secondHat->rendererObject)->u2, 8 / 64.f);

    // One capture covers both missing files; the full path in each message tells them apart.
    LogCapture capture;
    EXPECT_EQ(spSkeletonJson_readSkeletonDataFile(firstReader, dir + "/boy.json"), nullptr);
    EXPECT_TRUE(capture.contains("skeleton \"" + dir + "/boy.json\": missing or empty"));
    EXPECT_EQ(spAtlas_createFromFile(dir + "/boy.atlas", textures), nullptr);
    EXPECT_TRUE(capture.contains("atlas \"" + dir + "/boy.atlas\": missing or empty"));

    spSkeletonData_dispose(firstData);
    spSkeletonData_dispose(secondData);
    spSkeletonJson_dispose(firstReader);
    spSkeletonJson_dispose(secondReader);
    spAtlas_dispose(first);
    spAtlas_dispose(second);
    // The files go first because a folder can be removed only once it is empty.
    std::remove((dir + "/girl.atlas").c_str());
    std::remove((dir + "/girl.json").c_str());
    std::remove(dir.c_str());
}

// Turns of any size or an infinite one take the shorter way without stepping 360 degrees at a time.
TEST(SkeletonJson, RotateKeysFarApartStillTakeTheShorterTurn) {
    struct Case {
        const char* name;
        const char* angles;
        // The rotation expected at time 1, the middle between a first key at 0 and a second at 2.
        // The bone's setup rotation is 0, so this is the interpolated angle itself.
        float halfway;
    };
    // 2^33 degrees is 23860929 whole turns plus 152, so halfway is 76. From 10 to 380 is one turn
    // plus 10, so halfway is 10 + 5 = 15. From -3e38 to 3e38 the difference overflows a float to
    // infinity, and the first key's angle is held.
    const Case cases[] = {
        {"2^33 degrees apart", R"({"angle": 0}, {"time": 2, "angle": 8589934592})", 76},
        {"apart by more than a float holds", R"({"angle": -3e38}, {"time": 2, "angle": 3e38})", -3e38f},
        {"a whole turn and a bit", R"({"angle": 10}, {"time": 2, "angle": 380})", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spSkeletonData* data = readJson(std::string(R"({"bones": [{"name": "root"}], "animations": {"a":
            {"bones": {"root": {"rotate": [)") +
                                        c.angles + "]}}}}}");
        ASSERT_NE(data, nullptr);
        spSkeleton* skeleton = spSkeleton_create(data);
        // Applies time 1 without looping, which is where the halfway values are taken.
        spAnimation_apply(spSkeletonData_findAnimation(data, "a"), skeleton, 0, 1, 0);
        EXPECT_FLOAT_EQ(skeleton->bones[0]->rotation, c.halfway);
        spSkeleton_dispose(skeleton);
        spSkeletonData_dispose(data);
    }
}

// Bones find their parents, slots their bones and keys their bones by name: a long list reads in one pass.
TEST(SkeletonJson, ManyBonesAreReadWithTheirParentsAndSlots) {
    // Ten times the member limit for objects, yet accepted, because the bones form a list and not
    // an object.
    const int count = 100000;
    std::string json = R"({"bones": [{"name": "b0"})";
    // Bone i hangs on bone i / 2, which is smaller than i for every i from 1 up, so a parent
    // always precedes its child as the reader requires. Halving also keeps the tree shallow, at
    // most 17 steps from the last bone to b0.
    for (int i = 1; i < count; ++i)
        json += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i / 2) + "\"}";
    // The slot and the animation both name the last bone, the one a search from the front would
    // reach last.
    json += R"(], "slots": [{"name": "s", "bone": "b)" + std::to_string(count - 1) + R"("}],
        "animations": {"a": {"bones": {"b)" +
            std::to_string(count - 1) + R"(": {"rotate": [{"angle": 5}]}}}}})";
    spSkeletonData* data = readJson(json);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->bonesCount, count);
    // The last bone is b99999 and its parent b49999, by the same integer division that built the
    // list.
    EXPECT_EQ(data->bones[count - 1]->parent, data->bones[(count - 1) / 2]);
    EXPECT_EQ(data->slots[0]->boneData, data->bones[count - 1]);
    EXPECT_EQ(spSkeletonData_findAnimation(data, "a")->timelinesCount, 1);
    spSkeletonData_dispose(data);
}
