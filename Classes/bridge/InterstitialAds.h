// The game's face of the host's interstitial ad.
#pragma once

#include "bridge/AdsDelegates.h"
#include "bridge/AdsFacade.h"
#include "bridge/AdsTypes.h"
#include "bridge/InterstitialAdsJNI.h"

class InterstitialAds : public DelegatedAdsFacade<InterstitialAdsJNI, InterstitialAdsDelegate> {
public:
    static InterstitialAds* getInstance();

    using AdsFacade::isPreloaded;

private:
    InterstitialAds();
};
