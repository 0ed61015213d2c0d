package com.common.android.desktop;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * The desktop stand-in for one ad: it loads, fails, opens and closes on command, or on a timer once told to.
 *
 * <p>By default nothing happens by itself: a preload loads nothing, and only a loaded full-screen ad can be
 * opened. The commands report at once from a Java thread of their own and return once the report is made.
 * With a load delay set, every preload reports loaded (or the set failure) after that delay; with a show time
 * set, an opened ad reports closed after that time. Both timers run on the daemon thread "DesktopAds", until
 * {@link #stopTimers}.
 */
public final class DesktopAd {
    /** The native reports of one ad kind. */
    public interface Reports {
        void loaded();

        void failed(String message);

        void clicked();

        void expanded();

        void collapsed();
    }

    private static ScheduledExecutorService timer;

    private final String name;
    private final Reports reports;
    private boolean loaded;
    private long loadDelayMillis = -1;
    private String failure;
    private long showMillis = -1;
    private boolean open;

    public DesktopAd(String name, Reports reports) {
        this.name = name;
        this.reports = reports;
    }

    /** On the timer thread, made again after a stop. */
    private static synchronized void schedule(Runnable task, long delayMillis) {
        if (timer == null) {
            timer = Executors.newSingleThreadScheduledExecutor(runnable -> {
                Thread thread = new Thread(runnable, "DesktopAds");
                thread.setDaemon(true);
                return thread;
            });
        }
        timer.schedule(task, delayMillis, TimeUnit.MILLISECONDS);
    }

    /**
     * Drops every timed load and close not yet due and waits for one under way: no timer reports after this
     * returns, so that the game can go (a daemon thread would otherwise call into it while the process exits).
     * A later preload or open starts the timer again.
     */
    public static void stopTimers() {
        ScheduledExecutorService stopping;
        synchronized (DesktopAd.class) {
            stopping = timer;
            timer = null;
        }
        if (stopping == null)
            return;
        stopping.shutdownNow();
        try {
            stopping.awaitTermination(5, TimeUnit.SECONDS);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    // Settings.

    /** Whether an ad is loaded and can be opened. */
    public synchronized void setLoaded(boolean loaded) {
        this.loaded = loaded;
    }

    public synchronized boolean isLoaded() {
        return loaded;
    }

    /** After each preload, report loaded (or the failure) after this many milliseconds; -1: never. */
    public synchronized void setLoadDelayMillis(long millis) {
        loadDelayMillis = millis;
    }

    /** The timed loads fail with this message; null: they succeed. */
    public synchronized void setFailure(String message) {
        failure = message;
    }

    /** An opened ad closes after this many milliseconds; -1: only on command. */
    public synchronized void setShowMillis(long millis) {
        showMillis = millis;
    }

    // What the host class does when the native side asks.

    public synchronized void preload() {
        if (loadDelayMillis < 0)
            return;
        final String message = failure;
        schedule(() -> {
            if (message != null) {
                reports.failed(message);
            } else {
                setLoaded(true);
                reports.loaded();
            }
        }, loadDelayMillis);
    }

    /**
     * Opens a loaded full-screen ad: reports it expanded before answering true, and closes it after the show
     * time. Without a loaded ad, answers false.
     */
    public boolean open() {
        long closeAfter;
        synchronized (this) {
            if (!loaded)
                return false;
            loaded = false;
            open = true;
            closeAfter = showMillis;
        }
        reports.expanded();
        if (closeAfter >= 0)
            schedule(this::closeIfOpen, closeAfter);
        return true;
    }

    /** Whether an opened ad has not closed yet. */
    public synchronized boolean isOpen() {
        return open;
    }

    /** Closes an open ad, as a click on it does, reported from a Java thread of its own; else nothing. */
    public void close() {
        HostThreads.report(name, this::closeIfOpen);
    }

    private void closeIfOpen() {
        synchronized (this) {
            if (!open)
                return;
            open = false;
        }
        reports.collapsed();
    }

    // Commands, each reported from a Java thread of its own.

    public void reportLoaded() {
        setLoaded(true);
        HostThreads.report(name, reports::loaded);
    }

    public void reportFailed(String message) {
        HostThreads.report(name, () -> reports.failed(message));
    }

    public void reportClicked() {
        HostThreads.report(name, reports::clicked);
    }

    public void reportExpanded() {
        HostThreads.report(name, reports::expanded);
    }

    public void reportCollapsed() {
        synchronized (this) {
            open = false;
        }
        HostThreads.report(name, reports::collapsed);
    }
}
