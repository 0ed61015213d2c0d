// The game's face of the host's banner ad: forwards to BannerAdsJNI, holds the five report callbacks and a delegate.
#pragma once

#include "bridge/AdsCallbacks.h"
#include "bridge/AdsDelegates.h"
#include "bridge/AdsTypes.h"

#include <string>

class BannerAds : public AdsCallbacks {
public:
    static BannerAds* getInstance();

    // Without the host object these do nothing and answer false or 0.
    void preload();
    void show();
    void setAutoShow(bool autoShow);
    bool isAutoShow();
    void remove();
    void setVisible(bool visible);
    void setDebugMode(bool debug);
    void setLayout(LAYOUT_TYPE layout);
    float getBannerWidth();
    float getBannerHeight();

    void setDelegate(BannerAdsDelegate* delegate) { _delegate = delegate; }
    BannerAdsDelegate* getDelegate() const { return _delegate; }

    // The host's reports, on the engine thread: the matching callback first, then the delegate.
    void notifyLoaded();
    void notifyLoadFailed(const std::string& message);
    void notifyClicked();
    void notifyExpanded();
    void notifyCollapsed();

private:
    BannerAds() = default;

    BannerAdsDelegate* _delegate = nullptr;
};
