package com.common.android.moregame;

import com.common.android.desktop.HostJournal;
import com.common.android.desktop.HostThreads;
import com.common.android.desktop.NativeLibrary;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;

/**
 * The more-games cross-promotion service. On the desktop nothing is downloaded: the images are the files the
 * test or the runner names with {@link #setImages}, and "init" reports them downloaded when there are any.
 * Every call is recorded in the {@link HostJournal}.
 */
public class MoreGamesJni {
    static {
        NativeLibrary.load();
    }

    private static final String NAME = "MoreGamesJni";

    private String buttonImage;
    private String smallButtonImage;
    private String firstIcon;
    private String defaultIcon;
    private final ArrayList<String> icons = new ArrayList<>();

    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeMoreGamesIconDownloaded();

    // Settings and commands.

    /** The paths the host answers; null for a path it does not have. */
    public synchronized void setImages(String button, String smallButton, String first, String defaultAppIcon,
                                       String[] iconPaths) {
        buttonImage = button;
        smallButtonImage = smallButton;
        firstIcon = first;
        defaultIcon = defaultAppIcon;
        icons.clear();
        if (iconPaths != null)
            icons.addAll(Arrays.asList(iconPaths));
    }

    /** Reports the images downloaded, from a Java thread of its own. */
    public void reportIconsDownloaded() {
        HostThreads.report(NAME, this::nativeMoreGamesIconDownloaded);
    }

    // The service.

    public void init() {
        HostJournal.record(NAME, "init");
        boolean haveImages;
        synchronized (this) {
            haveImages = buttonImage != null || smallButtonImage != null || firstIcon != null;
        }
        if (haveImages)
            reportIconsDownloaded();
    }

    public void refreshIcons() {
        HostJournal.record(NAME, "refreshIcons");
    }

    public void show(int animationType, HashMap<String, String> values) {
        HostJournal.record(NAME, "show", animationType, values);
    }

    public synchronized ArrayList<String> getIconsPath() {
        HostJournal.record(NAME, "getIconsPath");
        ArrayList<String> copy = new ArrayList<>();
        for (String icon : icons)
            copy.add(icon == null ? null : HostJournal.watch(new String(icon)));
        return HostJournal.watch(copy);
    }

    public synchronized String getButtonImagePath() {
        HostJournal.record(NAME, "getButtonImagePath");
        return fresh(buttonImage);
    }

    public synchronized String getDefaultAppIconPath() {
        HostJournal.record(NAME, "getDefaultAppIconPath");
        return fresh(defaultIcon);
    }

    public synchronized String getFirstAppIconPath() {
        HostJournal.record(NAME, "getFirstAppIconPath");
        return fresh(firstIcon);
    }

    public synchronized String getSmallButtonImagePath() {
        HostJournal.record(NAME, "getSmallButtonImagePath");
        return fresh(smallButtonImage);
    }

    // A new string each time, so that a reference the native side kept would show.
    private static String fresh(String path) {
        return path == null ? null : HostJournal.watch(new String(path));
    }
}
