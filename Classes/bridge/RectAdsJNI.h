// Binding of the host's rectangle ad object (com.common.android.ads.jni.RectAdsJni): the view-ad catalogue up
// to setDebugMode.
#pragma once

#include "bridge/AdsJNI.h"

class RectAdsJNI : public ViewAdsJNI {
public:
    static RectAdsJNI* getInstance();

    using ViewAdsJNI::remove;
    using ViewAdsJNI::setVisible;
    using ViewAdsJNI::show;

private:
    RectAdsJNI();
};
