package com.common.android.ads.jni;

/** A full-screen ad (interstitial, cross-promotion): shown only when one is loaded. */
public abstract class FullScreenAdsJni extends AdsJni {
    /** Opens the ad when one is loaded. */
    public boolean show() {
        record("show");
        return ad().open();
    }

    public boolean isPreloaded() {
        record("isPreloaded");
        return ad().isLoaded();
    }
}
