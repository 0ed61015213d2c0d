/*
 * Gives the game one front for four ad kinds, choosing the facade by type. The constructor points
 * the facades' callbacks and delegates at the manager, so reports flow back through the same
 * object. For the banner and the rectangle it remembers whether the ad was shown and how often it
 * was paused, and resumeAds decides from both; the two full-screen kinds share one count of open
 * ads.
 */
#include "bridge/AdsManager.h"

#include "bridge/BannerAds.h"
#include "bridge/CrosspromoAds.h"
#include "bridge/InterstitialAds.h"
#include "bridge/RectAds.h"

// The object is never deleted because the facades hold lambdas and delegate pointers to it.
AdsManager* AdsManager::getInstance() {
    static AdsManager* instance = new AdsManager();
    return instance;
}

// The lambdas read the manager's callback when a report arrives, so a callback bound long after
// the wiring still runs. The type is captured by value and tells the listener which kind reported.
template <typename Facade> void AdsManager::wire(Facade* facade, ADS_TYPE type) {
    // Copies run, so that a callback may replace or clear itself (the loading layer unbinds while it runs).
    facade->onAdLoaded = [this, type] {
        if (auto callback = onAdLoaded)
            callback(type);
    };
    facade->onAdLoadFailed = [this, type](const std::string& message) {
        if (auto callback = onAdLoadFailed)
            callback(message, type);
    };
    facade->onAdClicked = [this, type] {
        if (auto callback = onAdClicked)
            callback(type);
    };
    facade->onAdExpanded = [this, type] {
        if (auto callback = onAdExpanded)
            callback(type);
    };
    facade->onAdCollapsed = [this, type] {
        if (auto callback = onAdCollapsed)
            callback(type);
    };
}

// Passing this to setDelegate converts it to the interface of that kind. Banner and rectangle
// reports land in the empty defaults, since the manager overrides nothing for them.
AdsManager::AdsManager() {
    wire(BannerAds::getInstance(), kTypeBannerAds);
    BannerAds::getInstance()->setDelegate(this);
    wire(InterstitialAds::getInstance(), kTypeInterstitialAds);
    InterstitialAds::getInstance()->setDelegate(this);
    wire(CrosspromoAds::getInstance(), kTypeCrosspromoAds);
    CrosspromoAds::getInstance()->setDelegate(this);
    wire(RectAds::getInstance(), kTypeRectAds);
    RectAds::getInstance()->setDelegate(this);
}

// Auto-show is turned off for the banner and the rectangle, so they wait for showAds; the setting
// of the other two is not touched.
void AdsManager::preloadAllAds() {
    BannerAds::getInstance()->preload();
    BannerAds::getInstance()->setAutoShow(false);
    RectAds::getInstance()->preload();
    RectAds::getInstance()->setAutoShow(false);
    InterstitialAds::getInstance()->preload();
    CrosspromoAds::getInstance()->preload();
}

void AdsManager::preloadAds(ADS_TYPE type) {
    switch (type) {
    case kTypeBannerAds:
        BannerAds::getInstance()->preload();
        break;
    case kTypeRectAds:
        RectAds::getInstance()->preload();
        break;
    case kTypeInterstitialAds:
        InterstitialAds::getInstance()->preload();
        break;
    case kTypeCrosspromoAds:
        CrosspromoAds::getInstance()->preload();
        break;
    }
}

bool AdsManager::showAds(ADS_TYPE type) {
    switch (type) {
    case kTypeBannerAds:
        BannerAds::getInstance()->show();
        _bannerShown = true;
        // A fresh show cancels pending pauses: after two pauses and a show, the ad is visible and
        // the two late resumes are ignored.
        _bannerPauses = 0;
        return true;
    case kTypeRectAds:
        RectAds::getInstance()->show();
        _rectShown = true;
        _rectPauses = 0;
        return true;
    case kTypeInterstitialAds:
        return InterstitialAds::getInstance()->show();
    case kTypeCrosspromoAds:
        return CrosspromoAds::getInstance()->show();
    }
    return false;
}

void AdsManager::removeAds(ADS_TYPE type) {
    if (type == kTypeBannerAds) {
        BannerAds::getInstance()->remove();
        // Clearing the flag keeps a later resume from making a removed ad visible; the pause count
        // stays, so open pauses still pair up with their resumes.
        _bannerShown = false;
    } else if (type == kTypeRectAds) {
        RectAds::getInstance()->remove();
        _rectShown = false;
    }
}

// Leaves the shown flag and the pause count alone, so the last resume still goes by showAds and
// removeAds.
void AdsManager::setVisiable(ADS_TYPE type, bool visible) {
    if (type == kTypeBannerAds)
        BannerAds::getInstance()->setVisible(visible);
    else if (type == kTypeRectAds)
        RectAds::getInstance()->setVisible(visible);
}

void AdsManager::pauseAds(ADS_TYPE type) {
    if (type == kTypeBannerAds) {
        // Counted even when no banner is shown, so that the matching resume has something to undo.
        ++_bannerPauses;
        BannerAds::getInstance()->setVisible(false);
    } else if (type == kTypeRectAds) {
        ++_rectPauses;
        RectAds::getInstance()->setVisible(false);
    }
}

void AdsManager::resumeAds(ADS_TYPE type) {
    // A resume without a pause is ignored, so that the nesting of later pauses holds.
    if (type == kTypeBannerAds && _bannerPauses > 0) {
        // After two pauses the first resume takes the count to 1 and the ad stays hidden; the
        // second reaches 0 and restores the shown state.
        if (--_bannerPauses < 1)
            BannerAds::getInstance()->setVisible(_bannerShown);
    } else if (type == kTypeRectAds && _rectPauses > 0) {
        if (--_rectPauses < 1)
            RectAds::getInstance()->setVisible(_rectShown);
    }
}

void AdsManager::setDebugMode(bool debug) {
    BannerAds::getInstance()->setDebugMode(debug);
    InterstitialAds::getInstance()->setDebugMode(debug);
    CrosspromoAds::getInstance()->setDebugMode(debug);
    RectAds::getInstance()->setDebugMode(debug);
}

void AdsManager::setLayoutBanner(LAYOUT_TYPE layout) {
    BannerAds::getInstance()->setLayout(layout);
}

float AdsManager::getBannerWidth() {
    return BannerAds::getInstance()->getBannerWidth();
}

float AdsManager::getBannerHeight() {
    return BannerAds::getInstance()->getBannerHeight();
}

// A stray close at 0 stays at 0, so the next open gives 1; going to -1 would make that open read
// as none.
void AdsManager::fullScreenClosed() {
    if (_openFullScreenAds > 0)
        --_openFullScreenAds;
}

// Runs after the onAdExpanded callback, so isFullScreenShowing does not yet count this ad while
// that callback runs.
void AdsManager::onInterstitialExpanded() {
    fullScreenOpened();
}

void AdsManager::onInterstitialCollapsed() {
    fullScreenClosed();
}

void AdsManager::onCrosspromoExpanded() {
    fullScreenOpened();
}

void AdsManager::onCrosspromoCollapsed() {
    fullScreenClosed();
}
