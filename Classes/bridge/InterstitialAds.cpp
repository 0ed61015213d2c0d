/*
 * Gives the game one interstitial object. Its constructor passes the delegate's callbacks to the
 * shared facade by position: loaded, failed, clicked, expanded, collapsed.
 */
#include "bridge/InterstitialAds.h"

InterstitialAds* InterstitialAds::getInstance() {
    static InterstitialAds* instance = new InterstitialAds();
    return instance;
}

InterstitialAds::InterstitialAds()
    : DelegatedAdsFacade(
          {&InterstitialAdsDelegate::onInterstitialLoaded, &InterstitialAdsDelegate::onInterstitialFailed,
           &InterstitialAdsDelegate::onInterstitialClicked, &InterstitialAdsDelegate::onInterstitialExpanded,
           &InterstitialAdsDelegate::onInterstitialCollapsed}) {}
