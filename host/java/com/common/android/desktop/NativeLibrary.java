package com.common.android.desktop;

/**
 * Loads the game's native library once, so that the host classes' native methods bind to its entry points.
 * The path comes from the system property "makeover.native.library"; without it the library "game" is looked
 * up on java.library.path.
 */
public final class NativeLibrary {
    private static boolean loaded;

    private NativeLibrary() {}

    public static synchronized void load() {
        if (loaded)
            return;
        String path = System.getProperty("makeover.native.library");
        if (path != null && !path.isEmpty())
            System.load(path);
        else
            System.loadLibrary("game");
        loaded = true;
    }
}
