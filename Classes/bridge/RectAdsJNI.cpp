/*
 * Creates the process-long rectangle-ad binding with its own base settings.
 */
#include "bridge/RectAdsJNI.h"

RectAdsJNI* RectAdsJNI::getInstance() {
    static RectAdsJNI* instance = new RectAdsJNI();
    return instance;
}

RectAdsJNI::RectAdsJNI() : ViewAdsJNI(7, {"initial JNI RectAds class Failed!"}) {}
