// The third utility object: its numbers, its lock, its delayed call, and its captures going to the Java
// host (the album folder "Splash" with an alert, the mailed "Splash.png").
#include "LockStage.h"
#include "engine/tests/kit/TempFolder.h"

#include "kit/JavaHost.h"

#include "manage/QKVisibleRect.h"
#include "util/GameHelper.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using engine::Node;
using engine::Vec2;

namespace {
// Adds the helper to the stage of LockStage, whose harness, scene and touch counter the tests
// below use directly.
class GameHelperTest : public LockStage {
protected:
    GameHelper* helper = GameHelper::getInstance();
};

// Looks for the whole recorded text, arguments included, at any position in the list. The list is
// kept in a local so that begin and end belong to the same vector.
bool called(const std::string& call) {
    const std::vector<std::string> calls = JavaHost::calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(GameHelperTest, RandomNumbersNeverRepeatThePreviousOne) {
    // Two numbers: the first call gives 1, then they alternate.
    std::vector<int> two;
    // Keep this block ahead of the other draws: the exact sequence depends on the number
    // remembered from the previous call, and a remembered 1 would turn it into 0, 1, 0.
    for (int i = 0; i < 8; ++i)
        two.push_back(helper->getRandNum(2));
    EXPECT_EQ(two, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));

    std::set<int> seen;
    // The first draw only supplies a value to compare with. The 300 that follow must each differ
    // from the one before, stay within 0 to 4, and together reach all five numbers.
    int previous = helper->getRandNum(5);
    for (int i = 0; i < 300; ++i) {
        const int r = helper->getRandNum(5);
        EXPECT_NE(r, previous);
        EXPECT_TRUE(r >= 0 && r < 5) << r;
        seen.insert(r);
        previous = r;
    }
    EXPECT_EQ(seen.size(), 5u);

    // With a single candidate the rule against repeats has to give way, and the answer is 0. A
    // count of 0 has no candidate at all: it also answers 0, but logs it.
    EXPECT_EQ(helper->getRandNum(1), 0);
    EXPECT_EQ(helper->getRandNum(0), 0);
    EXPECT_TRUE(harness.logs().contains("GameHelper::getRandNum: no number below 0"));

    for (int i = 0; i < 100; ++i) {
        // Unlike the one-argument form, whose limit is excluded, this one includes both ends.
        const int r = helper->getRandNum(3, 6);
        EXPECT_TRUE(r >= 3 && r <= 6) << r;
    }
    EXPECT_EQ(helper->getRandNum(4, 4), 4);
    // A reversed range answers its first argument.
    EXPECT_EQ(helper->getRandNum(5, 2), 5);
}

TEST_F(GameHelperTest, TheLockIsOneLayerThatTakesEveryTouchUntilRemoved) {
    listenOnScene();
    helper->lockScreen();
    // Locking does not nest: the second call adds no layer, so the single unlock below is enough
    // to let touches through again.
    helper->lockScreen();
    EXPECT_EQ(tagged(GameHelper::kLockTag), 1);
    // The largest 32-bit int, so no sibling can have a higher order than the lock.
    EXPECT_EQ(scene->getChildByTag(GameHelper::kLockTag)->getLocalZOrder(), 2147483647);
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(reachedScene, 0);

    helper->unLockScreen();
    EXPECT_EQ(tagged(GameHelper::kLockTag), 0);
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(reachedScene, 1);
    // Unlocking when nothing is locked must be harmless.
    helper->unLockScreen();
}

TEST_F(GameHelperTest, ADelayedCallRunsOnceAndGoesWithItsScene) {
    int calls = 0;
    helper->delayToDo(0.5f, [&](float) { ++calls; });
    // Stops at 0.4 s, short of the 0.5 s delay; the next 0.2 s pass it. The further 2 s would show
    // a call that repeats.
    harness.runFor(0.4);
    EXPECT_EQ(calls, 0);
    harness.runFor(0.2);
    EXPECT_EQ(calls, 1);
    harness.runFor(2);
    EXPECT_EQ(calls, 1);

    // Pending when its scene is replaced: it never runs.
    helper->delayToDo(0.5f, [&](float) { ++calls; });
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    harness.runFor(1);
    EXPECT_EQ(calls, 1);

    helper->delayToDo(0.1f, nullptr);
    EXPECT_TRUE(harness.logs().contains("GameHelper::delayToDo: no callback; nothing scheduled"));
}

TEST_F(GameHelperTest, TheScaleAndTheArmatureHelpers) {
    QKVisibleRect::setupVisibleRect(640, 960);
    // Works out at about 1.0016 for this visible rectangle, which is why it is set just before.
    EXPECT_FLOAT_EQ(helper->getScale(), 1280.0f / 1136 * (640.0f / 720));

    // A bone whose set-up origin is (20, 10): a display at half size keeps its middle on that origin.
    kit::TempFolder folder;
    folder.put("doll.ExportJson", R"({"frameRate": 10, "armatures": [{"name": "doll",
        "bones": [{"name": "cheek", "x": 20, "y": 10}]}]})");
    engine::FileUtils::getInstance()->setResourceRoot(folder.path());
    engine::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo("doll.ExportJson");
    engine::armature::Armature* doll = engine::armature::Armature::create("doll");
    // The calls below dereference doll, so the test must stop here if the armature did not load.
    ASSERT_NE(doll, nullptr);
    scene->addChild(doll);
    Node* blush = Node::create();
    helper->changeSkinWithScale(doll, "cheek", blush, 0.5f);
    // Half of the bone's (20, 10).
    EXPECT_EQ(blush->getPosition(), Vec2(10, 5));
    EXPECT_FLOAT_EQ(blush->getScale(), 0.5f);
    engine::armature::Bone* cheek = doll->getBone("cheek");
    // The bone is declared without displays, so the new node takes index 0 and must also become
    // the one shown.
    EXPECT_EQ(cheek->getDisplayIndex(), 0);
    EXPECT_EQ(cheek->getDisplayRenderNode(), blush);
    helper->changeSkinWithScale(doll, "nose", Node::create(), 0.5f);
    EXPECT_TRUE(harness.logs().contains("no bone"));
}

class GameHelperHostTest : public GameHelperTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the view and the scene that the square is
        // measured against and added to.
        GameHelperTest::SetUp();
        // The album file is named after the time of day, so the zone is fixed to keep the expected
        // name the same on every machine. tzset makes the C library read the variable again.
        setenv("TZ", "UTC", 1);
        tzset();
        JavaHost::env();
        JavaHost::start();
        JavaHost::setStoragePath(storage.path().c_str());
        // Comes last of the host calls, so that nothing recorded while starting it counts in a
        // test.
        JavaHost::clearCalls();
        // A red square in the middle of the visible area.
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        square = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 100, 100);
        // Half the side, 50, is taken off each coordinate to put the square's middle, not its
        // corner, in the centre.
        square->setPosition(Vec2(visible.width / 2 - 50, visible.height / 2 - 50));
        scene->addChild(square);
        harness.step();
    }

    kit::TempFolder storage;
    engine::LayerColor* square = nullptr;
};

TEST_F(GameHelperHostTest, APhotoGoesIntoTheAlbumAndLandsCentredOnTheParent) {
    // This second is 2025-03-03 09:05:07 UTC, the time in the file name expected below.
    engine::Clock::getInstance()->useSimulated(1740992707, 0);
    Node* frame = Node::create();
    frame->setContentSize(engine::Size(300, 200));
    scene->addChild(frame);
    const Vec2 squareAt = square->getPosition();

    // The null entry is deliberate: it must be skipped with a log line while the square is still
    // captured.
    engine::Sprite* photo = helper->takePhoto({square, nullptr}, engine::Size(100, 100), false, frame);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(square->getPosition(), squareAt) << "the node is put back";
    EXPECT_EQ(photo->getParent(), frame);
    // The middle of the 300 by 200 parent.
    EXPECT_EQ(photo->getPosition(), Vec2(150, 100));
    EXPECT_TRUE(photo->isFlippedY());
    EXPECT_FLOAT_EQ(photo->getScale(), 1.01f);
    EXPECT_EQ(photo->getTexture()->getPixelsWide(), 100);
    EXPECT_TRUE(harness.logs().contains("a null node in the list is skipped"));

    const std::string saved = "Splash/2025-03-03 09:05:07.jpg";
    EXPECT_TRUE(std::filesystem::exists(storage / saved));
    EXPECT_TRUE(called("SystemFunction.popAlertDialog(\"Save Successfully!\")"));
    EXPECT_TRUE(called("SystemFunction.refreshDCIM(\"" + (storage / saved) + "\")"));

    // Fitted: the picture grows to fill the visible area, the sprite shows it at the asked size.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* fitted =
        helper->takePhoto({square}, engine::Size(visible.width / 2, visible.height / 2), true, nullptr);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->getParent(), nullptr);
    EXPECT_NEAR(fitted->getTexture()->getPixelsWide(), visible.width, 1);
    // The texture is as wide as the visible area but is asked for at half that width, so the scale
    // is 0.5 times the usual 1.01, or 0.505.
    EXPECT_NEAR(fitted->getScale(), 1.01f / 2, 1e-4f);
    // Returns the clock to real time, so later tests do not run on the fixed second.
    engine::Clock::getInstance()->useReal();
}

TEST_F(GameHelperHostTest, WithoutAUsableStoragePathNothingIsSavedOrSent) {
    for (const char* path : {"", "/"}) {
        JavaHost::setStoragePath(path);
        JavaHost::clearCalls();
        // The capture itself does not need storage: the sprite is still returned, and only the
        // saving fails.
        EXPECT_NE(helper->takePhoto({square}, engine::Size(100, 100), false, nullptr), nullptr);
        EXPECT_TRUE(called("SystemFunction.popAlertDialog(\"Save Failed!\")")) << path;
        EXPECT_FALSE(std::filesystem::exists("/Splash")) << path;

        JavaHost::clearCalls();
        helper->sendEmail(square, engine::Size(100, 100));
        // rfind with position 0 tests for a prefix, so a mail call with any arguments would be
        // caught.
        for (const std::string& call : JavaHost::calls())
            EXPECT_EQ(call.rfind("SystemFunction.sendEmailAndFilePic", 0), std::string::npos) << call;
        EXPECT_FALSE(std::filesystem::exists("/Splash.png")) << path;
    }
    EXPECT_TRUE(
        harness.logs().contains("GameHelper::sendEmail: storage path \"/\" is not usable; nothing sent"));

    // An empty size draws nothing at all.
    JavaHost::setStoragePath(storage.path().c_str());
    JavaHost::clearCalls();
    EXPECT_EQ(helper->takePhoto({square}, engine::Size(0, 100), false, nullptr), nullptr);
    EXPECT_TRUE(JavaHost::calls().empty());
}

TEST_F(GameHelperHostTest, TheMailCarriesTheCentredPictureWithoutAlpha) {
    const Vec2 squareAt = square->getPosition();
    helper->sendEmail(square, engine::Size(100, 100));
    EXPECT_EQ(square->getPosition(), squareAt);
    const std::string path = storage / "Splash.png";
    EXPECT_EQ(JavaHost::lastCall(), "SystemFunction.sendEmailAndFilePic(\"" +
                                        std::string(GameHelper::kEmailSubject) + "\", \"\", \"" + path +
                                        "\")");
    const std::string bytes = storage.read("Splash.png");
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Byte 25 of a PNG is the colour type: 8 bytes of signature, 8 of chunk length and name, 8 of
    // width and height and 1 of bit depth come before it. The value 2 means RGB without alpha.
    EXPECT_EQ(static_cast<int>(bytes[25]), 2) << "colour only";

    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(path));
    EXPECT_EQ(picture.getWidth(), 100);
    const int channels = picture.getBitPerPixel() / 8;
    // Row 50, column 50 of a 100-pixel-wide picture is pixel 5050. The channel count is taken from
    // the image because without alpha a pixel has 3 bytes, not 4.
    const unsigned char* centre = picture.getData() + (50 * 100 + 50) * channels;
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
}
} // namespace
