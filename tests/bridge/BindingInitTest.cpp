// Against the JVM: every service's nativeInit binds its binding, a failed lookup keeps what was found before
// it, a new host object lets the old one go, and native threads attach as "NativeThread".
#include "kit/JavaHost.h"

#include "bridge/Analytics.h"
#include "bridge/AnalyticsJNI.h"
#include "bridge/BannerAdsJNI.h"
#include "bridge/CrosspromoAds.h"
#include "bridge/CrosspromoAdsJNI.h"
#include "bridge/InterstitialAdsJNI.h"
#include "bridge/JNIHelper.h"
#include "bridge/MoreGamesJNI.h"
#include "bridge/NativeBannerAdsJNI.h"
#include "bridge/NewBlastJNI.h"
#include "bridge/RectAdsJNI.h"
#include "bridge/RuntimePermissionJNI.h"
#include "bridge/SystemFunctionJNI.h"
#include "bridge/ZPXInternalLibManager.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {
// The tests run nativeInit on Java host objects and then look at the native bindings from both
// ends: which methods a binding holds, and which Java calls reach the journal. The bindings are
// shared singletons, so a host object bound by one test stays bound for the next until another
// nativeInit replaces it. The remaining tests cover a lookup that stops halfway, the release of a
// replaced host object and the thread name Java sees.
struct Binding {
    const char* name;
    JNIBinding* binding;
    size_t methods;
};

TEST(BridgeBinding, EveryServiceBindsThroughItsNativeInit) {
    JavaHost::env();
    const std::vector<Binding> bindings = {
        {"banner", BannerAdsJNI::getInstance(), 10},
        {"rectangle", RectAdsJNI::getInstance(), 7},
        {"native banner", NativeBannerAdsJNI::getInstance(), 8},
        {"interstitial", InterstitialAdsJNI::getInstance(), 6},
        {"cross-promotion", CrosspromoAdsJNI::getInstance(), 6},
        {"analytics", AnalyticsJNI::getInstance(), 7},
        {"system", SystemFunctionJNI::getInstance(), 13},
        {"news blast", NewBlastJNI::getInstance(), 1},
        {"more games", MoreGamesJNI::getInstance(), 8},
        {"permission", RuntimePermissionJNI::getInstance(), 1},
    };
    // This needs a process in which no nativeInit has run yet, as a binding keeps its host object
    // once it has one.
    for (const Binding& b : bindings)
        EXPECT_FALSE(b.binding->hasHostObject()) << b.name;

    // The capture has to exist before the host starts, because the messages checked below are
    // logged while the bindings are initialised.
    engine::LogCapture capture;
    JavaHost::start();
    EXPECT_NE(JNIHelper::stJavaVM.load(), nullptr);
    EXPECT_FALSE(JavaHost::env()->ExceptionCheck());
    for (const Binding& b : bindings) {
        EXPECT_TRUE(b.binding->hasHostObject()) << b.name;
        // Method indices run from 0, so the banner's 10 methods are 0 to 9, and index 10 must be
        // empty. The pair of checks pins the exact number.
        for (size_t i = 0; i < b.methods; ++i)
            EXPECT_TRUE(b.binding->hasMethod(i)) << b.name << " method " << i;
        EXPECT_FALSE(b.binding->hasMethod(b.methods)) << b.name << " has no more methods";
    }
    EXPECT_EQ(capture.count("Failed!"), 0u);
    EXPECT_TRUE(capture.contains("initial JNI NativeBannerAds init init !4444"));
    EXPECT_TRUE(capture.contains("bool RuntimePermissionJNI::init(JNIEnv*, jobject)"));
}

TEST(BridgeBinding, AFailedLookupKeepsTheMethodsFoundBeforeIt) {
    JNIEnv* env = JavaHost::env();
    // The banner's host object has preload and setAutoShow, but its show answers nothing, where the
    // cross-promotion catalogue asks for show()Z: the lookup stops there.
    engine::LogCapture capture;
    CrosspromoAdsJNI::getInstance()->init(env, JavaHost::create("com/common/android/ads/jni/BannerAdsJni"));
    EXPECT_FALSE(env->ExceptionCheck()) << "the NoSuchMethodError must not reach Java";
    EXPECT_TRUE(capture.contains("JNI get Java method show Failed!"));

    JavaHost::clearCalls();
    CrosspromoAds* ads = CrosspromoAds::getInstance();
    // preload and setAutoShow were found before the lookup stopped, so they reach the banner
    // object. The other four make no call and the questions answer false. The banner host does
    // have setDebugMode, yet it stays unbound because the lookup never got that far.
    ads->preload();
    ads->setAutoShow(true);
    EXPECT_FALSE(ads->show());
    EXPECT_FALSE(ads->isAutoShow());
    EXPECT_FALSE(ads->isPreloaded());
    ads->setDebugMode(true);
    EXPECT_EQ(JavaHost::calls(),
              (std::vector<std::string>{"BannerAdsJni.preload()", "BannerAdsJni.setAutoShow(true)"}));

    // The host's own object binds completely.
    LocalRef host(env, JavaHost::create("com/common/android/ads/jni/CrosspromoAdsJni"));
    // Rebinding also repairs the shared singleton, which would otherwise keep calling the banner
    // object in later tests.
    JavaHost::call(host.get(), "nativeInit", "()V");
    JavaHost::clearCalls();
    // The answer is false just as it was without a method, so the journal line is what shows that
    // Java was reached.
    EXPECT_FALSE(ads->isPreloaded());
    EXPECT_EQ(JavaHost::lastCall(), "CrosspromoAdsJni.isPreloaded()");
}

TEST(BridgeBinding, ANewHostObjectLetsTheOldOneGo) {
    JNIEnv* env = JavaHost::env();
    JavaHost::setWatching(true);
    {
        // The block ends the local reference. With it alive, the object would be reachable
        // whatever the binding did, and the count of 1 would prove nothing.
        LocalRef first(env, JavaHost::create("com/common/android/system/SystemFunction"));
        JavaHost::watch(first.get());
        JavaHost::call(first.get(), "nativeInit", "()V");
    }
    EXPECT_EQ(JavaHost::stillReachable(), 1) << "the binding holds its host object";

    // The second object is not watched, so the count can fall to 0 although the binding now holds
    // this one.
    LocalRef second(env, JavaHost::create("com/common/android/system/SystemFunction"));
    JavaHost::call(second.get(), "nativeInit", "()V");
    EXPECT_EQ(JavaHost::stillReachable(), 0) << "the first host object is still held";
    JavaHost::clearCalls();
    ZPXInternalLibManager::getInstance()->rateUs();
    EXPECT_EQ(JavaHost::lastCall(), "SystemFunction.rateUs()");
}

TEST(BridgeBinding, ANativeThreadCallsJavaAsNativeThread) {
    JavaHost::env();
    JavaHost::start();
    // A new thread is unknown to the JVM until it attaches, so this call has to attach it first.
    // Joining before the journal is read makes sure the call has finished.
    std::thread worker([] { Analytics::getInstance()->sendScreenEvent("kelda2.0_map"); });
    worker.join();
    EXPECT_EQ(JavaHost::lastCall(), "AnalyticsCenterJni.sendScreenEvent(\"kelda2.0_map\")");
    EXPECT_EQ(JavaHost::lastThread(), "NativeThread");

    // The main thread was attached when it made the VM and keeps its name.
    Analytics::getInstance()->endSession();
    EXPECT_EQ(JavaHost::lastThread(), "main");
}
} // namespace
