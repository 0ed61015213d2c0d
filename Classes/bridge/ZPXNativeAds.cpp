/*
 * Prints a trace line, then leaves the preloading to AdsFacade.
 */
#include "bridge/ZPXNativeAds.h"

#include <cstdio>

ZPXNativeAds* ZPXNativeAds::getInstance() {
    static ZPXNativeAds* instance = new ZPXNativeAds();
    return instance;
}

void ZPXNativeAds::preload() {
    std::printf("ZPXNativeAds\n");
    AdsFacade::preload();
}
