package com.common.android.ads.jni;

import com.common.android.desktop.DesktopAd;
import com.common.android.desktop.HostJournal;
import com.common.android.desktop.NativeLibrary;

/**
 * The banner ad service. On the desktop it records every call in the {@link HostJournal}; {@link #ad()} loads,
 * fails and closes it on command or on a timer.
 */
public class BannerAdsJni {
    static {
        NativeLibrary.load();
    }

    private static final String NAME = "BannerAdsJni";

    private final DesktopAd ad = new DesktopAd(NAME, new DesktopAd.Reports() {
        public void loaded() {
            nativeOnBannerLoaded();
        }

        public void failed(String message) {
            nativeOnBannerFailed(message);
        }

        public void clicked() {
            nativeOnBannerClicked();
        }

        public void expanded() {
            nativeOnBannerExpanded();
        }

        public void collapsed() {
            nativeOnBannerCollapsed();
        }
    });
    private boolean autoShow;
    private int adViewWidth = 320;
    private int adViewHeight = 50;

    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeOnBannerLoaded();

    native void nativeOnBannerFailed(String message);

    native void nativeOnBannerClicked();

    native void nativeOnBannerCollapsed();

    native void nativeOnBannerExpanded();

    public DesktopAd ad() {
        return ad;
    }

    public synchronized void setAdViewSize(int width, int height) {
        adViewWidth = width;
        adViewHeight = height;
    }

    public void preload() {
        HostJournal.record(NAME, "preload");
        ad.preload();
    }

    public synchronized void setAutoShow(boolean autoShow) {
        HostJournal.record(NAME, "setAutoShow", autoShow);
        this.autoShow = autoShow;
    }

    public void show() {
        HostJournal.record(NAME, "show");
    }

    public synchronized boolean isAutoShow() {
        HostJournal.record(NAME, "isAutoShow");
        return autoShow;
    }

    public void setVisible(boolean visible) {
        HostJournal.record(NAME, "setVisible", visible);
    }

    public void remove() {
        HostJournal.record(NAME, "remove");
    }

    public void setDebugMode(boolean debug) {
        HostJournal.record(NAME, "setDebugMode", debug);
    }

    public void setLayout(int layout) {
        HostJournal.record(NAME, "setLayout", layout);
    }

    public synchronized int getAdViewWidth() {
        HostJournal.record(NAME, "getAdViewWidth");
        return adViewWidth;
    }

    public synchronized int getAdViewHeight() {
        HostJournal.record(NAME, "getAdViewHeight");
        return adViewHeight;
    }
}
