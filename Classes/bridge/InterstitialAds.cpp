#include "bridge/InterstitialAds.h"

#include "bridge/InterstitialAdsJNI.h"

InterstitialAds* InterstitialAds::getInstance() {
    static InterstitialAds* instance = new InterstitialAds();
    return instance;
}

void InterstitialAds::preload() {
    InterstitialAdsJNI::getInstance()->preload();
}

bool InterstitialAds::show() {
    return InterstitialAdsJNI::getInstance()->show();
}

void InterstitialAds::setAutoShow(bool autoShow) {
    InterstitialAdsJNI::getInstance()->setAutoShow(autoShow);
}

bool InterstitialAds::isAutoShow() {
    return InterstitialAdsJNI::getInstance()->isAutoShow();
}

bool InterstitialAds::isPreloaded() {
    return InterstitialAdsJNI::getInstance()->isPreloaded();
}

void InterstitialAds::setDebugMode(bool debug) {
    InterstitialAdsJNI::getInstance()->setDebugMode(debug);
}

void InterstitialAds::notifyLoaded() {
    runLoaded();
    if (_delegate)
        _delegate->onInterstitialLoaded();
}

void InterstitialAds::notifyLoadFailed(const std::string& message) {
    runLoadFailed(message);
    if (_delegate)
        _delegate->onInterstitialFailed(message);
}

void InterstitialAds::notifyClicked() {
    runClicked();
    if (_delegate)
        _delegate->onInterstitialClicked();
}

void InterstitialAds::notifyExpanded() {
    runExpanded();
    if (_delegate)
        _delegate->onInterstitialExpanded();
}

void InterstitialAds::notifyCollapsed() {
    runCollapsed();
    if (_delegate)
        _delegate->onInterstitialCollapsed();
}
