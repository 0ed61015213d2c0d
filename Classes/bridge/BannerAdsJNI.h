// Binding of the host's banner ad object (com.common.android.ads.jni.BannerAdsJni).
#pragma once

#include "bridge/JNIBinding.h"

class BannerAdsJNI : public JNIBinding {
public:
    static BannerAdsJNI* getInstance();

    // From Java_com_common_android_ads_jni_BannerAdsJni_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    // Without the host object these do nothing and answer false or 0.
    void preload();
    void setAutoShow(bool autoShow);
    void show();
    bool isAutoShow();
    void setVisible(bool visible);
    void remove();
    void setDebugMode(bool debug);
    void setLayout(int layout);
    int getAdViewWidth();
    int getAdViewHeight();

private:
    BannerAdsJNI();
};
