package com.common.android.ads.jni;

import com.common.android.desktop.DesktopAd;
import com.common.android.desktop.HostJournal;
import com.common.android.desktop.NativeLibrary;

/**
 * The cross-promotion ad service. On the desktop it records every call in the {@link HostJournal}; {@link #ad()} loads,
 * fails, opens and closes it on command or on a timer.
 */
public class CrosspromoAdsJni {
    static {
        NativeLibrary.load();
    }

    private static final String NAME = "CrosspromoAdsJni";

    private final DesktopAd ad = new DesktopAd(NAME, new DesktopAd.Reports() {
        public void loaded() {
            nativeOnCrosspromoLoaded();
        }

        public void failed(String message) {
            nativeOnCrosspromoFailed(message);
        }

        public void clicked() {
            nativeOnCrosspromoClicked();
        }

        public void expanded() {
            nativeOnCrosspromoExpanded();
        }

        public void collapsed() {
            nativeOnCrosspromoCollapsed();
        }
    });
    private boolean autoShow;

    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeOnCrosspromoLoaded();

    native void nativeOnCrosspromoFailed(String message);

    native void nativeOnCrosspromoClicked();

    native void nativeOnCrosspromoCollapsed();

    native void nativeOnCrosspromoExpanded();

    public DesktopAd ad() {
        return ad;
    }

    public void preload() {
        HostJournal.record(NAME, "preload");
        ad.preload();
    }

    public synchronized void setAutoShow(boolean autoShow) {
        HostJournal.record(NAME, "setAutoShow", autoShow);
        this.autoShow = autoShow;
    }

    /** Opens the ad when one is loaded. */
    public boolean show() {
        HostJournal.record(NAME, "show");
        return ad.open();
    }

    public synchronized boolean isAutoShow() {
        HostJournal.record(NAME, "isAutoShow");
        return autoShow;
    }

    public boolean isPreloaded() {
        HostJournal.record(NAME, "isPreloaded");
        return ad.isLoaded();
    }

    public void setDebugMode(boolean debug) {
        HostJournal.record(NAME, "setDebugMode", debug);
    }
}
