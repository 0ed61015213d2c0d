/*
 * Creates the single native banner binding, which lives as long as the process, and gives the
 * shared view-ad base its setup number and log texts.
 */
#include "bridge/NativeBannerAdsJNI.h"

NativeBannerAdsJNI* NativeBannerAdsJNI::getInstance() {
    static NativeBannerAdsJNI* instance = new NativeBannerAdsJNI();
    return instance;
}

NativeBannerAdsJNI::NativeBannerAdsJNI()
    : ViewAdsJNI(8, {"initial JNI NativeBannerAds class Failed!",
                     "initial JNI NativeBannerAds init init !111111111111",
                     "initial JNI NativeBannerAds init init !22222",
                     "initial JNI NativeBannerAds init init !4444"}) {}
