// The game's face of the host's rectangle ad: forwards to RectAdsJNI, holds the five report callbacks and a delegate.
#pragma once

#include "bridge/AdsCallbacks.h"
#include "bridge/AdsDelegates.h"
#include "bridge/AdsTypes.h"

#include <string>

class RectAds : public AdsCallbacks {
public:
    static RectAds* getInstance();

    // Without the host object these do nothing and answer false or 0.
    void preload();
    void show();
    void setAutoShow(bool autoShow);
    bool isAutoShow();
    void remove();
    void setVisible(bool visible);
    void setDebugMode(bool debug);

    void setDelegate(RectAdsDelegate* delegate) { _delegate = delegate; }
    RectAdsDelegate* getDelegate() const { return _delegate; }

    // The host's reports, on the engine thread: the matching callback first, then the delegate.
    void notifyLoaded();
    void notifyLoadFailed(const std::string& message);
    void notifyClicked();
    void notifyExpanded();
    void notifyCollapsed();

private:
    RectAds() = default;

    RectAdsDelegate* _delegate = nullptr;
};
