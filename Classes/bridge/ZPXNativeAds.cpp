#include "bridge/ZPXNativeAds.h"

#include "bridge/NativeBannerAdsJNI.h"

#include <cstdio>

ZPXNativeAds* ZPXNativeAds::getInstance() {
    static ZPXNativeAds* instance = new ZPXNativeAds();
    return instance;
}

void ZPXNativeAds::preload() {
    std::printf("ZPXNativeAds\n");
    NativeBannerAdsJNI::getInstance()->preload();
}

void ZPXNativeAds::show() {
    NativeBannerAdsJNI::getInstance()->show();
}

void ZPXNativeAds::setAutoShow(bool autoShow) {
    NativeBannerAdsJNI::getInstance()->setAutoShow(autoShow);
}

bool ZPXNativeAds::isAutoShow() {
    return NativeBannerAdsJNI::getInstance()->isAutoShow();
}

void ZPXNativeAds::remove() {
    NativeBannerAdsJNI::getInstance()->remove();
}

void ZPXNativeAds::setVisible(bool visible) {
    NativeBannerAdsJNI::getInstance()->setVisible(visible);
}

void ZPXNativeAds::setDebugMode(bool debug) {
    NativeBannerAdsJNI::getInstance()->setDebugMode(debug);
}

void ZPXNativeAds::setLayout(NativeAdsLayoutType layout) {
    NativeBannerAdsJNI::getInstance()->setLayout(layout);
}

void ZPXNativeAds::notifyLoaded() {
    runLoaded();
}

void ZPXNativeAds::notifyLoadFailed(const std::string& message) {
    runLoadFailed(message);
}

void ZPXNativeAds::notifyClicked() {
    runClicked();
}

void ZPXNativeAds::notifyExpanded() {
    runExpanded();
}

void ZPXNativeAds::notifyCollapsed() {
    runCollapsed();
}
