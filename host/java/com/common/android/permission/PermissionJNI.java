package com.common.android.permission;

import com.common.android.desktop.HostJournal;
import com.common.android.desktop.HostThreads;
import com.common.android.desktop.NativeLibrary;

/**
 * The runtime permission service. On the desktop there is nobody to ask: every request is recorded in the
 * {@link HostJournal} and answered granted, from a Java thread of its own, unless told otherwise.
 */
public class PermissionJNI {
    static {
        NativeLibrary.load();
    }

    private static final String NAME = "PermissionJNI";

    private boolean answers = true;
    private boolean granted = true;

    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeNotifyGranted(int requestCode, boolean granted);

    // Settings and commands.

    /** Whether requests are answered at all, and with what. */
    public synchronized void setAnswer(boolean answers, boolean granted) {
        this.answers = answers;
        this.granted = granted;
    }

    /** Answers a request, from a Java thread of its own. */
    public void answer(int requestCode, boolean isGranted) {
        HostThreads.report(NAME, () -> nativeNotifyGranted(requestCode, isGranted));
    }

    // The service.

    public void requestRuntimePermissions(int requestCode, long permissions) {
        HostJournal.record(NAME, "requestRuntimePermissions", requestCode, permissions);
        boolean answer;
        boolean isGranted;
        synchronized (this) {
            answer = answers;
            isGranted = granted;
        }
        if (answer)
            answer(requestCode, isGranted);
    }
}
