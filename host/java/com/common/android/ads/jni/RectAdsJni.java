package com.common.android.ads.jni;

import com.common.android.desktop.DesktopAd;
import com.common.android.desktop.HostJournal;
import com.common.android.desktop.NativeLibrary;

/**
 * The rectangle ad service. On the desktop it records every call in the {@link HostJournal}; {@link #ad()} loads,
 * fails and closes it on command or on a timer.
 */
public class RectAdsJni {
    static {
        NativeLibrary.load();
    }

    private static final String NAME = "RectAdsJni";

    private final DesktopAd ad = new DesktopAd(NAME, new DesktopAd.Reports() {
        public void loaded() {
            nativeOnRectLoaded();
        }

        public void failed(String message) {
            nativeOnRectFailed(message);
        }

        public void clicked() {
            nativeOnRectClicked();
        }

        public void expanded() {
            nativeOnRectExpanded();
        }

        public void collapsed() {
            nativeOnRectCollapsed();
        }
    });
    private boolean autoShow;

    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeOnRectLoaded();

    native void nativeOnRectFailed(String message);

    native void nativeOnRectClicked();

    native void nativeOnRectCollapsed();

    native void nativeOnRectExpanded();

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
}
