package com.common.android.desktop;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;

/**
 * What the desktop host was asked, in order: one line per call, "Host.method(arguments)", with the name of the
 * thread that made it. Tests read it back, tell a method to throw, and watch the objects that crossed the
 * bridge to see that the native side keeps no reference to them.
 */
public final class HostJournal {
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();
    private static final Set<String> failing = new HashSet<>();
    private static final List<WeakReference<Object>> watched = new ArrayList<>();
    private static boolean watching;

    private HostJournal() {}

    /** Records a call; throws when the test has told "Host.method" to fail. */
    public static synchronized void record(String host, String method, Object... arguments) {
        StringBuilder line = new StringBuilder(host).append('.').append(method).append('(');
        for (int i = 0; i < arguments.length; ++i) {
            if (i > 0)
                line.append(", ");
            line.append(describe(arguments[i]));
            // Boxed values may be shared cached instances, reachable whatever the native side does.
            if (!(arguments[i] instanceof Number || arguments[i] instanceof Boolean))
                watch(arguments[i]);
        }
        calls.add(line.append(')').toString());
        threads.add(Thread.currentThread().getName());
        if (failing.contains(host + "." + method))
            throw new IllegalStateException("the desktop host was told to fail in " + host + "." + method);
    }

    public static synchronized String[] calls() {
        return calls.toArray(new String[0]);
    }

    /** The newest call; empty when there is none. */
    public static synchronized String last() {
        return calls.isEmpty() ? "" : calls.get(calls.size() - 1);
    }

    public static synchronized String lastThread() {
        return threads.isEmpty() ? "" : threads.get(threads.size() - 1);
    }

    public static synchronized void clear() {
        calls.clear();
        threads.clear();
    }

    /** "Host.method" throws from now on. */
    public static synchronized void failIn(String hostMethod) {
        failing.add(hostMethod);
    }

    public static synchronized void stopFailing() {
        failing.clear();
    }

    /** While on, every argument and every answer of the host is watched. */
    public static synchronized void setWatching(boolean on) {
        watching = on;
        watched.clear();
    }

    /** Watches an object the host hands to the native side, and passes it on. */
    public static synchronized <T> T watch(T object) {
        if (watching && object != null)
            watched.add(new WeakReference<>(object));
        return object;
    }

    /** How many watched objects are still reachable after collecting garbage. */
    public static int stillReachable() throws InterruptedException {
        int alive = 0;
        for (int attempt = 0; attempt < 10; ++attempt) {
            System.gc();
            Thread.sleep(10);
            alive = 0;
            synchronized (HostJournal.class) {
                for (WeakReference<Object> reference : watched)
                    if (reference.get() != null)
                        ++alive;
            }
            if (alive == 0)
                break;
        }
        return alive;
    }

    public static synchronized int watchedCount() {
        return watched.size();
    }

    static String describe(Object value) {
        if (value == null)
            return "null";
        if (value instanceof String)
            return "\"" + value + "\"";
        if (value instanceof Long)
            return value + "L";
        if (value instanceof Float)
            return value + "f";
        if (value instanceof Map) {
            StringBuilder text = new StringBuilder(value.getClass().getSimpleName()).append('{');
            boolean first = true;
            for (Map.Entry<?, ?> entry : new TreeMap<>((Map<?, ?>) value).entrySet()) {
                if (!first)
                    text.append(", ");
                first = false;
                text.append(describe(entry.getKey())).append('=').append(describe(entry.getValue()));
            }
            return text.append('}').toString();
        }
        return String.valueOf(value);
    }
}
