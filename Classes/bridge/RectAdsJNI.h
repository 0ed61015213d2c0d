// Binding of the host's rectangle ad object (com.common.android.ads.jni.RectAdsJni).
#pragma once

#include "bridge/JNIBinding.h"

class RectAdsJNI : public JNIBinding {
public:
    static RectAdsJNI* getInstance();

    // From Java_com_common_android_ads_jni_RectAdsJni_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    // Without the host object these do nothing and answer false.
    void preload();
    void setAutoShow(bool autoShow);
    void show();
    bool isAutoShow();
    void setVisible(bool visible);
    void remove();
    void setDebugMode(bool debug);

private:
    RectAdsJNI();
};
