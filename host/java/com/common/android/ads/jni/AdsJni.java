package com.common.android.ads.jni;

import com.common.android.desktop.DesktopAd;
import com.common.android.desktop.HostJournal;
import com.common.android.desktop.NativeLibrary;

/**
 * What every ad service shares. On the desktop each call is recorded in the {@link HostJournal} under the
 * service's class name, and {@link #ad()} loads, fails, opens and closes the ad on command or on a timer. Each
 * service declares its own native methods (their names follow its class) and reports through them.
 */
public abstract class AdsJni {
    static {
        NativeLibrary.load();
    }

    private final String name = getClass().getSimpleName();
    private final DesktopAd ad = new DesktopAd(name, new DesktopAd.Reports() {
        public void loaded() {
            reportLoaded();
        }

        public void failed(String message) {
            reportFailed(message);
        }

        public void clicked() {
            reportClicked();
        }

        public void expanded() {
            reportExpanded();
        }

        public void collapsed() {
            reportCollapsed();
        }
    });
    private boolean autoShow;

    protected abstract void reportLoaded();

    protected abstract void reportFailed(String message);

    protected abstract void reportClicked();

    protected abstract void reportExpanded();

    protected abstract void reportCollapsed();

    public DesktopAd ad() {
        return ad;
    }

    /** Records the call under this service's name. */
    protected void record(String method, Object... arguments) {
        HostJournal.record(name, method, arguments);
    }

    public void preload() {
        record("preload");
        ad.preload();
    }

    public synchronized void setAutoShow(boolean autoShow) {
        record("setAutoShow", autoShow);
        this.autoShow = autoShow;
    }

    public synchronized boolean isAutoShow() {
        record("isAutoShow");
        return autoShow;
    }

    public void setDebugMode(boolean debug) {
        record("setDebugMode", debug);
    }
}
