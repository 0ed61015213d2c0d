// Binding of the host's banner ad object (com.common.android.ads.jni.BannerAdsJni): the whole view-ad
// catalogue.
#pragma once

#include "bridge/AdsJNI.h"

class BannerAdsJNI : public ViewAdsJNI {
public:
    static BannerAdsJNI* getInstance();

    using ViewAdsJNI::getAdViewHeight;
    using ViewAdsJNI::getAdViewWidth;
    using ViewAdsJNI::remove;
    using ViewAdsJNI::setLayout;
    using ViewAdsJNI::setVisible;
    using ViewAdsJNI::show;

private:
    BannerAdsJNI();
};
