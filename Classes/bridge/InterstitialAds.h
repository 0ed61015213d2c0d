// The game's face of the host's interstitial ad: forwards to InterstitialAdsJNI, holds the five report callbacks and a delegate.
#pragma once

#include "bridge/AdsCallbacks.h"
#include "bridge/AdsDelegates.h"
#include "bridge/AdsTypes.h"

#include <string>

class InterstitialAds : public AdsCallbacks {
public:
    static InterstitialAds* getInstance();

    // Without the host object these do nothing and answer false or 0.
    void preload();
    bool show();
    void setAutoShow(bool autoShow);
    bool isAutoShow();
    bool isPreloaded();
    void setDebugMode(bool debug);

    void setDelegate(InterstitialAdsDelegate* delegate) { _delegate = delegate; }
    InterstitialAdsDelegate* getDelegate() const { return _delegate; }

    // The host's reports, on the engine thread: the matching callback first, then the delegate.
    void notifyLoaded();
    void notifyLoadFailed(const std::string& message);
    void notifyClicked();
    void notifyExpanded();
    void notifyCollapsed();

private:
    InterstitialAds() = default;

    InterstitialAdsDelegate* _delegate = nullptr;
};
