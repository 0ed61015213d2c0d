package com.common.android.ads.jni;

/** An ad that sits in a view of the screen (banner, rectangle, native banner): shown, hidden and removed. */
public abstract class ViewAdsJni extends AdsJni {
    public void show() {
        record("show");
    }

    public void setVisible(boolean visible) {
        record("setVisible", visible);
    }

    public void remove() {
        record("remove");
    }
}
