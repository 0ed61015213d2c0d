package com.common.android.desktop;

/** Runs a host report on a Java thread of its own, as the Android services do, and waits until it is made. */
public final class HostThreads {
    private HostThreads() {}

    public static void report(String name, Runnable report) {
        Thread thread = new Thread(report, name);
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
