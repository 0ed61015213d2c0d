#include "bridge/CrosspromoAdsJNI.h"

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

CrosspromoAdsJNI* CrosspromoAdsJNI::getInstance() {
    static CrosspromoAdsJNI* instance = new CrosspromoAdsJNI();
    return instance;
}

CrosspromoAdsJNI::CrosspromoAdsJNI()
    : JNIBinding({
          {"preload", "()V", "JNI get Java method preload Failed!"},
          {"setAutoShow", "(Z)V", "JNI get Java method setAutoShow Failed!"},
          {"show", "()Z", "JNI get Java method show Failed!"},
          {"isAutoShow", "()Z", "JNI get Java method isAutoShow Failed!"},
          {"isPreloaded", "()Z", "JNI get Java method isPreloaded Failed!"},
          {"setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
      }) {}

bool CrosspromoAdsJNI::init(JNIEnv* env, jobject host) {
    auto guard = lock();
    beginInit(env);
    return bindClass(env, host, "initial JNI CrosspromoAds class Failed!") &&
           bindObject(env, host, "Cache JNI jobject Java Failed!") && lookUpMethods(env);
}

void CrosspromoAdsJNI::preload() {
    callVoidMethod(kPreload, nullptr);
}

void CrosspromoAdsJNI::setAutoShow(bool autoShow) {
    callVoidMethod(kSetAutoShow, nullptr, static_cast<jboolean>(autoShow));
}

bool CrosspromoAdsJNI::show() {
    return callBooleanMethod(kShow, nullptr, false);
}

bool CrosspromoAdsJNI::isAutoShow() {
    return callBooleanMethod(kIsAutoShow, nullptr, false);
}

bool CrosspromoAdsJNI::isPreloaded() {
    return callBooleanMethod(kIsPreloaded, nullptr, false);
}

void CrosspromoAdsJNI::setDebugMode(bool debug) {
    callVoidMethod(kSetDebugMode, nullptr, static_cast<jboolean>(debug));
}
