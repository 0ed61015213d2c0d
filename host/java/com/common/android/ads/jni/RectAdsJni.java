package com.common.android.ads.jni;

/** The rectangle ad service. */
public class RectAdsJni extends ViewAdsJni {
    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeOnRectLoaded();

    native void nativeOnRectFailed(String message);

    native void nativeOnRectClicked();

    native void nativeOnRectCollapsed();

    native void nativeOnRectExpanded();

    protected void reportLoaded() {
        nativeOnRectLoaded();
    }

    protected void reportFailed(String message) {
        nativeOnRectFailed(message);
    }

    protected void reportClicked() {
        nativeOnRectClicked();
    }

    protected void reportExpanded() {
        nativeOnRectExpanded();
    }

    protected void reportCollapsed() {
        nativeOnRectCollapsed();
    }
}
