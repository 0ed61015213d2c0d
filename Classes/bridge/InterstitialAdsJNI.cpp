/*
 * Creates the single interstitial binding on first use, with its own class-failure line.
 */
#include "bridge/InterstitialAdsJNI.h"

InterstitialAdsJNI* InterstitialAdsJNI::getInstance() {
    static InterstitialAdsJNI* instance = new InterstitialAdsJNI();
    return instance;
}

InterstitialAdsJNI::InterstitialAdsJNI() : FullScreenAdsJNI({"initial JNI InterstitialAds class Failed!"}) {}
