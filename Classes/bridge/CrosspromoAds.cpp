/*
 * Gives the game one cross-promotion object. Its constructor passes the delegate's callbacks to
 * the shared facade by position: loaded, failed, clicked, expanded, collapsed.
 */
#include "bridge/CrosspromoAds.h"

CrosspromoAds* CrosspromoAds::getInstance() {
    static CrosspromoAds* instance = new CrosspromoAds();
    return instance;
}

CrosspromoAds::CrosspromoAds()
    : DelegatedAdsFacade(
          {&CrosspromoAdsDelegate::onCrosspromoLoaded, &CrosspromoAdsDelegate::onCrosspromoFailed,
           &CrosspromoAdsDelegate::onCrosspromoClicked, &CrosspromoAdsDelegate::onCrosspromoExpanded,
           &CrosspromoAdsDelegate::onCrosspromoCollapsed}) {}
