#include "bridge/LoadingLayerBase.h"

#include "bridge/AdsManager.h"
#include "manage/LoadingScene.h"
#include "manage/SceneController.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"

LoadingLayerBase* LoadingLayerBase::_adInstance = nullptr;

namespace {
// The layer whose handlers the ad manager's callbacks run; they hold it as a plain pointer.
LoadingLayerBase* gBoundLayer = nullptr;

bool isFullScreen(ADS_TYPE type) {
    return type == kTypeInterstitialAds || type == kTypeCrosspromoAds;
}
} // namespace

LoadingLayerBase* LoadingLayerBase::create() {
    return engine::createAutoreleasedWith(new (std::nothrow) LoadingLayerBase(),
                                          [&](LoadingLayerBase* object) { return object->init(); });
}

LoadingLayerBase::~LoadingLayerBase() {
    // The manager must never call into a layer that is gone.
    unRegisterAdsCallback();
    if (_adInstance == this)
        _adInstance = nullptr;
}

bool LoadingLayerBase::init() {
    if (!Layer::init())
        return false;
    if (_adInstance)
        _adInstance->release();
    _adInstance = this;
    retain();
    return true;
}

void LoadingLayerBase::showAd(ADS_TYPE type, bool /*unused*/) {
    registerAdsCallback();
    if (!getParent()) {
        if (LoadingScene* loading = LoadingScene::create()) {
            loading->addLoadingLayer(this);
            SceneController::getInstance()->pushScene(loading);
        }
    }
    _pendingAdType = type;
    _adRequested = true;
}

void LoadingLayerBase::registerAdsCallback() {
    AdsManager* ads = AdsManager::getInstance();
    ads->onAdClicked = [this](ADS_TYPE type) { onAdsClicked(type); };
    ads->onAdCollapsed = [this](ADS_TYPE type) { onAdsCollapsed(type); };
    ads->onAdExpanded = [this](ADS_TYPE type) { onAdsExpanded(type); };
    ads->onAdLoaded = [this](ADS_TYPE type) { onAdsLoaded(type); };
    ads->onAdLoadFailed = [this](const std::string& message, ADS_TYPE type) {
        onAdsLoadFailed(message, type);
    };
    gBoundLayer = this;
}

void LoadingLayerBase::unRegisterAdsCallback() {
    // A layer leaving late must not unbind the newer layer that bound meanwhile.
    if (gBoundLayer != this)
        return;
    AdsManager* ads = AdsManager::getInstance();
    ads->onAdClicked = nullptr;
    ads->onAdCollapsed = nullptr;
    ads->onAdExpanded = nullptr;
    ads->onAdLoaded = nullptr;
    ads->onAdLoadFailed = nullptr;
    gBoundLayer = nullptr;
}

void LoadingLayerBase::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    SceneController* controller = SceneController::getInstance();
    controller->enterLoading();
    if (!_adRequested) {
        controller->setAdClose(true);
        return;
    }
    // At the next step of this layer's actions.
    runAction(engine::Sequence::create(engine::CallFunc::create([this] {
        AdsManager::getInstance()->showAds(_pendingAdType);
        if (isFullScreen(_pendingAdType))
            SceneController::getInstance()->setAdClose(false);
    })));
}

void LoadingLayerBase::onExit() {
    Layer::onExit();
    unRegisterAdsCallback();
    SceneController::getInstance()->exitLoading();
    _adRequested = false;
}

void LoadingLayerBase::onAdsLoaded(ADS_TYPE type) {
    // An ad that was not ready when it was asked for shows once the host has it, while the switch still
    // loads.
    if (SceneController::getInstance()->isInloading() && type == _pendingAdType)
        AdsManager::getInstance()->showAds(type);
}

void LoadingLayerBase::onAdsLoadFailed(const std::string& /*message*/, ADS_TYPE type) {
    if (isFullScreen(type))
        SceneController::getInstance()->setAdClose(true);
}

void LoadingLayerBase::onAdsClicked(ADS_TYPE /*type*/) {}

void LoadingLayerBase::onAdsExpanded(ADS_TYPE type) {
    if (!isFullScreen(type))
        return;
    SceneController::getInstance()->setAdClose(false);
    SceneController::getInstance()->setAdsShow();
}

void LoadingLayerBase::onAdsCollapsed(ADS_TYPE type) {
    if (!isFullScreen(type))
        return;
    SceneController::getInstance()->setAdClose(true);
    unRegisterAdsCallback();
}
