// Armature files and the data manager: what loads, what is logged and skipped, and who owns the data.
#include "data/armature/ArmatureStage.h"
#include "kit/Found.h"

#include "engine/armature/Armature.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::armature;
using namespace armature_test;

// Follows one file through its life: unknown before it is added, found by name once added, unknown
// again after removal, while an armature made in between goes on playing. Lookups and creation go
// by the armature's own name, whereas adding and removing go by the path that stage.put returned.
TEST(ArmatureData, ArmaturesOfAnAddedFileAreMadeByNameAndOutliveItsRemoval) {
    Stage stage(64, 64);
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    const std::string path = stage.put("dancer.ExportJson", kDancer);
    LogCapture capture;
    EXPECT_EQ(Armature::create("dancer"), nullptr);
    EXPECT_TRUE(capture.contains("armature: no armature named \"dancer\" in the added files"));

    manager->addArmatureFileInfo(path);
    // Durations below are counted in frames, not seconds: at a frame rate of 10, the 4 frames of
    // "slide" last 0.4 seconds and the 10 frames of "swing" last 1 second.
    std::shared_ptr<const ArmatureData> data = manager->getArmatureData("dancer");
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->frameRate, 10);
    ASSERT_EQ(data->bones.size(), 3u);
    const BoneData& arm = data->bones[1];
    EXPECT_EQ(arm.parentName, "body");
    EXPECT_FLOAT_EQ(arm.x, 40);
    EXPECT_FLOAT_EQ(arm.scaleX, 2);
    EXPECT_EQ(arm.zOrder, 1);
    ASSERT_EQ(arm.displays.size(), 2u);
    EXPECT_EQ(arm.displays[0].image, "animation/dancer/arm.png") << "beside the document";
    EXPECT_EQ(arm.displayIndex, 0);
    // An index of -1 means that the bone starts with no display shown.
    EXPECT_EQ(data->bones[2].displayIndex, -1);
    // Angles are held in radians, so a quarter turn reads as pi / 2.
    EXPECT_NEAR(data->bones[0].skewX, M_PI / 2, 1e-6);
    const MovementData& slide = data->movements.at("slide");
    EXPECT_EQ(slide.duration, 4);
    EXPECT_TRUE(slide.loop);
    EXPECT_EQ(slide.durationTo, 2);
    EXPECT_EQ(data->movements.at("swing").duration, 10);
    EXPECT_FALSE(data->movements.at("swing").loop) << "plays once unless told";

    Armature* dancer = Armature::create("dancer");
    ASSERT_NE(dancer, nullptr);
    EXPECT_EQ(dancer->getName(), "dancer");
    manager->removeArmatureFileInfo(path);
    EXPECT_EQ(manager->getArmatureData("dancer"), nullptr);
    EXPECT_EQ(Armature::create("dancer"), nullptr);
    // The armature made before still has all it needs.
    stage.scene->addChild(dancer);
    // This puts the armature's origin in the middle of the 64 x 64 stage, where the pixel is read
    // below. The half second that follows is frame 5 of 10, so "swing" is still under way when its
    // id is asked for.
    dancer->setPosition(32, 32);
    dancer->getAnimation()->play("swing");
    stage.harness->step(0.5f);
    EXPECT_EQ(dancer->getAnimation()->getCurrentMovementID(), "swing");
    EXPECT_EQ(FOUND(dancer->getBone("arm"))->getBoneData()->name, "arm");
    EXPECT_EQ(stage.harness->pixelAt({32, 32}), kRed);

    // Added again, the file is read again.
    manager->addArmatureFileInfo(path);
    EXPECT_NE(manager->getArmatureData("dancer"), nullptr);
}

// Feeds one broken file after another to the manager and matches the log by fragments. The
// armature is looked up afterwards because several rows name a "dancer" before they go wrong: a
// file that fails late must not leave behind the part already read.
TEST(ArmatureData, DamagedFilesAddNothingAndNameTheFileAndThePlace) {
    Stage stage(64, 64);
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // The large numbers sit at different limits. 1e39 is beyond the largest float, about 3.4e38;
    // 1e30 fits a float but exceeds the limit of 1000; 4294967297 is 2^32 + 1 and would wrap to 1
    // in 32 bits; 1e555 is beyond a double, so it is already refused as JSON.
    const Case cases[] = {
        {"cut.ExportJson", R"({"armatures": [{"name": "dancer")",
         "armature \"animation/dancer/cut.ExportJson\": not valid JSON"},
        {"typed.ExportJson",
         R"({"armatures": [{"name": "dancer", "bones": [{"name": "body", "x": "left"}]}]})",
         "armature \"animation/dancer/typed.ExportJson\": bone \"body\" \"x\": expected a number, got text"},
        {"bare.ExportJson", R"({"frameRate": 30})", "the document has no \"armatures\""},
        {"nameless.ExportJson", R"({"armatures": [{"bones": []}]})", "an armature: has no name"},
        {"rate.ExportJson", R"({"frameRate": 0, "armatures": []})", "\"frameRate\" must be above 0"},
        {"key.ExportJson", R"({"armatures": [{"name": "dancer", "bones": [{"name": "body"}],
            "animations": [{"name": "a", "bones": {"body": [{"frame": 1.5}]}}]}]})",
         "animation \"a\" bone \"body\" key 0 \"frame\": expected a whole number, got a number"},
        {"empty.ExportJson", "", "armature \"animation/dancer/empty.ExportJson\": missing or empty"},
        // A rate that turns the frame into infinity and NaN, and whole numbers beyond 32 bits.
        {"fast.ExportJson", R"({"frameRate": 1e39, "armatures": [{"name": "dancer"}]})",
         "\"frameRate\": expected a number, got 1e+39"},
        {"faster.ExportJson", R"({"frameRate": 1e30, "armatures": [{"name": "dancer"}]})",
         "\"frameRate\" must be above 0 and at most 1000"},
        {"long.ExportJson", R"({"armatures": [{"name": "dancer", "animations": [{"name": "a",
            "duration": 4294967297}]}]})",
         "animation \"a\" \"duration\": expected a whole number, got a number (4294967297)"},
        {"huge.ExportJson", R"({"armatures": [{"name": "dancer", "bones": [{"name": "body", "x": 1e555}]}]})",
         "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = stage.put(c.file, c.text);
        // A fresh capture for each row keeps a message logged by an earlier row from satisfying
        // this one.
        LogCapture capture;
        manager->addArmatureFileInfo(path);
        EXPECT_TRUE(capture.contains(c.message));
        EXPECT_EQ(manager->getArmatureData("dancer"), nullptr);
    }
    LogCapture capture;
    // Nothing was put under this path, so the load has no file to read. The removal below then has
    // nothing to take away and just has to return.
    manager->addArmatureFileInfo("animation/dancer/none.ExportJson");
    EXPECT_TRUE(capture.contains("none.ExportJson"));
    manager->removeArmatureFileInfo("animation/dancer/none.ExportJson");
}

TEST(ArmatureData, UnresolvablePartsAreLoggedAndSkippedWhileTheRestLoads) {
    Stage stage(64, 64);
    const std::string path = stage.put("rough.ExportJson", R"({"armatures": [{"name": "rough",
        "bones": [{"name": "body", "blend": "glow", "display": 3, "displays": [{"image": "body.png"}]},
                  {"name": "tail", "parent": "ghost"},
                  {"name": "body"},
                  {"name": "leg", "parent": "body", "displays": [{"image": "missing.png"}]}],
        "animations": [{"name": "walk", "bones": {"ghost": [{"frame": 0}],
                                                  "leg": [{"frame": 0}, {"frame": 6}, {"frame": 3}]}},
                       {"name": "walk"}]}]})");
    // The capture stays open past the load, since the message about the missing image is looked
    // for after the armature is made.
    LogCapture capture;
    ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
    std::shared_ptr<const ArmatureData> data = ArmatureDataManager::getInstance()->getArmatureData("rough");
    ASSERT_NE(data, nullptr);
    // Two of the four bones survive: "tail" goes because its parent is unknown, and the second
    // "body" because the name is taken.
    ASSERT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->bones[0].name, "body");
    EXPECT_EQ(data->bones[1].name, "leg");
    // Display 3 of a bone with a single display falls back to none, and the unknown blend falls
    // back to premultiplied alpha.
    EXPECT_EQ(data->bones[0].displayIndex, -1);
    EXPECT_EQ(data->bones[0].blendFunc, BlendFunc::ALPHA_PREMULTIPLIED);
    const MovementData& walk = data->movements.at("walk");
    EXPECT_EQ(walk.bones.count("ghost"), 0u);
    // The keys at frames 0 and 6 stay and the one at 3 is dropped for going backwards. The
    // movement gives no duration of its own, so 6 comes from the last key kept.
    ASSERT_EQ(walk.bones.at("leg").size(), 2u);
    EXPECT_EQ(walk.duration, 6);
    for (const char* message : {"unknown blend \"glow\"", "display 3 does not exist",
                                "bone \"tail\" names \"ghost\", which is not an earlier bone",
                                "a second bone \"body\"", "bone \"ghost\": no such bone",
                                "frame 3 is not after the key before", "a second animation \"walk\""})
        EXPECT_TRUE(capture.contains(message)) << message;

    Armature* rough = Armature::create("rough");
    ASSERT_NE(rough, nullptr);
    EXPECT_TRUE(
        capture.contains("bone \"leg\" shows nothing for the image \"animation/dancer/missing.png\""));
    ASSERT_NE(FOUND(rough->getBone("leg"))->getDisplayRenderNode(), nullptr)
        << "an empty skin keeps the index";
}
