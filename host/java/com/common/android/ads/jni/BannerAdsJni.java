package com.common.android.ads.jni;

/** The banner ad service; its ad view is 320 x 50 unless set otherwise. */
public class BannerAdsJni extends ViewAdsJni {
    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeOnBannerLoaded();

    native void nativeOnBannerFailed(String message);

    native void nativeOnBannerClicked();

    native void nativeOnBannerCollapsed();

    native void nativeOnBannerExpanded();

    protected void reportLoaded() {
        nativeOnBannerLoaded();
    }

    protected void reportFailed(String message) {
        nativeOnBannerFailed(message);
    }

    protected void reportClicked() {
        nativeOnBannerClicked();
    }

    protected void reportExpanded() {
        nativeOnBannerExpanded();
    }

    protected void reportCollapsed() {
        nativeOnBannerCollapsed();
    }

    private int adViewWidth = 320;
    private int adViewHeight = 50;

    public synchronized void setAdViewSize(int width, int height) {
        adViewWidth = width;
        adViewHeight = height;
    }

    public void setLayout(int layout) {
        record("setLayout", layout);
    }

    public synchronized int getAdViewWidth() {
        record("getAdViewWidth");
        return adViewWidth;
    }

    public synchronized int getAdViewHeight() {
        record("getAdViewHeight");
        return adViewHeight;
    }
}
