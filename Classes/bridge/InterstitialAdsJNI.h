// Binding of the host's interstitial ad object (com.common.android.ads.jni.InterstitialAdsJni).
#pragma once

#include "bridge/AdsJNI.h"

class InterstitialAdsJNI : public FullScreenAdsJNI {
public:
    static InterstitialAdsJNI* getInstance();

private:
    InterstitialAdsJNI();
};
