#include "bridge/CrosspromoAds.h"

#include "bridge/CrosspromoAdsJNI.h"

CrosspromoAds* CrosspromoAds::getInstance() {
    static CrosspromoAds* instance = new CrosspromoAds();
    return instance;
}

void CrosspromoAds::preload() {
    CrosspromoAdsJNI::getInstance()->preload();
}

bool CrosspromoAds::show() {
    return CrosspromoAdsJNI::getInstance()->show();
}

void CrosspromoAds::setAutoShow(bool autoShow) {
    CrosspromoAdsJNI::getInstance()->setAutoShow(autoShow);
}

bool CrosspromoAds::isAutoShow() {
    return CrosspromoAdsJNI::getInstance()->isAutoShow();
}

bool CrosspromoAds::isPreloaded() {
    return CrosspromoAdsJNI::getInstance()->isPreloaded();
}

void CrosspromoAds::setDebugMode(bool debug) {
    CrosspromoAdsJNI::getInstance()->setDebugMode(debug);
}

void CrosspromoAds::notifyLoaded() {
    runLoaded();
    if (_delegate)
        _delegate->onCrosspromoLoaded();
}

void CrosspromoAds::notifyLoadFailed(const std::string& message) {
    runLoadFailed(message);
    if (_delegate)
        _delegate->onCrosspromoFailed(message);
}

void CrosspromoAds::notifyClicked() {
    runClicked();
    if (_delegate)
        _delegate->onCrosspromoClicked();
}

void CrosspromoAds::notifyExpanded() {
    runExpanded();
    if (_delegate)
        _delegate->onCrosspromoExpanded();
}

void CrosspromoAds::notifyCollapsed() {
    runCollapsed();
    if (_delegate)
        _delegate->onCrosspromoCollapsed();
}
