package com.common.android.ads.jni;

/** The cross-promotion ad service. */
public class CrosspromoAdsJni extends FullScreenAdsJni {
    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeOnCrosspromoLoaded();

    native void nativeOnCrosspromoFailed(String message);

    native void nativeOnCrosspromoClicked();

    native void nativeOnCrosspromoCollapsed();

    native void nativeOnCrosspromoExpanded();

    protected void reportLoaded() {
        nativeOnCrosspromoLoaded();
    }

    protected void reportFailed(String message) {
        nativeOnCrosspromoFailed(message);
    }

    protected void reportClicked() {
        nativeOnCrosspromoClicked();
    }

    protected void reportExpanded() {
        nativeOnCrosspromoExpanded();
    }

    protected void reportCollapsed() {
        nativeOnCrosspromoCollapsed();
    }
}
