// The JNI entry points of the five ad classes of com.common.android.ads.jni. Initialisation runs at once on the
// calling Java thread; every report is copied and handed to the engine thread, where the facade runs it.
#include "bridge/BannerAds.h"
#include "bridge/BannerAdsJNI.h"
#include "bridge/CrosspromoAds.h"
#include "bridge/CrosspromoAdsJNI.h"
#include "bridge/InterstitialAds.h"
#include "bridge/InterstitialAdsJNI.h"
#include "bridge/NativeBannerAdsJNI.h"
#include "bridge/RectAds.h"
#include "bridge/RectAdsJNI.h"
#include "bridge/ZPXNativeAds.h"
#include "bridge/JNIConvert.h"
#include "engine/platform/EngineThreadQueue.h"

#include <jni.h>
#include <string>

namespace {
template <typename Facade> void report(void (Facade::*notify)()) {
    engine::EngineThreadQueue::getInstance()->performInEngineThread([notify] { (Facade::getInstance()->*notify)(); });
}

template <typename Facade>
void reportFailure(JNIEnv* env, jstring message, void (Facade::*notify)(const std::string&)) {
    std::string text = JNIConvert::toText(env, message);
    engine::EngineThreadQueue::getInstance()->performInEngineThread(
        [notify, text] { (Facade::getInstance()->*notify)(text); });
}
} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeInit(JNIEnv* env, jobject thiz) {
    BannerAdsJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerLoaded(JNIEnv*, jobject) {
    report(&BannerAds::notifyLoaded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerFailed(JNIEnv* env, jobject, jstring message) {
    reportFailure(env, message, &BannerAds::notifyLoadFailed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerClicked(JNIEnv*, jobject) {
    report(&BannerAds::notifyClicked);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerCollapsed(JNIEnv*, jobject) {
    report(&BannerAds::notifyCollapsed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerExpanded(JNIEnv*, jobject) {
    report(&BannerAds::notifyExpanded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_RectAdsJni_nativeInit(JNIEnv* env, jobject thiz) {
    RectAdsJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectLoaded(JNIEnv*, jobject) {
    report(&RectAds::notifyLoaded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectFailed(JNIEnv* env, jobject, jstring message) {
    reportFailure(env, message, &RectAds::notifyLoadFailed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectClicked(JNIEnv*, jobject) {
    report(&RectAds::notifyClicked);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectCollapsed(JNIEnv*, jobject) {
    report(&RectAds::notifyCollapsed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectExpanded(JNIEnv*, jobject) {
    report(&RectAds::notifyExpanded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeInit(JNIEnv* env, jobject thiz) {
    InterstitialAdsJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialLoaded(JNIEnv*, jobject) {
    report(&InterstitialAds::notifyLoaded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialFailed(JNIEnv* env, jobject, jstring message) {
    reportFailure(env, message, &InterstitialAds::notifyLoadFailed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialClicked(JNIEnv*, jobject) {
    report(&InterstitialAds::notifyClicked);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialCollapsed(JNIEnv*, jobject) {
    report(&InterstitialAds::notifyCollapsed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialExpanded(JNIEnv*, jobject) {
    report(&InterstitialAds::notifyExpanded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeInit(JNIEnv* env, jobject thiz) {
    CrosspromoAdsJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoLoaded(JNIEnv*, jobject) {
    report(&CrosspromoAds::notifyLoaded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoFailed(JNIEnv* env, jobject, jstring message) {
    reportFailure(env, message, &CrosspromoAds::notifyLoadFailed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoClicked(JNIEnv*, jobject) {
    report(&CrosspromoAds::notifyClicked);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoCollapsed(JNIEnv*, jobject) {
    report(&CrosspromoAds::notifyCollapsed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoExpanded(JNIEnv*, jobject) {
    report(&CrosspromoAds::notifyExpanded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeInit(JNIEnv* env, jobject thiz) {
    NativeBannerAdsJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsLoaded(JNIEnv*, jobject) {
    report(&ZPXNativeAds::notifyLoaded);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsFailed(JNIEnv* env, jobject, jstring message) {
    reportFailure(env, message, &ZPXNativeAds::notifyLoadFailed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsClicked(JNIEnv*, jobject) {
    report(&ZPXNativeAds::notifyClicked);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsCollapsed(JNIEnv*, jobject) {
    report(&ZPXNativeAds::notifyCollapsed);
}

JNIEXPORT void JNICALL Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsExpanded(JNIEnv*, jobject) {
    report(&ZPXNativeAds::notifyExpanded);
}

} // extern "C"
