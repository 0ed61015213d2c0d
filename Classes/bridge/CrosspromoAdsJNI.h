// Binding of the host's cross-promotion ad object (com.common.android.ads.jni.CrosspromoAdsJni).
#pragma once

#include "bridge/AdsJNI.h"

class CrosspromoAdsJNI : public FullScreenAdsJNI {
public:
    static CrosspromoAdsJNI* getInstance();

private:
    CrosspromoAdsJNI();
};
