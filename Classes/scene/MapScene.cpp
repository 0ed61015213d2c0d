/*
 * Shows the town as a strip that scrolls sideways, with one animated building for each activity.
 * init builds the strip, puts the buildings and the desk into its container, adds the touch
 * listener and schedules a slow drift. A touch pauses the drift, and a tap that did not drag is
 * matched to a building through onTouchEndedAt and modelClick. gotoOtherScene then stores the
 * scroll offset, zooms in on the building and switches scene. On the first visit a guided scroll
 * runs under a locked screen, and the drift waits until it is over.
 */
#include "scene/MapScene.h"

#include "bridge/AdsManager.h"
#include "bridge/Analytics.h"
#include "commonlayer/UIButtonLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ScrollView.h"
#include "manage/GameController.h"
#include "manage/GameData.h"
#include "manage/HairDataContral.h"
#include "manage/QKAudioUtil.h"
#include "myComponent/CycleScrollView.h"
#include "scene/SceneWith.h"
#include "scene/SlotBounds.h"
#include "scene/TouchLayer.h"
#include "util/CommonHelper.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

using engine::Director;
using engine::SkeletonAnimation;
using engine::Vec2;

namespace {
const char* const kLayout = "studio/empty.csb";
const char* const kMusic = "sounds/bg/home_select_map.mp3";
const char* const kFirstAfterReceptionVoice = "sounds/map/character select.mp3";
const char* const kScreenName = "kelda2.0_map";
const char* const kBuildingAnimation = "animation";
const char* const kDesk = "content/map/desk.png";
const Vec2 kDeskPosition(2070, 100);

const float kZoomTime = 0.65f;
const float kZoomScale = 1.35f;
// The switch starts while the zoom still runs.
const float kSwitchDelay = 0.2f;

// The guided scroll of the first visit.
const float kGuideWait = 0.45f;
const float kGuideToEndTime = 5.5f;
const float kGuideBackAt = 5.5f;
const float kGuideBackTime = 1.0f;
const Vec2 kGuideBackOffset(-250, 0);
// Comes to 7.0 seconds. The scroll back starts at 5.5 and takes 1.0, so it ends at 6.5 and leaves
// half a second before the player gets control.
const float kGuideUnlockAt = kGuideBackAt + 1.5f;

// Within this much past an end the drift turns there; further out (while dragged) it waits.
const float kDriftTurnZone = 3.0f;

// One building of the town.
struct _ModelInfo {
    Vec2 position;
    Vec2 secondPoint;
    int zOrder;
    float scale;
    bool flag;
    // Path stem under "animation/map/".
    std::string skeleton;
    std::string screenName;
    // File name under "sounds/map/".
    std::string sound;
    std::function<void()> callback;
};

GameController* game() {
    return GameController::getInstance();
}

// The row number is the link between a building and its entry here, because it becomes the node's
// name and is read back on a tap. The controller is fetched when a callback runs, not while this
// table is being built at start-up.
const _ModelInfo kModelInfos[MapScene::kBuildingCount] = {
    {Vec2(350, 606), Vec2(-91.34f, 0), 1, 1.0f, false, "hairSpa/skeleton",
     "kelda2.0_noncore_reception_characterchoosing", "hair spa.mp3", [] { game()->enterHairSpaScene(true); }},
    {Vec2(970, 156), Vec2(-1686.63f, 0), 0, 1.0f, false, "hairStyle/skeleton", "kelda2.0_noncore_hairsalon",
     "hair style.mp3", [] { game()->enterHairStyleScene(true); }},
    {Vec2(1550, 606), Vec2(-1899.76f, 0), 0, 1.0f, false, "hairDye/skeleton", "kelda2.0_core_makeup",
     "hair color.mp3", [] { game()->enterHairDyeScene(true); }},
    {Vec2(2070, 236), Vec2(-889.92f, 0), 0, 1.0f, false, "tiaraMake/skeleton", "kelda2.0_core_dressup",
     "tiara make.mp3", [] { game()->enterCrownScene(true); }},
    {Vec2(2950, 630), Vec2(-2186.8f, 0), 0, 1.0f, false, "makeUp/skeleton", "kelda2.0_core_photo",
     "makeup.mp3", [] { game()->enterMakeUpScene(true); }},
};
} // namespace

// Both statics outlive the scene object: the first tells whether the guided scroll is still to
// come, the second brings the player back to the same part of the town.
bool MapScene::_isFirst = true;
Vec2 MapScene::_vScrollOffset = Vec2::ZERO;

engine::Scene* MapScene::scene() {
    return sceneWith<MapScene>("MapScene");
}

MapScene::~MapScene() {
    for (SkeletonAnimation* building : _buildings)
        building->removeFromParent();
    if (engine::TextureCache* cache = Director::getInstance()->getTextureCache())
        cache->removeUnusedTextures();
}

bool MapScene::init() {
    if (!initWithCSBFile(kLayout))
        return false;
    initScrollView();
    // The methods called from here on use the strip without testing it, so init must stop when it
    // is missing.
    if (!_strip)
        return false;
    initModels();
    initParts();
    addEventListener();
    _buttonLayer = UIButtonLayer::create(UIButtonLayer::kLayout, true);
    if (_buttonLayer) {
        _buttonLayer->setMapBtnVisable(false);
        addToUILayer(_buttonLayer, 0, 0);
    }
    HairDataContral::getInstance()->initInMap();
    // Set already here, before the transition ends, so that the drift cannot move the strip ahead
    // of the guided scroll.
    _guided = _isFirst;
    // Read after the strip has its extra end pieces, since they are part of its width. The drift
    // and the saved offset both use this as their lower limit.
    _minimumOffset = _strip->getScrollView()->minContainerOffset();
    openSchedulerScroll();
    return true;
}

void MapScene::initScrollView() {
    _strip = CycleScrollView::create({"content/bg/map_bg_2.jpg", "content/bg/map_bg_3.jpg"},
                                     CycleScrollView::kHorizontal);
    if (!_strip) {
        engine::log("MapScene: the town strip could not be made");
        return;
    }
    _strip->addExtraLeft("content/bg/map_bg_1.jpg");
    _strip->addExtraRight("content/bg/map_bg_4.jpg");
    addToBgLayer(_strip, 0, 0);
    // A first visit starts at the minimum offset, the end from which the guided scroll sets out.
    // Later visits use the offset gotoOtherScene saved.
    if (_isFirst)
        _vScrollOffset = _strip->getScrollView()->minContainerOffset();
    _strip->getScrollView()->setContentOffset(_vScrollOffset, false);
}

void MapScene::initModels() {
    for (int row = 0; row < kBuildingCount; ++row) {
        const _ModelInfo& info = kModelInfos[row];
        const std::string stem = "animation/map/" + info.skeleton;
        SkeletonAnimation* building =
            SkeletonAnimation::createWithFile(stem + ".json", stem + ".atlas", 1.0f);
        if (!building) {
            engine::log("MapScene: building %d could not be made; it is left out", row);
            continue;
        }
        building->setScale(0.5f);
        building->setLocalZOrder(info.zOrder);
        // The name carries the row, not the place in _buildings, so a building left out does not
        // shift the others: if row 1 fails to load, the last one is still "4".
        building->setName(std::to_string(row));
        building->setPosition(info.position);
        building->setScale(info.scale);
        _strip->addChildToContainer(building);
        building->setAnimation(0, kBuildingAnimation, true);
        _buildings.pushBack(building);
    }
    GameData::getInstance()->toMapClear();
}

void MapScene::initParts() {
    _desk = engine::Sprite::create(kDesk);
    if (!_desk) {
        engine::log("MapScene: \"%s\" is missing", kDesk);
        return;
    }
    _desk->setPosition(kDeskPosition);
    // The desk stands at the same x as the tiara building, whose order is 0, so 1 draws it in
    // front.
    _desk->setLocalZOrder(1);
    _strip->addChildToContainer(_desk);
    _desk->setVisible(true);
}

void MapScene::addEventListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The drift stops only for a touch this layer takes, and resumes however that touch ends.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        _autoDrift = false;
        _moved = false;
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        if (!_moved)
            _moved = std::abs(touch->getDelta().x) > kTapSlop;
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        _autoDrift = true;
        if (!_moved)
            onTouchEndedAt(touch->getLocation());
    };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { _autoDrift = true; };
    addTouchLayer(this, listener);
}

void MapScene::onTouchEndedAt(const Vec2& location) {
    // The point is taken into the container's space so that the scroll offset is already accounted
    // for in the comparison.
    const Vec2 point = _strip->getContainer()->convertToNodeSpace(location);
    // Slot corners are kept in the building's parent space, which is the container's.
    for (SkeletonAnimation* building : _buildings) {
        if (slotCornerBounds(building).containsPoint(point))
            modelClick(building, TouchType::ENDED);
    }
}

void MapScene::modelClick(engine::Ref* sender, TouchType type) {
    auto* building = dynamic_cast<engine::Node*>(sender);
    // The first building to pass sets _clicked, so where two overlap only one opens, and taps
    // during the zoom are ignored.
    if (_clicked || type != TouchType::ENDED || !building)
        return;
    _clicked = true;
    gotoOtherScene(std::atoi(building->getName().c_str()));
}

void MapScene::gotoOtherScene(int row) {
    if (row < 0 || row >= kBuildingCount) {
        engine::log("MapScene: no building in row %d", row);
        return;
    }
    const _ModelInfo& info = kModelInfos[row];
    QKAudioUtil::getInstance()->playEffect("sounds/map/" + info.sound);
    CommonHelper::getInstance()->lockScreen();

    engine::ui::ScrollView* view = _strip->getScrollView();
    // Saved within the strip's range: a tap while it bounces past an end would otherwise start the next
    // visit outside the range, where the drift never runs.
    const Vec2 offset = view->getContentOffset();
    // With a minimum of -3000, an offset of 40 is stored as 0 and one of -3050 as -3000.
    _vScrollOffset =
        Vec2(std::clamp(offset.x, _minimumOffset.x, 0.0f), std::clamp(offset.y, _minimumOffset.y, 0.0f));

    engine::LayerColor* container = _strip->getContainer();
    const engine::Size size = container->getContentSize();
    engine::Node* building = container->getChildByName(std::to_string(row));
    const Vec2 local = building ? building->getPosition() : info.position;
    // The anchor is the building's place as a fraction of the container, so the zoom grows around
    // the building and keeps it where the move puts it.
    container->setAnchorPoint(Vec2(local.x / size.width, local.y / size.height));

    const engine::Size visible = Director::getInstance()->getVisibleSize();
    // Measured after the anchor has been changed, because that can shift the container, and the
    // move must start from where it now stands. On a 1136 by 640 view a building at (900, 400)
    // gives a move of (-332, -80), while one at (900, 300) gives (-332, 0).
    const Vec2 world = container->convertToWorldSpace(local);
    Vec2 delta = Vec2(visible.width / 2, visible.height / 2) - world;
    // A building in the lower half is only brought to the horizontal centre.
    if (world.y <= visible.height / 2)
        delta.y = 0;
    const std::function<void()> callback = info.callback;
    container->runAction(
        engine::Spawn::create(engine::ScaleTo::create(kZoomTime, kZoomScale),
                              engine::MoveBy::create(kZoomTime, delta), engine::FadeOut::create(kZoomTime),
                              engine::Sequence::create(engine::DelayTime::create(kSwitchDelay),
                                                       engine::CallFunc::create(callback), nullptr),
                              nullptr));
}

void MapScene::openSchedulerScroll() {
    schedule(schedule_selector(MapScene::schedulerScrollCall), kDriftInterval);
}

void MapScene::schedulerScrollCall(float) {
    if (_guided || !_autoDrift)
        return;
    engine::ui::ScrollView* view = _strip->getScrollView();
    const Vec2 offset = view->getContentOffset();
    float x = offset.x;
    const float m = _minimumOffset.x;
    // Offsets run from the negative minimum up to 0. At 2 past the upper end the strip is set to 0
    // and turns back, while at 5 past it the drift leaves the offset to the scroll view's own
    // bounce.
    if (x < m - kDriftTurnZone || x > kDriftTurnZone)
        return;
    if (x >= 0) {
        _driftTowardsMinimum = true;
        x = 0;
    } else if (x <= m) {
        _driftTowardsMinimum = false;
        x = m;
    }
    x += _driftTowardsMinimum ? -kDriftStep : kDriftStep;
    view->setContentOffset(Vec2(x, offset.y), false);
}

void MapScene::onEnter() {
    StudioLayer::onEnter();
    Analytics::getInstance()->sendScreenEvent(kScreenName);
    AdsManager::getInstance()->removeAds(kTypeBannerAds);
    QKAudioUtil::getInstance()->playBackGroundMusic(kMusic);
    GameData* data = GameData::getInstance();
    // The voice line is played once: the flag is cleared before it starts and lives in GameData,
    // not in this scene.
    if (data->getFirstInMap()) {
        data->setFirstInMap(false);
        QKAudioUtil::getInstance()->playEffect(kFirstAfterReceptionVoice);
    }
}

void MapScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    Analytics::getInstance()->sendScreenEvent(kScreenName);
    if (_barEnterPending && _buttonLayer) {
        _barEnterPending = false;
        _buttonLayer->playEnterAction();
    }
    // Cleared here and not in init, because initScrollView and init both still need to know that
    // this is the first visit.
    if (_isFirst) {
        _isFirst = false;
        startGuidedScroll();
    }
}

// All three steps are timed from the same moment. The screen stays locked and _guided stays true
// until the last one, which gives back touch and drift together.
void MapScene::startGuidedScroll() {
    CommonHelper* helper = CommonHelper::getInstance();
    helper->lockScreen();
    _guided = true;
    engine::ui::ScrollView* view = _strip->getScrollView();
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kGuideWait), engine::CallFunc::create([view] {
            view->setContentOffsetInDuration(view->maxContainerOffset(), kGuideToEndTime);
        }),
        nullptr));
    helper->delayInvoked(
        kGuideBackAt, [view] { view->setContentOffsetInDuration(kGuideBackOffset, kGuideBackTime); }, this);
    helper->delayInvoked(
        kGuideUnlockAt,
        [this] {
            CommonHelper::getInstance()->unlockScreen();
            _guided = false;
        },
        this);
}

void MapScene::onExit() {
    QKAudioUtil* audio = QKAudioUtil::getInstance();
    audio->playBackGroundMusic("");
    audio->stopBackGroundMusic();
    // Stops the drift before the base class leaves, so that no further tick moves the strip.
    unschedule(schedule_selector(MapScene::schedulerScrollCall));
    StudioLayer::onExit();
}
