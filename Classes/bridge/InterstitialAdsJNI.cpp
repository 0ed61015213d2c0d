#include "bridge/InterstitialAdsJNI.h"

namespace {
enum {
    kPreload,
    kSetAutoShow,
    kShow,
    kIsAutoShow,
    kIsPreloaded,
    kSetDebugMode,
};
} // namespace

InterstitialAdsJNI* InterstitialAdsJNI::getInstance() {
    static InterstitialAdsJNI* instance = new InterstitialAdsJNI();
    return instance;
}

InterstitialAdsJNI::InterstitialAdsJNI()
    : JNIBinding({
          {"preload", "()V", "JNI get Java method preload Failed!"},
          {"setAutoShow", "(Z)V", "JNI get Java method setAutoShow Failed!"},
          {"show", "()Z", "JNI get Java method show Failed!"},
          {"isAutoShow", "()Z", "JNI get Java method isAutoShow Failed!"},
          {"isPreloaded", "()Z", "JNI get Java method isPreloaded Failed!"},
          {"setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
      }) {}

bool InterstitialAdsJNI::init(JNIEnv* env, jobject host) {
    auto guard = lock();
    beginInit(env);
    return bindClass(env, host, "initial JNI InterstitialAds class Failed!") &&
           bindObject(env, host, "Cache JNI jobject Java Failed!") && lookUpMethods(env);
}

void InterstitialAdsJNI::preload() {
    callVoidMethod(kPreload, nullptr);
}

void InterstitialAdsJNI::setAutoShow(bool autoShow) {
    callVoidMethod(kSetAutoShow, nullptr, static_cast<jboolean>(autoShow));
}

bool InterstitialAdsJNI::show() {
    return callBooleanMethod(kShow, nullptr, false);
}

bool InterstitialAdsJNI::isAutoShow() {
    return callBooleanMethod(kIsAutoShow, nullptr, false);
}

bool InterstitialAdsJNI::isPreloaded() {
    return callBooleanMethod(kIsPreloaded, nullptr, false);
}

void InterstitialAdsJNI::setDebugMode(bool debug) {
    callVoidMethod(kSetDebugMode, nullptr, static_cast<jboolean>(debug));
}
