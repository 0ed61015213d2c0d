/*
 * Creates the single cross-promotion binding on first use, with its own class-failure line.
 */
#include "bridge/CrosspromoAdsJNI.h"

CrosspromoAdsJNI* CrosspromoAdsJNI::getInstance() {
    static CrosspromoAdsJNI* instance = new CrosspromoAdsJNI();
    return instance;
}

CrosspromoAdsJNI::CrosspromoAdsJNI() : FullScreenAdsJNI({"initial JNI CrosspromoAds class Failed!"}) {}
