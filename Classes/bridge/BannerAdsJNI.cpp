/*
 * Creates the single banner binding on first use, with its own class-failure line.
 */
#include "bridge/BannerAdsJNI.h"

BannerAdsJNI* BannerAdsJNI::getInstance() {
    static BannerAdsJNI* instance = new BannerAdsJNI();
    return instance;
}

BannerAdsJNI::BannerAdsJNI() : ViewAdsJNI(10, {"initial JNI BannerAds class Failed!"}) {}
