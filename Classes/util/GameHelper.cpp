/*
 * Offers a run-long singleton for random numbers, a screen lock, delayed calls and pictures passed
 * to the host. Both picture methods shift the nodes so that the centre of the visible area lands
 * in the centre of a render target, draw them and restore their positions; one result is written
 * to a file and mailed, the other goes to the album and comes back as a sprite. The last random
 * number and the delay key counter are the state carried between calls. Several other methods only
 * forward to UtilSet or CommonHelper.
 */
#include "util/GameHelper.h"

#include "bridge/ZPXInternalLibManager.h"
#include "commonlayer/PopLayer.h"
#include "manage/QKVisibleRect.h"
#include "util/CaptureTarget.h"
#include "util/CommonHelper.h"
#include "util/FileUtility.h"
#include "util/OverlayScene.h"
#include "util/UtilSet.h"

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

using engine::Director;
using engine::Node;
using engine::RenderTexture;
using engine::Size;
using engine::Vec2;

namespace {
constexpr const char* kAlbumName = "Splash";
long gDelayKeyCounter = 0;

// Draws the nodes shifted by -offset into the target and puts them back; the picture is there on return.
void drawShifted(RenderTexture* target, const std::vector<Node*>& nodes, const Vec2& offset) {
    // The list must hold no null. With a visible area of 960x640 and a 480x320 picture the offset
    // is (240, 160), so a node at (480, 320) is drawn at (240, 160), the middle of the target.
    target->begin();
    for (Node* node : nodes) {
        node->setPosition(node->getPosition() - offset);
        node->visit();
    }
    target->end();
    for (Node* node : nodes)
        node->setPosition(node->getPosition() + offset);
    // Executes the queued drawing at once, because the callers read the target's pixels or texture
    // right after this returns.
    Director::getInstance()->getRenderer()->render();
}
} // namespace

GameHelper* GameHelper::getInstance() {
    // Never released: it lives for the whole run.
    static GameHelper* instance = new GameHelper();
    return instance;
}

// Remembers the last result and steps away from a repeat. With n = 1 there is no other choice, so
// 0 comes back each time. An n below 1 leaves the remembered number untouched.
int GameHelper::getRandNum(int n) {
    if (n < 1) {
        engine::log("GameHelper::getRandNum: no number below %d; 0 given", n);
        return 0;
    }
    if (n == 1)
        return _lastRandNum = 0;
    // lrand48 is never negative, so r lies in 0 .. n - 1. With n = 5, a repeated 3 becomes 3 % 4 +
    // 1 = 4 and a repeated 4 becomes 4 % 4 + 1 = 1.
    int r = static_cast<int>(lrand48() % n);
    if (r == _lastRandNum)
        r = (r % (n - 1)) + 1;
    // With two numbers the step above keeps a repeated 1.
    if (r == _lastRandNum)
        r = 0;
    return _lastRandNum = r;
}

// Independent of the overload above: it neither reads nor updates the remembered number, so
// repeats are possible.
int GameHelper::getRandNum(int min, int max) {
    return UtilSet::getInstance()->random(min, max);
}

std::tm* GameHelper::getCurrentTime() {
    static std::tm now;
    now = engine::Clock::getInstance()->localTime();
    return &now;
}

void GameHelper::lockScreen() {
    Node* scene = sceneForOverlays();
    // The tag lookup keeps locks from stacking. Locks are therefore not counted, and one
    // unLockScreen ends any number of lockScreen calls.
    if (!scene || scene->getChildByTag(kLockTag))
        return;
    PopLayer* lock = PopLayer::create(engine::Color4B(0, 0, 0, 0));
    if (!lock)
        return;
    lock->setTag(kLockTag);
    scene->addChild(lock, INT_MAX);
}

void GameHelper::unLockScreen() {
    removeOverlay(kLockTag);
}

void GameHelper::delayToDo(float delay, const std::function<void(float)>& callback) {
    // The prefix takes 13 characters and a 64-bit long at most 20, which with the terminator makes
    // 34 of the 40 bytes.
    char key[40];
    std::snprintf(key, sizeof key, "delayToDo_key%ld", gDelayKeyCounter);
    // The counter moves on only after a successful scheduling, so each scheduled call has its own
    // key and a failed attempt's key is used again.
    if (scheduleOnOverlayScene(callback, delay, key, "GameHelper::delayToDo"))
        ++gDelayKeyCounter;
}

// A frame 2272 high gives 2 times the design scale. Without a view the answer is 0, so check it
// before dividing by it.
float GameHelper::getScale() {
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    if (!view)
        return 0;
    return view->getFrameSize().height / 1136 * QKVisibleRect::getRealDesignScale();
}

void GameHelper::setArmatureBlendFunc(engine::armature::Armature* armature) {
    UtilSet::getInstance()->setBonesBlendFuncAlpha(armature);
}

void GameHelper::changeSkinWithScale(engine::armature::Armature* armature, const std::string& boneName,
                                     Node* node, float scale) {
    if (node)
        node->setScale(scale);
    CommonHelper::getInstance()->changeSkinWithScale(armature, boneName, node, scale);
}

// The source sprite keeps the new scale afterwards, and the result is null when CommonHelper
// cannot draw it.
engine::Sprite* GameHelper::getScaleSprite(engine::Sprite* sprite, float scale) {
    return CommonHelper::getInstance()->getScaleSprite(sprite, scale);
}

void GameHelper::sendEmail(Node* node, const Size& size) {
    if (!node) {
        engine::log("GameHelper::sendEmail: no node; nothing sent");
        return;
    }
    const std::string storage = FileUtility::getStoragePath();
    // Checked before anything is drawn, so an unusable path costs no render target.
    if (!ZPXInternalLibManager::isUsableStoragePath(storage)) {
        engine::log("GameHelper::sendEmail: storage path \"%s\" is not usable; nothing sent",
                    storage.c_str());
        return;
    }
    engine::RefPtr<RenderTexture> target =
        makeCaptureTarget(size, RenderTexture::PixelFormat::RGBA8888, 0, "GameHelper::sendEmail");
    if (!target)
        return;
    const Size visible = Director::getInstance()->getVisibleSize();
    drawShifted(target.get(), {node},
                Vec2((visible.width - size.width) * 0.5f, (visible.height - size.height) * 0.5f));
    // The name is fixed, so each mail replaces the picture of the previous one.
    const std::string path = storage + "/" + kAlbumName + ".png";
    if (!target->saveToFile(path, false)) {
        engine::log("GameHelper::sendEmail: \"%s\" could not be written; nothing sent", path.c_str());
        return;
    }
    ZPXInternalLibManager::getInstance()->sendEmailAndFilePic(kEmailSubject, "", path.c_str());
}

engine::Sprite* GameHelper::takePhoto(const std::vector<Node*>& given, const Size& size, bool fit,
                                      Node* parent) {
    const Size visible = Director::getInstance()->getVisibleSize();
    // The smaller ratio fits the picture inside the visible area and may also enlarge it: 320x320
    // in 960x640 gives min(3, 2) = 2 and a 640x640 shot. The size test prevents a division by
    // zero.
    const float scale = (fit && size.width > 0 && size.height > 0)
                            ? std::min(visible.width / size.width, visible.height / size.height)
                            : 1.0f;
    const Size shot(size.width * scale, size.height * scale);
    engine::RefPtr<RenderTexture> target =
        makeCaptureTarget(shot, RenderTexture::PixelFormat::RGBA8888, 0, "GameHelper::takePhoto");
    if (!target)
        return nullptr;
    drawShifted(target.get(), drawableNodes(given, "GameHelper::takePhoto"),
                Vec2((visible.width - shot.width) * 0.5f, (visible.height - shot.height) * 0.5f));

    engine::Texture2D* texture = target->getTexture();
    texture->setAntiAliasTexParameters();
    engine::Sprite* photo = engine::Sprite::createWithTexture(texture);
    if (!photo)
        return nullptr;
    // Undoes the fit scale and adds one percent: the 640 wide shot taken at scale 2 shows at 640 *
    // 1.01 / 2 = 323.2 for a requested 320.
    photo->setScale(1.01f / scale);
    photo->setFlippedY(true);
    photo->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Colours drawn into the target are already multiplied by their alpha. Ordinary alpha blending
    // would multiply them again and darken soft edges.
    photo->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);

    // newImage hands over a reference, which is released below once saveToAlbum has returned. The
    // callback may hold this because the singleton is never destroyed.
    if (engine::Image* picture = target->newImage()) {
        ZPXInternalLibManager::getInstance()->saveToAlbum(
            picture, [this](bool saved) { saveDone(saved); }, kAlbumName);
        picture->release();
    } else {
        engine::log("GameHelper::takePhoto: the picture could not be read back; nothing saved");
        // No album callback will come on this path, so the failure alert is raised directly.
        saveDone(false);
    }
    if (parent) {
        const Size room = parent->getContentSize();
        photo->setPosition(Vec2(room.width / 2, room.height / 2));
        parent->addChild(photo);
    }
    return photo;
}

void GameHelper::saveDone(bool saved) {
    ZPXInternalLibManager::getInstance()->popAlertDialog(saved ? "Save Successfully!" : "Save Failed!");
}
