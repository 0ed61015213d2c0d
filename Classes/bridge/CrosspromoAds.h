// The game's face of the host's cross-promotion ad: forwards to CrosspromoAdsJNI, holds the five report callbacks and a delegate.
#pragma once

#include "bridge/AdsCallbacks.h"
#include "bridge/AdsDelegates.h"
#include "bridge/AdsTypes.h"

#include <string>

class CrosspromoAds : public AdsCallbacks {
public:
    static CrosspromoAds* getInstance();

    // Without the host object these do nothing and answer false or 0.
    void preload();
    bool show();
    void setAutoShow(bool autoShow);
    bool isAutoShow();
    bool isPreloaded();
    void setDebugMode(bool debug);

    void setDelegate(CrosspromoAdsDelegate* delegate) { _delegate = delegate; }
    CrosspromoAdsDelegate* getDelegate() const { return _delegate; }

    // The host's reports, on the engine thread: the matching callback first, then the delegate.
    void notifyLoaded();
    void notifyLoadFailed(const std::string& message);
    void notifyClicked();
    void notifyExpanded();
    void notifyCollapsed();

private:
    CrosspromoAds() = default;

    CrosspromoAdsDelegate* _delegate = nullptr;
};
