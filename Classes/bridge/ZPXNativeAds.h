// The game's face of the host's native banner ad. Its reports reach only its own callbacks.
#pragma once

#include "bridge/AdsFacade.h"
#include "bridge/AdsTypes.h"
#include "bridge/NativeBannerAdsJNI.h"

class ZPXNativeAds : public AdsFacade<NativeBannerAdsJNI> {
public:
    static ZPXNativeAds* getInstance();

    // Writes "ZPXNativeAds" to standard output first.
    void preload();
    using AdsFacade::remove;
    using AdsFacade::setLayout;
    using AdsFacade::setVisible;

private:
    ZPXNativeAds() = default;
};
