// The photo booth of the make-up scene: the camera button, the permission answer, the capture, the photo
// panel and the save into the album.
#include "scene/MakeUpScene.h"

#include "bridge/Analytics.h"
#include "bridge/RuntimePermissionManager.h"
#include "bridge/ZPXInternalLibManager.h"
#include "manage/QKAudioUtil.h"
#include "manage/QKVisibleRect.h"
#include "util/UtilSet.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

using engine::Director;

// Both flags are static, so all instances share them. takingPhoto is set in takePhoto and cleared
// by a failed capture or by showPhoto; savingPhoto is set in saveToPhotoAlbum and cleared when the
// album answers.
bool MakeUpScene::takingPhoto = false;
bool MakeUpScene::savingPhoto = false;

namespace {
constexpr const char* kPhotoLayout = "studio/take_photo.csb";
constexpr const char* kPictureName = "renderSprite";

// The action belongs to the node, so the call is dropped if the node is cleaned up first. A delay
// of 0 still waits for the action to be stepped and does not call at once.
void runLater(engine::Node* node, float delay, const std::function<void()>& call) {
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(call)));
}
} // namespace

void MakeUpScene::initNextButton() {
    photoButton = engine::ui::Button::create("studio/studio_ui/public/btn_canmera.png");
    if (!photoButton) {
        engine::log("MakeUpScene: the camera button picture does not load; no photo can be taken");
        return;
    }
    photoButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // onButtonClick picks its branch by this name, so the two must change together.
    photoButton->setName("btn_photo");
    photoButton->addTouchEventListener(
        [this](engine::Ref* sender, TouchType type) { onButtonClick(sender, type); });
    QKVisibleRect::setPosition(photoButton, 15, 110, BORDER_RIGHT, BORDER_TOP);
    addToUILayer(photoButton, 0);
    photoButton->setVisible(true);
}

// Builds the panel once and leaves it hidden. takePhoto reads the picture size from its
// "photo_box", so without the panel no photo is taken at all.
void MakeUpScene::initPhotoShowWidget() {
    photoWidget = engine::ui::CSLoader::createNode(kPhotoLayout);
    if (!photoWidget) {
        engine::log("MakeUpScene: the photo panel \"%s\" does not load; photos are not shown", kPhotoLayout);
        return;
    }
    // Size first, then doLayout, which places the children by the size it finds.
    photoWidget->setContentSize(Director::getInstance()->getVisibleSize());
    engine::ui::Helper::doLayout(photoWidget);
    setClickForBtns(photoWidget, nullptr);
    setClickForCheckBoxs(photoWidget, nullptr);
    // The timeline moves the panel only while it runs on it as an action; play merely chooses the
    // animation.
    if (engine::ui::ActionTimeline* timeline = engine::ui::CSLoader::createTimeline(kPhotoLayout)) {
        photoTimeline = timeline;
        photoWidget->runAction(timeline);
    }
    addToUILayer(photoWidget, 110);
    photoWidget->setVisible(false);

    // An alpha of 128 out of 255 dims the scene by about half; at z -1 the layer lies behind the
    // panel's other children.
    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
    photoTouchListener = engine::EventListenerTouchOneByOne::create();
    // onTouchBegan claims each touch, but while the panel is hidden it must still reach the scene
    // below. showPhoto turns swallowing on and closePhoto turns it off again.
    photoTouchListener->setSwallowTouches(false);
    photoTouchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    photoDark = dark;
    if (dark) {
        // The listener's turn follows the dark layer's place in the scene graph, so the panel's
        // buttons in front of it get a touch first.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            photoTouchListener.get(), dark);
        photoListening = true;
        photoWidget->addChild(dark, -1);
    }
}

void MakeUpScene::onButtonClick(engine::Ref* sender, TouchType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != TouchType::ENDED || !node)
        return;
    const std::string& name = node->getName();
    if (name == "btn_photo") {
        // The answer's own code is passed on: an answer to someone else's request takes no photo.
        RuntimePermissionManager::getInstance()->callback = [this](int code, bool granted) {
            onPermissionGrantedResult(code, granted);
        };
        // Asked for only once the callback is in place, so even an immediate answer finds it.
        RuntimePermissionManager::getInstance()->requestRuntimePermissions(kPermissionCode,
                                                                           kStoragePermission);
    } else if (name == "btn_downlod") {
        QKAudioUtil::getInstance()->playEffect("sounds/ui/button_common2.mp3");
        // photo is null until a capture has worked, and again after one that failed.
        if (photo)
            saveToPhotoAlbum(photo.get());
    } else if (name == "btn_close") {
        closePhoto();
    }
}

void MakeUpScene::onPermissionGrantedResult(int code, bool granted) {
    if (code != kPermissionCode || !granted)
        return;
    engine::log("screen shot granted-------->");
    // On the next frame, so that nothing of this frame's handling is half done in the picture.
    runLater(this, 0, [this] {
        QKAudioUtil::getInstance()->playEffect("sounds/ui/button_camera.mp3");
        takePhoto();
    });
    // Sent as soon as permission is granted, before the delayed takePhoto has run, so it counts
    // requests to shoot and not finished photos.
    Analytics::getInstance()->sendScreenEvent("kelda2.0_core_photo");
}

// Captures first and shows later: takingPhoto turns further calls away until showPhoto runs, 0.2 s
// after the capture.
void MakeUpScene::takePhoto() {
    if (takingPhoto)
        return;
    engine::Node* box = photoWidget ? engine::ui::findNodeByName(photoWidget, "photo_box") : nullptr;
    // The box gives the capture its size, so an empty one cannot be used. This is tested before
    // takingPhoto is set, so the early return has no flag to clear.
    if (!box || box->getContentSize().width <= 0 || box->getContentSize().height <= 0) {
        engine::log(
            "MakeUpScene: the photo panel has no \"photo_box\" to size the picture; no photo is taken");
        return;
    }
    takingPhoto = true;
    if (engine::ParticleSystemQuad* flash =
            engine::ParticleSystemQuad::create("particle/photo_photo.plist")) {
        // No pointer to the flash is kept, so it has to remove itself when it ends.
        flash->setAutoRemoveOnFinish(true);
        const engine::Size visible = Director::getInstance()->getVisibleSize();
        flash->setPosition(visible.width / 2, visible.height * 0.6f);
        addToContentLayer(flash, 0x7FFF);
    }
    // Only the background and the content layer are handed over, which keeps the camera button and
    // the panel, both in the UI layer, out of the picture.
    std::vector<engine::Node*> nodes;
    if (getBackground())
        nodes.push_back(getBackground());
    nodes.push_back(getContentLayer());
    // Replaces the previous photo even on failure, so an older picture cannot be saved by mistake
    // afterwards.
    photo = UtilSet::getInstance()->captureScreen(nodes, box->getContentSize());
    if (!photo) {
        engine::log("MakeUpScene: the capture failed; no photo is shown");
        takingPhoto = false;
        return;
    }
    photo->getSprite()->getTexture()->setAntiAliasTexParameters();
    // A new capture has not been stored yet, so saving is allowed again.
    photoSaved = false;
    runLater(this, 0.2f, [this] { showPhoto(); });
}

void MakeUpScene::showPhoto() {
    engine::Node* box = engine::ui::findNodeByName(photoWidget, "photo_box");
    if (box && photo) {
        engine::Texture2D* texture = photo->getSprite()->getTexture();
        // Later photos only swap the texture; the flip, blending and position set on the first one
        // stay with the sprite.
        if (auto* picture = dynamic_cast<engine::Sprite*>(box->getChildByName(kPictureName))) {
            picture->setTexture(texture);
        } else if (engine::Sprite* created = engine::Sprite::createWithTexture(texture)) {
            created->setName(kPictureName);
            // Render textures are stored bottom row first.
            created->setFlippedY(true);
            // The captured colours are already multiplied by their alpha. A value of 200 at half
            // alpha is stored as 100; normal blending would halve it again to 50 and darken soft
            // edges.
            created->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
            created->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            created->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
            box->addChild(created, -1);
        }
    }
    photoWidget->setVisible(true);
    // From here the dark layer keeps touches from the scene behind the panel.
    if (photoTouchListener)
        photoTouchListener->setSwallowTouches(true);
    if (photoTimeline) {
        // "standby" takes over 0.3 s after "in" starts, whether or not "in" has ended, so the two
        // times belong together.
        engine::ui::ActionTimeline* timeline = photoTimeline;
        timeline->play("in", false);
        runLater(photoWidget, 0.3f, [timeline] { timeline->play("standby", true); });
    }
    takingPhoto = false;
}

// Two separate guards: savingPhoto blocks a second tap while the album is working, photoSaved
// blocks storing the same picture twice.
void MakeUpScene::saveToPhotoAlbum(engine::RenderTexture* texture) {
    if (savingPhoto || !texture)
        return;
    if (photoSaved) {
        engine::log("MakeUpScene: this photo is already in the album; not saved again");
        return;
    }
    savingPhoto = true;
    // newImage hands over a reference of its own and the RefPtr adds another; the release drops
    // the first, leaving the RefPtr as the holder.
    engine::RefPtr<engine::Image> image(texture->newImage(true));
    if (image)
        image->release();
    ZPXInternalLibManager::getInstance()->saveToAlbum(
        image.get(),
        [this](bool ok) {
            // After a failure photoSaved stays false, so the player can try the same photo again.
            photoSaved = ok;
            ZPXInternalLibManager::getInstance()->popAlertDialog(ok ? "Save Successfully!" : "Save Failed!");
            savingPhoto = false;
        },
        kAlbumFolder);
}

void MakeUpScene::closePhoto() {
    if (!photoWidget)
        return;
    // Blocks input while "out" plays. The delayed call below holds the matching unlock, so the two
    // must stay paired.
    UtilSet::getInstance()->lockScreen();
    if (photoTimeline)
        photoTimeline->play("out", false);
    QKAudioUtil::getInstance()->playEffect("sounds/ui/button_common2.mp3");
    runLater(photoWidget, 0.5f, [this] {
        UtilSet::getInstance()->unlockScreen();
        // Without this the hidden panel's listener would go on taking touches meant for the scene.
        if (photoTouchListener)
            photoTouchListener->setSwallowTouches(false);
        photoWidget->setVisible(false);
    });
}
