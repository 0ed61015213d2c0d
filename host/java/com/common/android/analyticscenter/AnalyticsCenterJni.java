package com.common.android.analyticscenter;

import com.common.android.desktop.HostJournal;
import com.common.android.desktop.NativeLibrary;
import java.util.HashMap;

/** The analytics service. On the desktop it records every report in the {@link HostJournal}. */
public class AnalyticsCenterJni {
    static {
        NativeLibrary.load();
    }

    private static final String NAME = "AnalyticsCenterJni";

    private boolean debugMode;

    /** Hands this object to the native side. */
    public native void nativeInit();

    public void sendEvent(String name, String value) {
        HostJournal.record(NAME, "sendEvent", name, value);
    }

    public void sendEvent(String name, HashMap<String, String> values) {
        HostJournal.record(NAME, "sendEvent", name, values);
    }

    public void sendEvent(String category, String action, String label, long value) {
        HostJournal.record(NAME, "sendEvent", category, action, label, value);
    }

    public void sendScreenEvent(String screenName) {
        HostJournal.record(NAME, "sendScreenEvent", screenName);
    }

    public synchronized void setDebugMode(boolean debug) {
        HostJournal.record(NAME, "setDebugMode", debug);
        debugMode = debug;
    }

    public void endSession() {
        HostJournal.record(NAME, "endSession");
    }

    public synchronized boolean getDebugMode() {
        HostJournal.record(NAME, "getDebugMode");
        return debugMode;
    }
}
