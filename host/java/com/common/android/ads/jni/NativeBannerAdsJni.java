package com.common.android.ads.jni;

/** The native banner ad service. */
public class NativeBannerAdsJni extends ViewAdsJni {
    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeOnNativeAdsLoaded();

    native void nativeOnNativeAdsFailed(String message);

    native void nativeOnNativeAdsClicked();

    native void nativeOnNativeAdsCollapsed();

    native void nativeOnNativeAdsExpanded();

    protected void reportLoaded() {
        nativeOnNativeAdsLoaded();
    }

    protected void reportFailed(String message) {
        nativeOnNativeAdsFailed(message);
    }

    protected void reportClicked() {
        nativeOnNativeAdsClicked();
    }

    protected void reportExpanded() {
        nativeOnNativeAdsExpanded();
    }

    protected void reportCollapsed() {
        nativeOnNativeAdsCollapsed();
    }

    public void setLayout(int layout) {
        record("setLayout", layout);
    }
}
