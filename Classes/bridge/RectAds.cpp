/*
 * Creates the one rectangle-ad facade and wires its events to delegate methods, ordered loaded,
 * failed, clicked, expanded, collapsed.
 */
#include "bridge/RectAds.h"

RectAds* RectAds::getInstance() {
    static RectAds* instance = new RectAds();
    return instance;
}

RectAds::RectAds()
    : DelegatedAdsFacade({&RectAdsDelegate::onRectLoaded, &RectAdsDelegate::onRectLoadFailed,
                          &RectAdsDelegate::onRectClicked, &RectAdsDelegate::onRectExpanded,
                          &RectAdsDelegate::onRectCollapsed}) {}
