package com.common.android.newsblast;

import com.common.android.desktop.HostJournal;
import com.common.android.desktop.HostThreads;
import com.common.android.desktop.NativeLibrary;

/** The news-blast service. On the desktop it records its calls in the {@link HostJournal}. */
public class NewsBlast {
    static {
        NativeLibrary.load();
    }

    private static final String NAME = "NewsBlast";

    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeDestroy();

    /** The host lets the native side go, from a Java thread of its own. */
    public void destroy() {
        HostThreads.report(NAME, this::nativeDestroy);
    }

    public void doNewsBlast_always() {
        HostJournal.record(NAME, "doNewsBlast_always");
    }
}
