#include "bridge/RectAds.h"

#include "bridge/RectAdsJNI.h"

RectAds* RectAds::getInstance() {
    static RectAds* instance = new RectAds();
    return instance;
}

void RectAds::preload() {
    RectAdsJNI::getInstance()->preload();
}

void RectAds::show() {
    RectAdsJNI::getInstance()->show();
}

void RectAds::setAutoShow(bool autoShow) {
    RectAdsJNI::getInstance()->setAutoShow(autoShow);
}

bool RectAds::isAutoShow() {
    return RectAdsJNI::getInstance()->isAutoShow();
}

void RectAds::remove() {
    RectAdsJNI::getInstance()->remove();
}

void RectAds::setVisible(bool visible) {
    RectAdsJNI::getInstance()->setVisible(visible);
}

void RectAds::setDebugMode(bool debug) {
    RectAdsJNI::getInstance()->setDebugMode(debug);
}

void RectAds::notifyLoaded() {
    runLoaded();
    if (_delegate)
        _delegate->onRectLoaded();
}

void RectAds::notifyLoadFailed(const std::string& message) {
    runLoadFailed(message);
    if (_delegate)
        _delegate->onRectLoadFailed(message);
}

void RectAds::notifyClicked() {
    runClicked();
    if (_delegate)
        _delegate->onRectClicked();
}

void RectAds::notifyExpanded() {
    runExpanded();
    if (_delegate)
        _delegate->onRectExpanded();
}

void RectAds::notifyCollapsed() {
    runCollapsed();
    if (_delegate)
        _delegate->onRectCollapsed();
}
