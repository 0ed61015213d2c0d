// Binding of the host's native banner ad object (com.common.android.ads.jni.NativeBannerAdsJni).
#pragma once

#include "bridge/JNIBinding.h"

class NativeBannerAdsJNI : public JNIBinding {
public:
    static NativeBannerAdsJNI* getInstance();

    // From Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    // Without the host object these do nothing and answer false.
    void preload();
    void setAutoShow(bool autoShow);
    void show();
    bool isAutoShow();
    void setVisible(bool visible);
    void remove();
    void setDebugMode(bool debug);
    void setLayout(int layout);

private:
    NativeBannerAdsJNI();
};
