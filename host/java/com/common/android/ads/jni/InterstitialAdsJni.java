package com.common.android.ads.jni;

/** The interstitial ad service. */
public class InterstitialAdsJni extends FullScreenAdsJni {
    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeOnInterstitialLoaded();

    native void nativeOnInterstitialFailed(String message);

    native void nativeOnInterstitialClicked();

    native void nativeOnInterstitialCollapsed();

    native void nativeOnInterstitialExpanded();

    protected void reportLoaded() {
        nativeOnInterstitialLoaded();
    }

    protected void reportFailed(String message) {
        nativeOnInterstitialFailed(message);
    }

    protected void reportClicked() {
        nativeOnInterstitialClicked();
    }

    protected void reportExpanded() {
        nativeOnInterstitialExpanded();
    }

    protected void reportCollapsed() {
        nativeOnInterstitialCollapsed();
    }
}
