// What the five ad bindings share. Every ad catalogue begins with preload, setAutoShow, show and isAutoShow;
// the view ads (banner, rectangle, native banner) go on with setVisible, remove, setDebugMode, setLayout and
// the ad view's size, each kind taking the head of that list it has; the full-screen ads (interstitial,
// cross-promotion) go on with isPreloaded and setDebugMode, and their show answers whether the ad could be
// shown. Each kind publishes the operations of its own catalogue. Without the host object every operation
// does nothing and answers false or 0, silently.
#pragma once

#include "bridge/JNIBinding.h"

#include <vector>

class AdsJNI : public JNIBinding {
public:
    // From the kind's nativeInit: stores the VM, binds the calling object and looks its catalogue up.
    bool init(JNIEnv* env, jobject host);

    void preload();
    void setAutoShow(bool autoShow);
    bool isAutoShow();
    void setDebugMode(bool debug);

protected:
    // The kind's lines of its initialisation: the class-not-found text, and for the native banner the lines
    // logged before the class step and after the class and the object steps.
    struct InitTexts {
        const char* noClass;
        const char* starting = nullptr;
        const char* classFound = nullptr;
        const char* objectMade = nullptr;
    };
    AdsJNI(std::vector<Method> catalogue, size_t setDebugModeIndex, InitTexts texts);

    enum { kPreload, kSetAutoShow, kShow, kIsAutoShow };

private:
    const size_t _setDebugMode;
    const InitTexts _texts;
};

class ViewAdsJNI : public AdsJNI {
protected:
    // The first `methodCount` methods of the view ads' catalogue.
    ViewAdsJNI(size_t methodCount, InitTexts texts);

    void show();
    void setVisible(bool visible);
    void remove();
    void setLayout(int layout);
    int getAdViewWidth();
    int getAdViewHeight();
};

class FullScreenAdsJNI : public AdsJNI {
public:
    // True when the host could show the ad.
    bool show();
    bool isPreloaded();

protected:
    explicit FullScreenAdsJNI(InitTexts texts);
};
