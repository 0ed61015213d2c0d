// The JNI entry points of the five ad classes of com.common.android.ads.jni, six per class. The
// initialisation runs at once on the calling Java thread; every report is copied and handed to the engine
// thread, where the kind's facade runs it.
#include "bridge/BannerAds.h"
#include "bridge/CrosspromoAds.h"
#include "bridge/InterstitialAds.h"
#include "bridge/JNIConvert.h"
#include "bridge/RectAds.h"
#include "bridge/ZPXNativeAds.h"
#include "engine/platform/EngineThreadQueue.h"

#include <jni.h>
#include <string>
#include <utility>

namespace {
// Report is a forwarding reference, so one template takes the lambdas without a capture as well as
// the failure report that owns its text, and passes a temporary on as a temporary. What is handed
// over must own its data, because it may run after the Java call has returned; a captured JNIEnv
// or jstring would no longer be valid there.
template <typename Report> void handOver(Report&& report) {
    // The facade is looked up inside the queued lambda, not before it, so the JNI thread never
    // touches a facade or its callbacks and these need no lock of their own against the reports.
    engine::EngineThreadQueue::getInstance()->performInEngineThread(std::forward<Report>(report));
}
} // namespace

// Java_com_common_android_ads_jni_<JavaClass>_nativeInit and _nativeOn<Word>{Loaded, Failed, Clicked,
// Collapsed, Expanded}.
#define ADS_ENTRY_POINTS(JavaClass, Word, Binding, Facade)                                                   \
    JNIEXPORT void JNICALL Java_com_common_android_ads_jni_##JavaClass##_nativeInit(JNIEnv* env,             \
                                                                                    jobject thiz) {          \
        Binding::getInstance()->init(env, thiz);                                                             \
    }                                                                                                        \
    JNIEXPORT void JNICALL Java_com_common_android_ads_jni_##JavaClass##_nativeOn##Word##Loaded(JNIEnv*,     \
                                                                                                jobject) {   \
        handOver([] { Facade::getInstance()->notifyLoaded(); });                                             \
    }                                                                                                        \
    JNIEXPORT void JNICALL Java_com_common_android_ads_jni_##JavaClass##_nativeOn##Word##Failed(             \
        JNIEnv* env, jobject, jstring message) {                                                             \
        handOver(                                                                                            \
            [text = JNIConvert::toText(env, message)] { Facade::getInstance()->notifyLoadFailed(text); });   \
    }                                                                                                        \
    JNIEXPORT void JNICALL Java_com_common_android_ads_jni_##JavaClass##_nativeOn##Word##Clicked(JNIEnv*,    \
                                                                                                 jobject) {  \
        handOver([] { Facade::getInstance()->notifyClicked(); });                                            \
    }                                                                                                        \
    JNIEXPORT void JNICALL Java_com_common_android_ads_jni_##JavaClass##_nativeOn##Word##Collapsed(          \
        JNIEnv*, jobject) {                                                                                  \
        handOver([] { Facade::getInstance()->notifyCollapsed(); });                                          \
    }                                                                                                        \
    JNIEXPORT void JNICALL Java_com_common_android_ads_jni_##JavaClass##_nativeOn##Word##Expanded(JNIEnv*,   \
                                                                                                  jobject) { \
        handOver([] { Facade::getInstance()->notifyExpanded(); });                                           \
    }

extern "C" {
// The Java runtime finds these functions by their exported names, so they need C linkage and the
// first two arguments must match the Java side letter for letter. This line yields
// Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerLoaded, for example. The second
// argument need not follow the class name: the native banner passes NativeAds and gets
// nativeOnNativeAdsLoaded. The last two arguments are C++ classes, the binding that nativeInit
// fills and the facade that runs the reports.
ADS_ENTRY_POINTS(BannerAdsJni, Banner, BannerAdsJNI, BannerAds)
ADS_ENTRY_POINTS(RectAdsJni, Rect, RectAdsJNI, RectAds)
ADS_ENTRY_POINTS(InterstitialAdsJni, Interstitial, InterstitialAdsJNI, InterstitialAds)
ADS_ENTRY_POINTS(CrosspromoAdsJni, Crosspromo, CrosspromoAdsJNI, CrosspromoAds)
ADS_ENTRY_POINTS(NativeBannerAdsJni, NativeAds, NativeBannerAdsJNI, ZPXNativeAds)
} // extern "C"
