// The game's face of the host's native banner ad: forwards to NativeBannerAdsJNI, holds the five report callbacks.
#pragma once

#include "bridge/AdsCallbacks.h"
#include "bridge/AdsTypes.h"

#include <string>

class ZPXNativeAds : public AdsCallbacks {
public:
    static ZPXNativeAds* getInstance();

    // Without the host object these do nothing and answer false or 0.
    void preload();
    void show();
    void setAutoShow(bool autoShow);
    bool isAutoShow();
    void remove();
    void setVisible(bool visible);
    void setDebugMode(bool debug);
    void setLayout(NativeAdsLayoutType layout);

    // The host's reports, on the engine thread: each runs the matching callback.
    void notifyLoaded();
    void notifyLoadFailed(const std::string& message);
    void notifyClicked();
    void notifyExpanded();
    void notifyCollapsed();

private:
    ZPXNativeAds() = default;
};
