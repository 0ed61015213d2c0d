// The game's face of the host's banner ad.
#pragma once

#include "bridge/AdsDelegates.h"
#include "bridge/AdsFacade.h"
#include "bridge/AdsTypes.h"
#include "bridge/BannerAdsJNI.h"

class BannerAds : public DelegatedAdsFacade<BannerAdsJNI, BannerAdsDelegate> {
public:
    static BannerAds* getInstance();

    using AdsFacade::remove;
    using AdsFacade::setLayout;
    using AdsFacade::setVisible;
    // The host's ad view size; 0 without the host.
    float getBannerWidth();
    float getBannerHeight();

private:
    BannerAds();
};
