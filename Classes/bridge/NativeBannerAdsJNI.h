// Binding of the host's native banner ad object (com.common.android.ads.jni.NativeBannerAdsJni): the view-ad
// catalogue up to setLayout.
#pragma once

#include "bridge/AdsJNI.h"

class NativeBannerAdsJNI : public ViewAdsJNI {
public:
    static NativeBannerAdsJNI* getInstance();

    using ViewAdsJNI::remove;
    using ViewAdsJNI::setLayout;
    using ViewAdsJNI::setVisible;
    using ViewAdsJNI::show;

private:
    NativeBannerAdsJNI();
};
