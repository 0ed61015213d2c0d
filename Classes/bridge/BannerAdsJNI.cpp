#include "bridge/BannerAdsJNI.h"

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
    kGetAdViewWidth,
    kGetAdViewHeight,
};
} // namespace

BannerAdsJNI* BannerAdsJNI::getInstance() {
    static BannerAdsJNI* instance = new BannerAdsJNI();
    return instance;
}

BannerAdsJNI::BannerAdsJNI()
    : JNIBinding({
          {"preload", "()V", "JNI get Java method preload Failed!"},
          {"setAutoShow", "(Z)V", "JNI get Java method setAutoShow Failed!"},
          {"show", "()V", "JNI get Java method show Failed!"},
          {"isAutoShow", "()Z", "JNI get Java method isAutoShow Failed!"},
          {"setVisible", "(Z)V", "JNI get Java method setVisible Failed!"},
          {"remove", "()V", "JNI get Java method remove Failed!"},
          {"setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
          {"setLayout", "(I)V", "JNI get Java method setLayout Failed!"},
          {"getAdViewWidth", "()I", "JNI get Java method getAdviewWidth Failed!"},
          {"getAdViewHeight", "()I", "JNI get Java method getAdviewHeight Failed!"},
      }) {}

bool BannerAdsJNI::init(JNIEnv* env, jobject host) {
    auto guard = lock();
    beginInit(env);
    return bindClass(env, host, "initial JNI BannerAds class Failed!") &&
           bindObject(env, host, "Cache JNI jobject Java Failed!") && lookUpMethods(env);
}

void BannerAdsJNI::preload() {
    callVoidMethod(kPreload, nullptr);
}

void BannerAdsJNI::setAutoShow(bool autoShow) {
    callVoidMethod(kSetAutoShow, nullptr, static_cast<jboolean>(autoShow));
}

void BannerAdsJNI::show() {
    callVoidMethod(kShow, nullptr);
}

bool BannerAdsJNI::isAutoShow() {
    return callBooleanMethod(kIsAutoShow, nullptr, false);
}

void BannerAdsJNI::setVisible(bool visible) {
    callVoidMethod(kSetVisible, nullptr, static_cast<jboolean>(visible));
}

void BannerAdsJNI::remove() {
    callVoidMethod(kRemove, nullptr);
}

void BannerAdsJNI::setDebugMode(bool debug) {
    callVoidMethod(kSetDebugMode, nullptr, static_cast<jboolean>(debug));
}

void BannerAdsJNI::setLayout(int layout) {
    callVoidMethod(kSetLayout, nullptr, static_cast<jint>(layout));
}

int BannerAdsJNI::getAdViewWidth() {
    return callIntMethod(kGetAdViewWidth, nullptr, 0);
}

int BannerAdsJNI::getAdViewHeight() {
    return callIntMethod(kGetAdViewHeight, nullptr, 0);
}
