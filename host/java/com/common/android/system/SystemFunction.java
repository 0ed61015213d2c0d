package com.common.android.system;

import com.common.android.desktop.HostJournal;
import com.common.android.desktop.HostThreads;
import com.common.android.desktop.NativeLibrary;
import java.io.File;

/**
 * The system services. On the desktop every call is recorded in the {@link HostJournal}; alerts, toasts, the
 * media index, rate-us and mail do nothing more. The storage path is the folder named by the system property
 * "makeover.storage" or the environment setting MAKEOVER_STORAGE, else "makeover/storage" in the user's data
 * folder; it is created when asked for. Asset folders are counted in the resource folder named by
 * "makeover.resources" or MAKEOVER_RESOURCES.
 */
public class SystemFunction {
    static {
        NativeLibrary.load();
    }

    private static final String NAME = "SystemFunction";

    private boolean storageSet;
    private String storage;
    private boolean networkAvailable = true;
    private boolean tablet;
    private float density = 1.0f;
    private boolean rated;

    /** Hands this object to the native side. */
    public native void nativeInit();

    native void nativeDestroy();

    // Settings and commands.

    /** Answers this storage path (null and "" included) in place of the configured folder. */
    public synchronized void setStoragePath(String path) {
        storage = path;
        storageSet = true;
    }

    public synchronized void setNetworkAvailable(boolean available) {
        networkAvailable = available;
    }

    public synchronized void setTablet(boolean isTablet) {
        tablet = isTablet;
    }

    public synchronized void setDensityScale(float scale) {
        density = scale;
    }

    public synchronized void setRated(boolean hasRated) {
        rated = hasRated;
    }

    /** The host lets the native side go, from a Java thread of its own. */
    public void destroy() {
        HostThreads.report(NAME, this::nativeDestroy);
    }

    // The service.

    public void popAlertDialog(String message) {
        HostJournal.record(NAME, "popAlertDialog", message);
    }

    public void makeToast(String message) {
        HostJournal.record(NAME, "makeToast", message);
    }

    public void refreshDCIM(String filePath) {
        HostJournal.record(NAME, "refreshDCIM", filePath);
    }

    public int listAssetFiles(String folder) {
        HostJournal.record(NAME, "listAssetFiles", folder);
        String root = setting("makeover.resources", "MAKEOVER_RESOURCES");
        if (root == null)
            return 0;
        File[] files = new File(root, folder).listFiles(File::isFile);
        return files == null ? 0 : files.length;
    }

    public synchronized String getSdCardPath() {
        HostJournal.record(NAME, "getSdCardPath");
        if (storageSet)
            return HostJournal.watch(storage == null ? null : new String(storage));
        String path = setting("makeover.storage", "MAKEOVER_STORAGE");
        if (path == null) {
            String data = System.getenv("XDG_DATA_HOME");
            if (data == null || data.isEmpty())
                data = System.getProperty("user.home") + "/.local/share";
            path = data + "/makeover/storage";
        }
        new File(path).mkdirs();
        return HostJournal.watch(new String(path));
    }

    public synchronized boolean checkNetworkAvailable() {
        HostJournal.record(NAME, "checkNetworkAvailable");
        return networkAvailable;
    }

    public synchronized boolean isTablet() {
        HostJournal.record(NAME, "isTablet");
        return tablet;
    }

    public synchronized float densityScale() {
        HostJournal.record(NAME, "densityScale");
        return density;
    }

    public void rateUs() {
        HostJournal.record(NAME, "rateUs");
    }

    public void sendMailByIntent(String subject, String body) {
        HostJournal.record(NAME, "sendMailByIntent", subject, body);
    }

    public void sendEmailAndFilePic(String subject, String body, String filePath) {
        HostJournal.record(NAME, "sendEmailAndFilePic", subject, body, filePath);
    }

    public void endSession() {
        HostJournal.record(NAME, "endSession");
    }

    public synchronized boolean isRate() {
        HostJournal.record(NAME, "isRate");
        return rated;
    }

    private static String setting(String property, String environment) {
        String value = System.getProperty(property);
        if (value == null || value.isEmpty())
            value = System.getenv(environment);
        return value == null || value.isEmpty() ? null : value;
    }
}
