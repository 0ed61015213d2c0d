/*
 * Plays a numbered run of pictures as one animation over a white layer and calls back after a
 * pause. initWithCallBack stores the callback, loads the frames and ends by calling playAnimation,
 * so creating the layer also queues the animation. On both paths of playAnimation the callback is
 * the last step of an action sequence, which keeps the total time the same with or without
 * pictures.
 */
#include "scene/LaunchScene.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <string>

using engine::Director;

namespace {
const char* const kFramePattern = "content/launcher/%d.png";
const float kSpriteRaise = 100.0f;

std::string framePath(int index) {
    // The longest path, for index 49, is "content/launcher/49.png" with 23 characters, well within
    // the buffer.
    char path[64];
    std::snprintf(path, sizeof(path), kFramePattern, index);
    return path;
}
} // namespace

engine::Scene* LaunchScene::sceneWithCallBack(const EndCallBack& callback) {
    LaunchScene* layer = createWithCallBack(callback);
    if (!layer) {
        engine::log("LaunchScene: the launch layer could not be made");
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    if (scene)
        scene->addChild(layer);
    return scene;
}

LaunchScene* LaunchScene::createWithCallBack(const EndCallBack& callback) {
    return engine::createAutoreleasedWith(new (std::nothrow) LaunchScene(), [&](LaunchScene* layer) {
        return layer->initWithCallBack(callback);
    });
}

LaunchScene::~LaunchScene() {
    // Gives back the retain taken in initWithCallBack. It comes before the purge because the
    // animation holds its frames, and removeUnusedTextures drops only textures that nothing else
    // holds.
    engine::safeRelease(_animate);
    if (engine::TextureCache* cache = Director::getInstance()->getTextureCache())
        cache->removeUnusedTextures();
}

bool LaunchScene::initWithCallBack(const EndCallBack& callback) {
    if (!engine::Layer::init())
        return false;
    setEndCallBack(callback);

    const engine::Size visible = Director::getInstance()->getVisibleSize();
    engine::LayerColor* white =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), visible.width, visible.height);
    // The white layer is optional: without it the animation still runs.
    if (white) {
        white->setAnchorPoint(engine::Vec2::ZERO);
        white->setPosition(engine::Vec2::ZERO);
        addChild(white);
    }

    engine::Animation* animation = engine::Animation::create();
    if (!animation)
        return false;
    // The picture files count from 1, so the last index is kFrameCount itself.
    for (int i = 1; i <= kFrameCount; ++i)
        animation->addSpriteFrameWithFile(framePath(i));
    animation->setDelayPerUnit(kFrameDelay);
    // Leaves the sprite on the last frame during the pause; true would put back the picture it had
    // before.
    animation->setRestoreOriginalFrame(false);
    _animate = engine::Animate::create(animation);
    if (!_animate)
        return false;
    // create returns an autoreleased object, so without this retain the pointer would not outlive
    // the current frame.
    _animate->retain();

    playAnimation();
    return true;
}

void LaunchScene::playAnimation() {
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    engine::Sprite* sprite = engine::Sprite::create(framePath(1));
    if (!sprite) {
        // Without the first frame there is nothing to animate; keep the timing so the game still moves on.
        engine::log("LaunchScene: \"%s\" is missing; waiting out the animation on white",
                    framePath(1).c_str());
        // 49 * 0.1 = 4.9 s for the frames plus 3.5 s of pause: the callback runs after 8.4 s.
        runAction(engine::Sequence::create(engine::DelayTime::create(kFrameCount * kFrameDelay),
                                           engine::DelayTime::create(kPauseAfterAnimation),
                                           engine::CallFunc::create([this] { runEndCallBack(); }), nullptr));
        return;
    }
    sprite->setPosition(visible.width / 2, visible.height / 2 + kSpriteRaise);
    addChild(sprite);
    // A clone runs, so the stored action stays an unused template and playAnimation can be called
    // again.
    sprite->runAction(
        engine::Sequence::create(_animate->clone(), engine::DelayTime::create(kPauseAfterAnimation),
                                 engine::CallFunc::create([this] { runEndCallBack(); }), nullptr));
}

void LaunchScene::runEndCallBack() {
    // Calling an empty std::function would throw; with no callback the last frame simply stays.
    if (_endCallBack)
        _endCallBack();
}
