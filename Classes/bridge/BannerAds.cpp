/*
 * Gives the game one banner object, which passes its delegate's callbacks to the shared facade and
 * reads the ad view's size from the binding. The size is asked anew at each call, not cached.
 */
#include "bridge/BannerAds.h"

BannerAds* BannerAds::getInstance() {
    static BannerAds* instance = new BannerAds();
    return instance;
}

BannerAds::BannerAds()
    : DelegatedAdsFacade({&BannerAdsDelegate::onBannerLoaded, &BannerAdsDelegate::onBannerLoadFailed,
                          &BannerAdsDelegate::onBannerClicked, &BannerAdsDelegate::onBannerExpanded,
                          &BannerAdsDelegate::onBannerCollapsed}) {}

float BannerAds::getBannerWidth() {
    return static_cast<float>(binding()->getAdViewWidth());
}

float BannerAds::getBannerHeight() {
    return static_cast<float>(binding()->getAdViewHeight());
}
