// The one ad service the game talks to. It wires itself to the banner, interstitial, cross-promotion and
// rectangle facades: each host report runs the manager's matching public callback with the reporting kind,
// then the manager's own delegate operation (which, for the full-screen kinds, counts the open ads).
// Engine thread only.
#pragma once

#include "bridge/AdsDelegates.h"
#include "bridge/AdsTypes.h"

#include <functional>
#include <string>

class AdsManager : public BannerAdsDelegate,
                   public RectAdsDelegate,
                   public InterstitialAdsDelegate,
                   public CrosspromoAdsDelegate {
public:
    // Made and wired on first use; never destroyed.
    static AdsManager* getInstance();

    // Banner and rectangle preloaded without auto-show, then the interstitial and the cross-promotion.
    void preloadAllAds();
    void preloadAds(ADS_TYPE type);
    // Banner and rectangle: shown, and true; interstitial and cross-promotion: whether the host could show
    // it; any other value: false.
    bool showAds(ADS_TYPE type);
    // Banner and rectangle only.
    void removeAds(ADS_TYPE type);
    void setVisiable(ADS_TYPE type, bool visible);
    // Banner and rectangle only; nested: the ad shows again after as many resumes as pauses.
    void pauseAds(ADS_TYPE type);
    void resumeAds(ADS_TYPE type);
    void setDebugMode(bool debug);
    void setLayoutBanner(LAYOUT_TYPE layout);
    // An interstitial or cross-promotion ad has opened and not closed yet.
    bool isFullScreenShowing() const { return _openFullScreenAds > 0; }
    float getBannerWidth();
    float getBannerHeight();

    // Bound and cleared by the loading layer; each runs before the manager's own bookkeeping of the event.
    std::function<void(ADS_TYPE)> onAdLoaded;
    std::function<void(const std::string&, ADS_TYPE)> onAdLoadFailed;
    std::function<void(ADS_TYPE)> onAdClicked;
    std::function<void(ADS_TYPE)> onAdExpanded;
    std::function<void(ADS_TYPE)> onAdCollapsed;

    void onInterstitialExpanded() override;
    void onInterstitialCollapsed() override;
    void onCrosspromoExpanded() override;
    void onCrosspromoCollapsed() override;

private:
    AdsManager();
    // Points the facade's five callbacks at the manager's, with the facade's kind.
    template <typename Facade> void wire(Facade* facade, ADS_TYPE type);
    void fullScreenOpened() { ++_openFullScreenAds; }
    // A close without an open is ignored, so that the next open still counts.
    void fullScreenClosed();

    int _openFullScreenAds = 0;
    bool _bannerShown = false;
    bool _rectShown = false;
    int _bannerPauses = 0;
    int _rectPauses = 0;
};
