#include "bridge/NativeBannerAdsJNI.h"

#include "bridge/JNILog.h"

namespace {
enum {
    kPreload,
    kSetAutoShow,
    kShow,
    kIsAutoShow,
    kSetVisible,
    kRemove,
    kSetDebugMode,
    kSetLayout,
};
} // namespace

NativeBannerAdsJNI* NativeBannerAdsJNI::getInstance() {
    static NativeBannerAdsJNI* instance = new NativeBannerAdsJNI();
    return instance;
}

NativeBannerAdsJNI::NativeBannerAdsJNI()
    : JNIBinding({
          {"preload", "()V", "JNI get Java method preload Failed!"},
          {"setAutoShow", "(Z)V", "JNI get Java method setAutoShow Failed!"},
          {"show", "()V", "JNI get Java method show Failed!"},
          {"isAutoShow", "()Z", "JNI get Java method isAutoShow Failed!"},
          {"setVisible", "(Z)V", "JNI get Java method setVisible Failed!"},
          {"remove", "()V", "JNI get Java method remove Failed!"},
          {"setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
          {"setLayout", "(I)V", "JNI get Java method setLayout Failed!"},
      }) {}

bool NativeBannerAdsJNI::init(JNIEnv* env, jobject host) {
    auto guard = lock();
    beginInit(env);
    JNI_LOG("initial JNI NativeBannerAds init init !111111111111");
    if (!bindClass(env, host, "initial JNI NativeBannerAds class Failed!"))
        return false;
    JNI_LOG("initial JNI NativeBannerAds init init !22222");
    if (!bindObject(env, host, "Cache JNI jobject Java Failed!"))
        return false;
    JNI_LOG("initial JNI NativeBannerAds init init !4444");
    return lookUpMethods(env);
}

void NativeBannerAdsJNI::preload() {
    callVoidMethod(kPreload, nullptr);
}

void NativeBannerAdsJNI::setAutoShow(bool autoShow) {
    callVoidMethod(kSetAutoShow, nullptr, static_cast<jboolean>(autoShow));
}

void NativeBannerAdsJNI::show() {
    callVoidMethod(kShow, nullptr);
}

bool NativeBannerAdsJNI::isAutoShow() {
    return callBooleanMethod(kIsAutoShow, nullptr, false);
}

void NativeBannerAdsJNI::setVisible(bool visible) {
    callVoidMethod(kSetVisible, nullptr, static_cast<jboolean>(visible));
}

void NativeBannerAdsJNI::remove() {
    callVoidMethod(kRemove, nullptr);
}

void NativeBannerAdsJNI::setDebugMode(bool debug) {
    callVoidMethod(kSetDebugMode, nullptr, static_cast<jboolean>(debug));
}

void NativeBannerAdsJNI::setLayout(int layout) {
    callVoidMethod(kSetLayout, nullptr, static_cast<jint>(layout));
}
