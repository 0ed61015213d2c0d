// The photo booth of the make-up scene against the Java host: the permission request, the capture on the
// frame after a grant (background and content only, upright, at the frame's size), nothing on a denial, and
// the save into "<storage>/Tressory" named by the simulated clock.
#include "MakeUpStage.h"

#include "engine/tests/kit/TempFolder.h"

#include "bridge/RuntimePermissionManager.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"

#include <filesystem>

namespace {

// Walks the photo booth through request, answer, capture, panel and save, with the Java host
// standing in for the device. Button presses go straight to the scene's handler, the test itself
// answers the permission request, and the resulting Java calls are read back from the host's call
// list. An answer takes effect only once the harness steps, so a test must run frames between
// granting and looking for the photo. Pictures are saved into a temporary folder owned by the
// fixture object, which is new for each test.
class PhotoBoothTest : public MakeUpStage {
protected:
    // The storage path is set before the scene opens, and the call list is cleared last so that
    // tests see only their own calls. A failed assertion in SetUp keeps the test body from
    // running.
    void SetUp() override {
        MakeUpStage::SetUp();
        JavaHost::setStoragePath(storage.path().c_str());
        ASSERT_NE(open(), nullptr);
        // The host waits for the test's answers.
        permissionHost("setAnswer", false, false);
        JavaHost::clearCalls();
    }

    static void permissionHost(const char* method, bool a, bool b) {
        LocalRef host(JavaHost::env(), JavaHost::service("permission"));
        // The signature has to agree with the Java method and with the arguments passed: (ZZ)V
        // takes two booleans and returns nothing.
        JavaHost::call(host.get(), method, "(ZZ)V", a ? JNI_TRUE : JNI_FALSE, b ? JNI_TRUE : JNI_FALSE);
    }

    static void answer(int code, bool granted) {
        LocalRef host(JavaHost::env(), JavaHost::service("permission"));
        JavaHost::call(host.get(), "answer", "(IZ)V", code, granted ? JNI_TRUE : JNI_FALSE);
    }

    // The camera button comes from the scene's getter, other names are searched for in the photo
    // panel. No touch is simulated, so a press reaches the handler whatever is visible. Wrapping
    // the literal in std::string compares text, not pointers.
    void press(const char* name) {
        engine::Node* button = name == std::string("btn_photo")
                                   ? static_cast<engine::Node*>(scene->getPhotoButton())
                                   : engine::ui::findNodeByName(scene->getPhotoWidget(), name);
        ASSERT_NE(button, nullptr) << name;
        scene->onButtonClick(button, engine::ui::Widget::TouchEventType::ENDED);
    }

    // The camera pressed and granted, then the panel shown.
    void photograph() {
        press("btn_photo");
        answer(MakeUpScene::kPermissionCode, true);
        // Waits for both the panel and the end of the capture; the capture flag is static and so
        // outlives any one scene.
        ASSERT_TRUE(runUntil(
            [&] { return scene->getPhotoWidget()->isVisible() && !MakeUpScene::isTakingPhoto(); }, 1.0));
    }

    // A missing folder gives an empty list, which the failed save relies on. Directory order is
    // unspecified, so the names are sorted to make comparisons repeatable.
    std::vector<std::string> album() const {
        std::vector<std::string> names;
        const std::string folder = storage / "Tressory";
        if (std::filesystem::is_directory(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Has to build the same name as the scene's save: tm_year counts from 1900 and tm_mon from 0,
    // so month 0 prints as 01. It reads the engine's clock at the moment of the call, so no frame
    // should be stepped between it and the press.
    static std::string stamp() {
        const std::tm now = engine::Clock::getInstance()->localTime();
        char name[64];
        std::snprintf(name, sizeof(name), "%d-%02d-%02d %02d:%02d:%02d", now.tm_year + 1900, now.tm_mon + 1,
                      now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
        return name;
    }

    long count(const std::string& call) const {
        const std::vector<std::string> calls = JavaHost::calls();
        return std::count(calls.begin(), calls.end(), call);
    }

    kit::TempFolder storage;
};

TEST_F(PhotoBoothTest, AGrantCapturesOnTheNextFrameAndShowsThePhoto) {
    press("btn_photo");
    EXPECT_EQ(JavaHost::lastCall(), "PermissionJNI.requestRuntimePermissions(1, 8388608L)");
    EXPECT_EQ(scene->getPhoto(), nullptr);

    // The log capture has to exist before the answer is given, or the granted line could be
    // missed.
    engine::LogCapture log;
    answer(MakeUpScene::kPermissionCode, true);
    EXPECT_EQ(scene->getPhoto(), nullptr) << "the answer arrives on the engine thread";
    harness->step(kFrame);
    EXPECT_TRUE(log.contains("screen shot granted-------->"));
    ASSERT_TRUE(runUntil([&] { return scene->getPhoto() != nullptr; }, 0.1));
    EXPECT_FALSE(scene->getPhotoWidget()->isVisible()) << "shown 0.2 s after the capture";
    const std::vector<std::string> effects = takeEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "sounds/ui/button_camera.mp3"), effects.end());

    // 0.25 s passes the 0.2 s delay before the panel appears. While it is up its listener swallows
    // touches, so they do not go on to what lies beneath.
    harness->step(0.25f);
    EXPECT_TRUE(scene->getPhotoWidget()->isVisible());
    EXPECT_TRUE(scene->getPhotoTouchListener()->isSwallowTouches());
    EXPECT_FALSE(MakeUpScene::isTakingPhoto());
    engine::Node* box = engine::ui::findNodeByName(scene->getPhotoWidget(), "photo_box");
    ASSERT_NE(box, nullptr);
    auto* shownPhoto = dynamic_cast<engine::Sprite*>(box->getChildByName("renderSprite"));
    ASSERT_NE(shownPhoto, nullptr);
    // Render textures hold their rows bottom-up, so the sprite is flipped to stand upright on
    // screen.
    EXPECT_TRUE(shownPhoto->isFlippedY());
    EXPECT_EQ(shownPhoto->getTexture(), scene->getPhoto()->getSprite()->getTexture());

    // A second photo reuses the picture node with the new texture.
    press("btn_close");
    ASSERT_TRUE(runUntil([&] { return !scene->getPhotoWidget()->isVisible(); }, 1.0));
    EXPECT_FALSE(scene->getPhotoTouchListener()->isSwallowTouches());
    photograph();
    EXPECT_EQ(box->getChildByName("renderSprite"), shownPhoto);
    EXPECT_EQ(shownPhoto->getTexture(), scene->getPhoto()->getSprite()->getTexture());
}

TEST_F(PhotoBoothTest, ThePictureHoldsTheBackgroundAndTheContentUprightButNotTheUi) {
    // Markers: red over the whole UI layer, green across the top quarter of the content layer (the photo's
    // frame is narrower than the screen, so the capture crops a little off the top and bottom).
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // At -100 the red layer lies behind the other UI children yet still spans the screen, so a
    // capture that took in the UI would bring red into the samples.
    scene->getUILayer()->addChild(
        engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), visible.width, visible.height), -100);
    engine::LayerColor* top =
        engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), visible.width, visible.height / 4);
    top->setPosition(0, visible.height * 0.75f);
    scene->getContentLayer()->addChild(top, 1);
    photograph();

    engine::Node* box = engine::ui::findNodeByName(scene->getPhotoWidget(), "photo_box");
    engine::RenderTexture* photo = scene->getPhoto();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getSprite()->getContentSize().width, box->getContentSize().width);
    EXPECT_EQ(photo->getSprite()->getContentSize().height, box->getContentSize().height);
    engine::RefPtr<engine::Image> image(photo->newImage(true));
    image->release();
    const int w = image->getWidth(), h = image->getHeight();
    const auto at = [&](int x, int y) { return image->getData() + (static_cast<size_t>(y) * w + x) * 4; };
    int red = 0, opaque = 0;
    for (int y = 0; y < h; y += 4) {
        for (int x = 0; x < w; x += 4) {
            const unsigned char* p = at(x, y);
            red += p[0] > 200 && p[1] < 60 && p[2] < 60;
            opaque += p[3] == 255;
        }
    }
    EXPECT_EQ(red, 0) << "the UI layer is not in the photo";
    // One pixel in four is sampled each way, starting at 0, so the count rounds up: a width of 10
    // gives x = 0, 4, 8, and (10 + 3) / 4 = 3.
    EXPECT_EQ(opaque, ((w + 3) / 4) * ((h + 3) / 4)) << "the background fills the photo";
    // Rows top-down: the green band is at the top of the picture, not the bottom.
    const unsigned char* first = at(8, 2);
    const unsigned char* last = at(8, h - 3);
    EXPECT_GT(first[1], 200);
    EXPECT_LT(first[0], 60);
    EXPECT_LT(last[1], 200);
}

TEST_F(PhotoBoothTest, DenialsAndOtherRequestsTakeNoPhoto) {
    // The first pair refuses the code that was asked for, the second grants one that was not;
    // either must be enough to prevent the capture. The thirty frames give a capture started by
    // mistake time to show.
    for (auto [code, granted] : {std::pair{1, false}, std::pair{7, true}}) {
        press("btn_photo");
        answer(code, granted);
        for (int i = 0; i < 30; ++i)
            harness->step(kFrame);
        EXPECT_EQ(scene->getPhoto(), nullptr) << "code " << code;
        EXPECT_FALSE(scene->getPhotoWidget()->isVisible()) << "code " << code;
    }
}

TEST_F(PhotoBoothTest, DownloadWritesOneJpegNamedByTheClockThenIndexesIt) {
    photograph();
    JavaHost::clearCalls();
    const std::string name = "Tressory/" + stamp() + ".jpg";
    press("btn_downlod");
    press("btn_downlod");
    EXPECT_EQ(album(), std::vector<std::string>{stamp() + ".jpg"}) << "a double press writes once";
    const std::string bytes = storage.read(name);
    ASSERT_GT(bytes.size(), 4u);
    // A JPEG starts with the bytes FF D8 and ends with FF D9, so a file cut short would fail here.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
    const std::vector<std::string> calls = JavaHost::calls();
    const auto alert =
        std::find(calls.begin(), calls.end(), "SystemFunction.popAlertDialog(\"Save Successfully!\")");
    const auto index =
        std::find(calls.begin(), calls.end(), "SystemFunction.refreshDCIM(\"" + (storage / name) + "\")");
    ASSERT_NE(alert, calls.end());
    ASSERT_NE(index, calls.end());
    // Positions in the call list stand for time: the alert must come before the new file is handed
    // over for indexing.
    EXPECT_LT(alert - calls.begin(), index - calls.begin());
    EXPECT_EQ(count("SystemFunction.popAlertDialog(\"Save Successfully!\")"), 1);

    // A second photo in the same second is kept beside the first.
    press("btn_close");
    ASSERT_TRUE(runUntil([&] { return !scene->getPhotoWidget()->isVisible(); }, 1.0));
    photograph();
    const std::string second = stamp();
    press("btn_downlod");
    const std::vector<std::string> files = album();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(storage.read(name), bytes) << "the first photo is not overwritten";
    if (second + ".jpg" != files.front())
        EXPECT_NE(std::find(files.begin(), files.end(), second + ".jpg"), files.end());
    else
        EXPECT_NE(std::find(files.begin(), files.end(), second + " (2).jpg"), files.end());
}

TEST_F(PhotoBoothTest, WithoutAStorageFolderTheSaveFailsAndWritesNothing) {
    photograph();
    JavaHost::setStoragePath("");
    JavaHost::clearCalls();
    press("btn_downlod");
    EXPECT_EQ(JavaHost::lastCall(), "SystemFunction.popAlertDialog(\"Save Failed!\")");
    EXPECT_TRUE(album().empty());
    // Once the storage is back the same photo can still be saved.
    JavaHost::setStoragePath(storage.path().c_str());
    // A double press after a success writes once, but a failed try must not mark the photo as
    // saved, or this press would do nothing.
    press("btn_downlod");
    EXPECT_EQ(album().size(), 1u);
}

TEST_F(PhotoBoothTest, LeavingDuringACaptureLeavesTheCameraWorkingAndDropsTheCallback) {
    press("btn_photo");
    answer(MakeUpScene::kPermissionCode, true);
    // The scene has to be replaced in mid-capture, while the static flag is still up. If leaving
    // did not lower it, the next scene would start as though a capture were running, and a
    // callback left in the singleton manager could reach a scene already gone.
    ASSERT_TRUE(runUntil([&] { return MakeUpScene::isTakingPhoto(); }, 0.2));
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    harness->step(kFrame);
    EXPECT_FALSE(MakeUpScene::isTakingPhoto());
    EXPECT_FALSE(static_cast<bool>(RuntimePermissionManager::getInstance()->callback));
    scene = stage<MakeUpScene>(MakeUpScene::scene());
    ASSERT_NE(scene, nullptr);
    photograph();
    EXPECT_NE(scene->getPhoto(), nullptr);
}

} // namespace
