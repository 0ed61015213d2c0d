#include "bridge/BannerAds.h"

#include "bridge/BannerAdsJNI.h"

BannerAds* BannerAds::getInstance() {
    static BannerAds* instance = new BannerAds();
    return instance;
}

void BannerAds::preload() {
    BannerAdsJNI::getInstance()->preload();
}

void BannerAds::show() {
    BannerAdsJNI::getInstance()->show();
}

void BannerAds::setAutoShow(bool autoShow) {
    BannerAdsJNI::getInstance()->setAutoShow(autoShow);
}

bool BannerAds::isAutoShow() {
    return BannerAdsJNI::getInstance()->isAutoShow();
}

void BannerAds::remove() {
    BannerAdsJNI::getInstance()->remove();
}

void BannerAds::setVisible(bool visible) {
    BannerAdsJNI::getInstance()->setVisible(visible);
}

void BannerAds::setDebugMode(bool debug) {
    BannerAdsJNI::getInstance()->setDebugMode(debug);
}

void BannerAds::setLayout(LAYOUT_TYPE layout) {
    BannerAdsJNI::getInstance()->setLayout(layout);
}

float BannerAds::getBannerWidth() {
    return static_cast<float>(BannerAdsJNI::getInstance()->getAdViewWidth());
}

float BannerAds::getBannerHeight() {
    return static_cast<float>(BannerAdsJNI::getInstance()->getAdViewHeight());
}

void BannerAds::notifyLoaded() {
    runLoaded();
    if (_delegate)
        _delegate->onBannerLoaded();
}

void BannerAds::notifyLoadFailed(const std::string& message) {
    runLoadFailed(message);
    if (_delegate)
        _delegate->onBannerLoadFailed(message);
}

void BannerAds::notifyClicked() {
    runClicked();
    if (_delegate)
        _delegate->onBannerClicked();
}

void BannerAds::notifyExpanded() {
    runExpanded();
    if (_delegate)
        _delegate->onBannerExpanded();
}

void BannerAds::notifyCollapsed() {
    runCollapsed();
    if (_delegate)
        _delegate->onBannerCollapsed();
}
