// What an owner of one ad kind hears from the host; every operation does nothing unless overridden.
#pragma once

#include <string>

// AdsManager inherits all four of these interfaces at once, which is why each operation carries
// its kind in its name: with one shared name, a single override would answer for every kind.
class BannerAdsDelegate {
public:
    virtual ~BannerAdsDelegate() = default;
    virtual void onBannerLoaded() {}
    virtual void onBannerLoadFailed(const std::string& /*message*/) {}
    virtual void onBannerClicked() {}
    virtual void onBannerExpanded() {}
    virtual void onBannerCollapsed() {}
};

class RectAdsDelegate {
public:
    virtual ~RectAdsDelegate() = default;
    virtual void onRectLoaded() {}
    virtual void onRectLoadFailed(const std::string& /*message*/) {}
    virtual void onRectClicked() {}
    virtual void onRectExpanded() {}
    virtual void onRectCollapsed() {}
};

class InterstitialAdsDelegate {
public:
    virtual ~InterstitialAdsDelegate() = default;
    virtual void onInterstitialLoaded() {}
    // The wording differs from onBannerLoadFailed without harm, since DelegatedAdsFacade calls
    // through member pointers rather than by name.
    virtual void onInterstitialFailed(const std::string& /*message*/) {}
    virtual void onInterstitialClicked() {}
    virtual void onInterstitialExpanded() {}
    virtual void onInterstitialCollapsed() {}
};

// AdsManager overrides the expanded and collapsed operations here and in the interstitial
// interface, to count open ads.
class CrosspromoAdsDelegate {
public:
    virtual ~CrosspromoAdsDelegate() = default;
    virtual void onCrosspromoLoaded() {}
    virtual void onCrosspromoFailed(const std::string& /*message*/) {}
    virtual void onCrosspromoClicked() {}
    virtual void onCrosspromoExpanded() {}
    virtual void onCrosspromoCollapsed() {}
};
