// The ad kinds the game talks about, and the placement codes handed to the host unchanged.
#pragma once

// Passed around and compared; never sent to the host.
enum ADS_TYPE {
    kTypeBannerAds = 0xAA0,
    kTypeRectAds = 0xAA1,
    kTypeInterstitialAds = 0xAA2,
    kTypeCrosspromoAds = 0xAA3,
};

// The banner's placement code (the game uses 167).
typedef int LAYOUT_TYPE;
// The native banner's placement code.
typedef int NativeAdsLayoutType;
