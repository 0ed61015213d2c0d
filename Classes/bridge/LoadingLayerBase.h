// The loading layer of a scene switch, without visuals: when the switch asks for a full-screen ad, it asks
// the ad manager for it once the loading scene has faded in, and drives the scene controller's ad gate from
// the ad's reports. Without an ad it opens the gate as soon as it is fully shown.
//
// The newest layer is the current ad layer, _adInstance, which holds a reference on it until the next layer
// is made. Only one layer at a time is bound to the ad manager's callbacks: the latest that asked for an ad,
// until its ad closes, it leaves the stage or it goes away. Engine thread only.
#pragma once

#include "bridge/AdsTypes.h"

#include "engine/scene/Layer.h"

#include <string>

class LoadingLayerBase : public engine::Layer {
public:
    static LoadingLayerBase* create();
    ~LoadingLayerBase() override;
    // Becomes the current ad layer.
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Asks for an ad of the kind during the current switch (the flag has no effect). A layer without a parent
    // is first put into a loading scene of its own, pushed without a transition.
    void showAd(ADS_TYPE type, bool unused);
    // Binds this layer's handlers to the ad manager's callbacks, replacing whoever was bound.
    void registerAdsCallback();
    // Clears the ad manager's callbacks when this layer is the one bound to them.
    void unRegisterAdsCallback();

    void onAdsLoaded(ADS_TYPE type);
    void onAdsLoadFailed(const std::string& message, ADS_TYPE type);
    void onAdsClicked(ADS_TYPE type);
    void onAdsExpanded(ADS_TYPE type);
    void onAdsCollapsed(ADS_TYPE type);

    static LoadingLayerBase* _adInstance;

protected:
    LoadingLayerBase() = default;

    ADS_TYPE _pendingAdType = kTypeCrosspromoAds;
    bool _adRequested = false;
};
