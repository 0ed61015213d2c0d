/*
 * Runs the model choice as a loop between taps and the model id in GameData. Setup makes the
 * skeletons, a touch layer and one hidden card per model; a tap is then matched to a skeleton,
 * whose name gives the model number. A number that differs from the stored id is stored first and
 * shown after a delay, with the screen locked in between; an equal one goes on to the map. The
 * display is rebuilt from the stored id, so the id must be set before the delayed step runs.
 */
#include "scene/ReceptionScene.h"

#include "bridge/Analytics.h"
#include "commonlayer/UIButtonLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/QKAudioUtil.h"
#include "manage/QKVisibleRect.h"
#include "scene/SceneWith.h"
#include "scene/SlotBounds.h"
#include "scene/TouchLayer.h"
#include "util/UtilSet.h"

#include <cstdio>

using engine::Director;
using engine::SkeletonAnimation;
using engine::Vec2;

namespace {
const char* const kLayout = "studio/empty.csb";
const char* const kBackground = "content/bg/reception_bg.jpg";
const char* const kMusic = "sounds/bg/home_select_map.mp3";
const char* const kScreenName = "kelda2.0_character";
const char* const kGreetingAnimation = "01";
const char* const kIdleAnimation = "02";

// The pattern must take exactly one int; a result over 95 characters is cut off. With
// "content/reception/%d.png" and 2 it gives "content/reception/2.png".
std::string numbered(const char* pattern, int n) {
    char text[96];
    std::snprintf(text, sizeof(text), pattern, n);
    return text;
}
} // namespace

engine::Scene* ReceptionScene::scene() {
    return sceneWith<ReceptionScene>("ReceptionScene");
}

ReceptionScene::~ReceptionScene() {
    if (engine::TextureCache* cache = Director::getInstance()->getTextureCache())
        cache->removeUnusedTextures();
}

bool ReceptionScene::init() {
    if (!initWithCSBFile(kLayout))
        return false;
    setBackground(kBackground);
    initModel();
    _buttonLayer = UIButtonLayer::create(UIButtonLayer::kLayout, true);
    // The bar is optional: without it the reception still opens, which is why onEnter tests the
    // pointer again.
    if (_buttonLayer) {
        _buttonLayer->setMapBtnVisable(false);
        addToUILayer(_buttonLayer, 100, 0);
        _buttonLayer->playEnterAction();
    }
    // The next map visit is the first one after a reception.
    GameData::getInstance()->setFirstInMap(true);
    initTouchLayer();
    initNameCard();
    return true;
}

void ReceptionScene::initModel() {
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    // Half the distance between the two columns, cut to whole units. A visible width of 750 gives
    // 157.5, so 157, and the columns stand at 218 and 532.
    const float d = static_cast<float>(static_cast<int>(w / 4 - 30));
    // Models 1 and 2 stand at the back, 3 and 4 at the front; each pair slightly staggered.
    const Vec2 places[kModelCount] = {Vec2(w / 2 - d, 3 * h / 5), Vec2(w / 2 + d, 3 * h / 5 - 15),
                                      Vec2(w / 2 - d, h / 3), Vec2(w / 2 + d, h / 3 - 15)};
    for (int n = kModelCount; n >= 1; --n) {
        SkeletonAnimation* model = SkeletonAnimation::createWithFile(
            numbered("animation/reception/model_%d/skeleton.json", n),
            numbered("animation/reception/model_%d/skeleton.atlas", n), 1.0f);
        if (!model) {
            engine::log("ReceptionScene: model %d could not be made; it is left out", n);
            continue;
        }
        // The name carries the model's number because a skeleton that failed to load leaves a gap,
        // so the position in _models cannot tell it. Readers take only the first character, which
        // limits the numbers to one digit.
        model->setName(numbered("%d", n));
        QKVisibleRect::setPosition(model, places[n - 1], BORDER_LEFT, BORDER_BOTTOM);
        addToContentLayer(model, n, 0);
        _models.pushBack(model);
        model->setVisible(true);
        model->setAnimation(0, kIdleAnimation, true);
    }
}

void ReceptionScene::initNameCard() {
    const engine::Size visible = Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    const Vec2 places[kModelCount] = {Vec2(w / 2 - 120, h / 2 + 140), Vec2(w / 2 + 120, h / 2 + 140),
                                      Vec2(w / 2 - 120, h / 2 - 100), Vec2(w / 2 + 120, h / 2 - 100)};
    for (int n = 1; n <= kModelCount; ++n) {
        engine::Sprite* card = engine::Sprite::create(numbered("content/reception/%d.png", n));
        if (!card) {
            // An empty sprite keeps the cards indexed by model; it shows nothing.
            engine::log("ReceptionScene: name card %d is missing", n);
            card = engine::Sprite::create();
        }
        card->setPosition(places[n - 1]);
        // Starts small so that the first showing has something to spring up from.
        card->setScale(kCardHiddenScale);
        card->setVisible(false);
        _nameCards.pushBack(card);
        addToUILayer(card, 0, 0);
    }
    // In model order, read as number minus one; each model needs an entry here, since
    // showSelection does not check the index.
    _greetings = {"sounds/character select/Hey_I_am_Valerie.mp3",
                  "sounds/character select/Hi_I_am_Caroline.mp3", "sounds/character select/Hi_I_am_Aisha.mp3",
                  "sounds/character select/Hey_I_am_Vanessa.mp3"};
}

void ReceptionScene::initTouchLayer() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Only the lifting point counts: where the finger came down is not looked at.
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTap(touch->getLocation()); };
    addTouchLayer(this, listener);
}

engine::Sprite* ReceptionScene::getNameCard(int model) const {
    if (model < 1 || model > static_cast<int>(_nameCards.size()))
        return nullptr;
    return _nameCards.at(model - 1);
}

// Where bounds overlap, the order of _models decides, so the creation order in initModel is part
// of the hit test.
SkeletonAnimation* ReceptionScene::modelAt(const Vec2& location) const {
    for (SkeletonAnimation* model : _models) {
        if (slotCornerBounds(model).containsPoint(location))
            return model;
    }
    return nullptr;
}

void ReceptionScene::onTap(const Vec2& location) {
    SkeletonAnimation* model = modelAt(location);
    if (!model)
        return;
    const std::string& name = model->getName();
    engine::log("dddddddddddtag=%d=%s", model->getTag(), name.c_str());
    // Turns the digit into its number: "3" gives 3. An empty name gives 0, which is no model's
    // number.
    const int n = name.empty() ? 0 : name[0] - '0';
    GameData* data = GameData::getInstance();
    // The stored id outlives this scene, so after a return to the reception a single tap on the
    // model kept there already leads to the map.
    if (n == data->getModelId()) {
        GameController::getInstance()->enterMapScene(false);
        return;
    }
    data->setModelId(n);
    // This lock is released at the end of showSelection, so any new way out of that method has to
    // unlock as well.
    UtilSet::getInstance()->lockScreen();
    runAction(engine::Sequence::create(engine::DelayTime::create(kSelectionDelay),
                                       engine::CallFunc::create([this] { showSelection(); }), nullptr));
}

void ReceptionScene::showSelection() {
    const int chosen = GameData::getInstance()->getModelId();
    // Goes through all models, not just the tapped one, so the previous choice is undone in the
    // same pass. Going from 1 to 3, model 3 greets and its card springs up, while model 1 idles
    // again and its card is hidden.
    for (SkeletonAnimation* model : _models) {
        const int k = model->getName()[0] - '0';
        engine::Sprite* card = getNameCard(k);
        if (k == chosen) {
            // Played once, without looping; this class sets the model idling again only when
            // another one is chosen.
            model->setAnimation(0, kGreetingAnimation, false);
            if (card) {
                card->setVisible(true);
                card->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kCardSpringTime, 1.0f)));
            }
            QKAudioUtil::getInstance()->playEffect(_greetings[k - 1], false);
        } else {
            if (card) {
                card->setVisible(false);
                // Back to the small size, or the next showing would have no growth left to
                // animate.
                card->setScale(kCardHiddenScale);
            }
            model->setAnimation(0, kIdleAnimation, true);
        }
    }
    UtilSet::getInstance()->unlockScreen();
}

void ReceptionScene::onEnter() {
    if (_buttonLayer)
        _buttonLayer->setISAtReception(true);
    Analytics::getInstance()->sendScreenEvent(kScreenName);
    QKAudioUtil::getInstance()->playBackGroundMusic(kMusic);
    StudioLayer::onEnter();
}

void ReceptionScene::onExit() {
    QKAudioUtil::getInstance()->stopBackGroundMusic();
    StudioLayer::onExit();
}
