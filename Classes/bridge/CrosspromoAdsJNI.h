// Binding of the host's cross-promotion ad object (com.common.android.ads.jni.CrosspromoAdsJni).
#pragma once

#include "bridge/JNIBinding.h"

class CrosspromoAdsJNI : public JNIBinding {
public:
    static CrosspromoAdsJNI* getInstance();

    // From Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    // Without the host object these do nothing and answer false.
    void preload();
    void setAutoShow(bool autoShow);
    bool show();
    bool isAutoShow();
    bool isPreloaded();
    void setDebugMode(bool debug);

private:
    CrosspromoAdsJNI();
};
