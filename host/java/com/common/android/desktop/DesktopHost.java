package com.common.android.desktop;

import com.common.android.ads.jni.BannerAdsJni;
import com.common.android.ads.jni.CrosspromoAdsJni;
import com.common.android.ads.jni.InterstitialAdsJni;
import com.common.android.ads.jni.NativeBannerAdsJni;
import com.common.android.ads.jni.RectAdsJni;
import com.common.android.analyticscenter.AnalyticsCenterJni;
import com.common.android.moregame.MoreGamesJni;
import com.common.android.newsblast.NewsBlast;
import com.common.android.permission.PermissionJNI;
import com.common.android.system.SystemFunction;

/**
 * The desktop's Java part: makes one object of every service and hands each to the native side, as the
 * Android application does at start-up.
 */
public final class DesktopHost {
    private static BannerAdsJni banner;
    private static RectAdsJni rect;
    private static InterstitialAdsJni interstitial;
    private static CrosspromoAdsJni crosspromo;
    private static NativeBannerAdsJni nativeBanner;
    private static AnalyticsCenterJni analytics;
    private static SystemFunction system;
    private static NewsBlast newsBlast;
    private static MoreGamesJni moreGames;
    private static PermissionJNI permission;

    private DesktopHost() {}

    public static synchronized void start() {
        banner = new BannerAdsJni();
        banner.nativeInit();
        rect = new RectAdsJni();
        rect.nativeInit();
        interstitial = new InterstitialAdsJni();
        interstitial.nativeInit();
        crosspromo = new CrosspromoAdsJni();
        crosspromo.nativeInit();
        nativeBanner = new NativeBannerAdsJni();
        nativeBanner.nativeInit();
        analytics = new AnalyticsCenterJni();
        analytics.nativeInit();
        system = new SystemFunction();
        system.nativeInit();
        newsBlast = new NewsBlast();
        newsBlast.nativeInit();
        moreGames = new MoreGamesJni();
        moreGames.nativeInit();
        permission = new PermissionJNI();
        permission.nativeInit();
    }

    public static synchronized BannerAdsJni banner() {
        return banner;
    }

    public static synchronized RectAdsJni rect() {
        return rect;
    }

    public static synchronized InterstitialAdsJni interstitial() {
        return interstitial;
    }

    public static synchronized CrosspromoAdsJni crosspromo() {
        return crosspromo;
    }

    public static synchronized NativeBannerAdsJni nativeBanner() {
        return nativeBanner;
    }

    public static synchronized AnalyticsCenterJni analytics() {
        return analytics;
    }

    public static synchronized SystemFunction system() {
        return system;
    }

    public static synchronized NewsBlast newsBlast() {
        return newsBlast;
    }

    public static synchronized MoreGamesJni moreGames() {
        return moreGames;
    }

    public static synchronized PermissionJNI permission() {
        return permission;
    }
}
