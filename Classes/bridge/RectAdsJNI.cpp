#include "bridge/RectAdsJNI.h"

namespace {
enum {
    kPreload,
    kSetAutoShow,
    kShow,
    kIsAutoShow,
    kSetVisible,
    kRemove,
    kSetDebugMode,
};
} // namespace

RectAdsJNI* RectAdsJNI::getInstance() {
    static RectAdsJNI* instance = new RectAdsJNI();
    return instance;
}

RectAdsJNI::RectAdsJNI()
    : JNIBinding({
          {"preload", "()V", "JNI get Java method preload Failed!"},
          {"setAutoShow", "(Z)V", "JNI get Java method setAutoShow Failed!"},
          {"show", "()V", "JNI get Java method show Failed!"},
          {"isAutoShow", "()Z", "JNI get Java method isAutoShow Failed!"},
          {"setVisible", "(Z)V", "JNI get Java method setVisible Failed!"},
          {"remove", "()V", "JNI get Java method remove Failed!"},
          {"setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
      }) {}

bool RectAdsJNI::init(JNIEnv* env, jobject host) {
    auto guard = lock();
    beginInit(env);
    return bindClass(env, host, "initial JNI RectAds class Failed!") &&
           bindObject(env, host, "Cache JNI jobject Java Failed!") && lookUpMethods(env);
}

void RectAdsJNI::preload() {
    callVoidMethod(kPreload, nullptr);
}

void RectAdsJNI::setAutoShow(bool autoShow) {
    callVoidMethod(kSetAutoShow, nullptr, static_cast<jboolean>(autoShow));
}

void RectAdsJNI::show() {
    callVoidMethod(kShow, nullptr);
}

bool RectAdsJNI::isAutoShow() {
    return callBooleanMethod(kIsAutoShow, nullptr, false);
}

void RectAdsJNI::setVisible(bool visible) {
    callVoidMethod(kSetVisible, nullptr, static_cast<jboolean>(visible));
}

void RectAdsJNI::remove() {
    callVoidMethod(kRemove, nullptr);
}

void RectAdsJNI::setDebugMode(bool debug) {
    callVoidMethod(kSetDebugMode, nullptr, static_cast<jboolean>(debug));
}
