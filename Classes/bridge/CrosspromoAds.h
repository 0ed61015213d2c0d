// The game's face of the host's cross-promotion ad.
#pragma once

#include "bridge/AdsDelegates.h"
#include "bridge/AdsFacade.h"
#include "bridge/AdsTypes.h"
#include "bridge/CrosspromoAdsJNI.h"

class CrosspromoAds : public DelegatedAdsFacade<CrosspromoAdsJNI, CrosspromoAdsDelegate> {
public:
    static CrosspromoAds* getInstance();

    using AdsFacade::isPreloaded;

private:
    CrosspromoAds();
};
