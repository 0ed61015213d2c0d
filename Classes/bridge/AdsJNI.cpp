/*
 * Turns each ad operation into a call of a Java method, chosen by its position in a catalogue of
 * names, signatures and failure texts. The constructors hand the catalogue to JNIBinding, init
 * binds the Java class, the object and the methods, and the operations then call by index. The
 * index enums and the tables must therefore stay in step.
 */
#include "bridge/AdsJNI.h"

#include "bridge/JNILog.h"

#include <algorithm>
#include <iterator>

namespace {
// Goes on from the shared indices 0 to 3, so kRemove is 5, kViewSetDebugMode 6 and
// kGetAdViewHeight 9, matching the rows below.
enum { kSetVisible = 4, kRemove, kViewSetDebugMode, kSetLayout, kGetAdViewWidth, kGetAdViewHeight };
enum { kIsPreloaded = 4, kFullScreenSetDebugMode };

// A kind takes the first rows of this table, so a row put in the middle would shift the later
// indices and change what the shorter kinds get.
const JNIBinding::Method kViewAdsCatalogue[] = {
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
};

// Here show has the signature ()Z and must be called as a boolean method, unlike the ()V of the
// view ads.
const std::vector<JNIBinding::Method> kFullScreenAdsCatalogue = {
    {"preload", "()V", "JNI get Java method preload Failed!"},
    {"setAutoShow", "(Z)V", "JNI get Java method setAutoShow Failed!"},
    {"show", "()Z", "JNI get Java method show Failed!"},
    {"isAutoShow", "()Z", "JNI get Java method isAutoShow Failed!"},
    {"isPreloaded", "()Z", "JNI get Java method isPreloaded Failed!"},
    {"setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
};

void logIfGiven(const char* line) {
    if (line)
        JNI_LOG("%s", line);
}
} // namespace

// The index of setDebugMode is passed in because it differs by family: 6 for the view ads, 5 for
// the full-screen ads.
AdsJNI::AdsJNI(std::vector<Method> catalogue, size_t setDebugModeIndex, InitTexts texts)
    : JNIBinding(std::move(catalogue)), _setDebugMode(setDebugModeIndex), _texts(texts) {}

// The guard lives until the return and so spans the whole sequence. The first step that fails ends
// it with false, and the methods are looked up last, once class and object are bound.
bool AdsJNI::init(JNIEnv* env, jobject host) {
    auto guard = lock();
    beginInit(env);
    logIfGiven(_texts.starting);
    if (!bindClass(env, host, _texts.noClass))
        return false;
    logIfGiven(_texts.classFound);
    if (!bindObject(env, host, "Cache JNI jobject Java Failed!"))
        return false;
    logIfGiven(_texts.objectMade);
    return lookUpMethods(env);
}

void AdsJNI::preload() {
    callVoidMethod(kPreload, nullptr);
}

void AdsJNI::setAutoShow(bool autoShow) {
    callVoidMethod(kSetAutoShow, nullptr, static_cast<jboolean>(autoShow));
}

bool AdsJNI::isAutoShow() {
    return callBooleanMethod(kIsAutoShow, nullptr, false);
}

void AdsJNI::setDebugMode(bool debug) {
    callVoidMethod(_setDebugMode, nullptr, static_cast<jboolean>(debug));
}

// The count is capped at the table's ten rows, so 12 would give 10. It takes at least 7 to include
// setDebugMode, whose index is 6.
ViewAdsJNI::ViewAdsJNI(size_t methodCount, InitTexts texts)
    : AdsJNI(std::vector<Method>(std::begin(kViewAdsCatalogue),
                                 std::begin(kViewAdsCatalogue) +
                                     std::min(methodCount, std::size(kViewAdsCatalogue))),
             kViewSetDebugMode, texts) {}

void ViewAdsJNI::show() {
    callVoidMethod(kShow, nullptr);
}

void ViewAdsJNI::setVisible(bool visible) {
    callVoidMethod(kSetVisible, nullptr, static_cast<jboolean>(visible));
}

void ViewAdsJNI::remove() {
    callVoidMethod(kRemove, nullptr);
}

void ViewAdsJNI::setLayout(int layout) {
    callVoidMethod(kSetLayout, nullptr, static_cast<jint>(layout));
}

int ViewAdsJNI::getAdViewWidth() {
    return callIntMethod(kGetAdViewWidth, nullptr, 0);
}

int ViewAdsJNI::getAdViewHeight() {
    return callIntMethod(kGetAdViewHeight, nullptr, 0);
}

FullScreenAdsJNI::FullScreenAdsJNI(InitTexts texts)
    : AdsJNI(kFullScreenAdsCatalogue, kFullScreenSetDebugMode, texts) {}

bool FullScreenAdsJNI::show() {
    return callBooleanMethod(kShow, nullptr, false);
}

bool FullScreenAdsJNI::isPreloaded() {
    return callBooleanMethod(kIsPreloaded, nullptr, false);
}
