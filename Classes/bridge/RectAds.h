// The game's face of the host's rectangle ad.
#pragma once

#include "bridge/AdsDelegates.h"
#include "bridge/AdsFacade.h"
#include "bridge/AdsTypes.h"
#include "bridge/RectAdsJNI.h"

class RectAds : public DelegatedAdsFacade<RectAdsJNI, RectAdsDelegate> {
public:
    static RectAds* getInstance();

    using AdsFacade::remove;
    using AdsFacade::setVisible;

private:
    RectAds();
};
