// The 39 entry points are exported from the game library under their JNI names, so that a JVM binds them.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {
// The listed names are looked up one by one in the already loaded game library. A JVM finds a
// native method by a name built from "Java_", the package and class with underscores for dots, and
// the method name. A function that is renamed, mangled by C++ or hidden would therefore still
// compile and only fail when Java first calls it. The test needs no JVM to catch this.
const char* const kEntryPoints[] = {
    "Java_com_common_android_ads_jni_BannerAdsJni_nativeInit",
    "Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerLoaded",
    "Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerFailed",
    "Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerClicked",
    "Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerCollapsed",
    "Java_com_common_android_ads_jni_BannerAdsJni_nativeOnBannerExpanded",
    "Java_com_common_android_ads_jni_RectAdsJni_nativeInit",
    "Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectLoaded",
    "Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectFailed",
    "Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectClicked",
    "Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectCollapsed",
    "Java_com_common_android_ads_jni_RectAdsJni_nativeOnRectExpanded",
    "Java_com_common_android_ads_jni_InterstitialAdsJni_nativeInit",
    "Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialLoaded",
    "Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialFailed",
    "Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialClicked",
    "Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialCollapsed",
    "Java_com_common_android_ads_jni_InterstitialAdsJni_nativeOnInterstitialExpanded",
    "Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeInit",
    "Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoLoaded",
    "Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoFailed",
    "Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoClicked",
    "Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoCollapsed",
    "Java_com_common_android_ads_jni_CrosspromoAdsJni_nativeOnCrosspromoExpanded",
    "Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeInit",
    "Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsLoaded",
    "Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsFailed",
    "Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsClicked",
    "Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsCollapsed",
    "Java_com_common_android_ads_jni_NativeBannerAdsJni_nativeOnNativeAdsExpanded",
    "Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit",
    "Java_com_common_android_system_SystemFunction_nativeInit",
    "Java_com_common_android_system_SystemFunction_nativeDestroy",
    "Java_com_common_android_newsblast_NewsBlast_nativeInit",
    "Java_com_common_android_newsblast_NewsBlast_nativeDestroy",
    "Java_com_common_android_moregame_MoreGamesJni_nativeInit",
    "Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded",
    "Java_com_common_android_permission_PermissionJNI_nativeInit",
    "Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted",
};

TEST(BridgeEntryPoints, AllThirtyNineAreExportedFromTheGameLibrary) {
    // RTLD_NOLOAD returns a handle only if the library is already in the process and never loads
    // it. The assertion must stop the test on null, since a null handle can mean the default
    // search scope to dlsym, which would look beyond this library.
    void* library = dlopen(GAME_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the test links the game library, so it is loaded already";
    // Guards the table itself, as a row lost from it would otherwise go unnoticed: five ad classes
    // with 6 names each make 30, and the other services add 9.
    EXPECT_EQ(std::size(kEntryPoints), 39u);
    for (const char* name : kEntryPoints)
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // Gives back the reference that dlopen added. The library stays loaded because the test is
    // linked against it.
    dlclose(library);
}
} // namespace
