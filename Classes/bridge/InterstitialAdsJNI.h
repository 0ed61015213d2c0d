// Binding of the host's interstitial ad object (com.common.android.ads.jni.InterstitialAdsJni).
#pragma once

#include "bridge/JNIBinding.h"

class InterstitialAdsJNI : public JNIBinding {
public:
    static InterstitialAdsJNI* getInstance();

    // From Java_com_common_android_ads_jni_InterstitialAdsJni_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    // Without the host object these do nothing and answer false.
    void preload();
    void setAutoShow(bool autoShow);
    bool show();
    bool isAutoShow();
    bool isPreloaded();
    void setDebugMode(bool debug);

private:
    InterstitialAdsJNI();
};
