// Against the JVM: every report the host makes on a Java thread reaches its native handler on the engine
// thread at the next frame, never at once; a destruction is handed over the same way and gives way to an
// initialisation made after it.
#include "ScopedCallback.h"
#include "kit/JavaHost.h"

#include "bridge/AdsManager.h"
#include "bridge/NewBlastJNI.h"
#include "bridge/RuntimePermissionManager.h"
#include "bridge/SystemFunctionJNI.h"
#include "bridge/ZPXInternalLibManager.h"
#include "bridge/ZPXMoreGameManager.h"
#include "bridge/ZPXNativeAds.h"
#include "engine/app/Harness.h"
#include "engine/base/Log.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {
// What the native handlers heard, each with whether it ran on the engine (test) thread.
struct Heard {
    // Handlers append in the order they run; the table test clears the list before each report, so
    // what it then finds belongs to that report alone.
    std::vector<std::string> lines;
    // Taken when the object is built, so a Heard has to be created on the thread that steps the
    // harness; built elsewhere, it would mark every proper delivery as a wrong one.
    std::thread::id engineThread = std::this_thread::get_id();

    void add(const std::string& line) {
        // The thread is folded into the text, so one comparison with the expected line checks
        // message and thread together, and a failure prints which of the two was wrong.
        lines.push_back(std::this_thread::get_id() == engineThread ? line
                                                                   : line + " (off the engine thread)");
    }
};

// The # flag puts 0X before upper-case digits, so 0xaa2 becomes "0XAA2", the form the expected
// lines are written in. Even eight hex digits with prefix and terminator need only 11 of the 16
// characters.
std::string kind(ADS_TYPE type) {
    char text[16];
    std::snprintf(text, sizeof text, "%#X", static_cast<unsigned>(type));
    return text;
}

// The native handlers bound to `heard` while this lives, and put back as they were after.
class Listening {
public:
    // Each member takes over one callback slot of a singleton for its own lifetime. The lambdas
    // hold heard by reference, so the Heard must outlive this object; the tests declare it first,
    // and locals are destroyed in reverse order.
    explicit Listening(Heard& heard)
        : _loaded(ads()->onAdLoaded, [&](ADS_TYPE type) { heard.add("loaded " + kind(type)); }),
          _failed(ads()->onAdLoadFailed,
                  [&](const std::string& message, ADS_TYPE type) {
                      heard.add("failed \"" + message + "\" " + kind(type));
                  }),
          _clicked(ads()->onAdClicked, [&](ADS_TYPE type) { heard.add("clicked " + kind(type)); }),
          _expanded(ads()->onAdExpanded, [&](ADS_TYPE type) { heard.add("expanded " + kind(type)); }),
          _collapsed(ads()->onAdCollapsed, [&](ADS_TYPE type) { heard.add("collapsed " + kind(type)); }),
          _nativeLoaded(nativeAds()->onAdLoaded, [&] { heard.add("native loaded"); }),
          _nativeFailed(nativeAds()->onAdLoadFailed,
                        [&](const std::string& message) { heard.add("native failed \"" + message + "\""); }),
          _nativeClicked(nativeAds()->onAdClicked, [&] { heard.add("native clicked"); }),
          _nativeExpanded(nativeAds()->onAdExpanded, [&] { heard.add("native expanded"); }),
          _nativeCollapsed(nativeAds()->onAdCollapsed, [&] { heard.add("native collapsed"); }),
          _images(ZPXMoreGameManager::getInstance()->downloadImagesFinished,
                  [&] { heard.add("images downloaded"); }),
          _permission(RuntimePermissionManager::getInstance()->callback, [&](int code, bool granted) {
              heard.add("permission " + std::to_string(code) + (granted ? " granted" : " denied"));
          }) {}

private:
    static AdsManager* ads() { return AdsManager::getInstance(); }
    static ZPXNativeAds* nativeAds() { return ZPXNativeAds::getInstance(); }

    ScopedCallback<void(ADS_TYPE)> _loaded;
    ScopedCallback<void(const std::string&, ADS_TYPE)> _failed;
    ScopedCallback<void(ADS_TYPE)> _clicked, _expanded, _collapsed;
    ScopedCallback<void()> _nativeLoaded;
    ScopedCallback<void(const std::string&)> _nativeFailed;
    ScopedCallback<void()> _nativeClicked, _nativeExpanded, _nativeCollapsed, _images;
    ScopedCallback<void(int, bool)> _permission;
};

// Calls the DesktopAd command of the service, which reports from a Java thread of its own.
std::function<void()> adReport(const char* service, const char* command) {
    // The lambda keeps the two pointers, not copies of the text, so callers must pass strings that
    // outlive it; the table below uses literals. The ad object is looked up when the report fires,
    // not when the table is built.
    return [service, command] {
        LocalRef ad(JavaHost::env(), JavaHost::ad(service));
        JavaHost::call(ad.get(), command, "()V");
    };
}

std::function<void()> adFailure(const char* service, const char* message) {
    return [service, message] {
        LocalRef ad(JavaHost::env(), JavaHost::ad(service));
        // A null message goes to Java as a null string instead of through NewStringUTF, which
        // needs real characters. The row that uses it expects the handler to hear an empty
        // message.
        LocalRef text(JavaHost::env(), message ? JavaHost::env()->NewStringUTF(message) : nullptr);
        JavaHost::call(ad.get(), "reportFailed", "(Ljava/lang/String;)V", text.get());
    };
}

struct Report {
    const char* name;
    std::function<void()> fire;
    std::string heard;
};

TEST(BridgeEvents, EveryHostReportReachesItsHandlerOnTheEngineThreadAtTheNextFrame) {
    JavaHost::env();
    engine::Harness harness;
    JavaHost::start();
    harness.step();
    Heard heard;
    Listening listening(heard);
    // Within each ad kind the collapse comes before the expansion, so the last event of that kind
    // is an opening. The full-screen check after the loop rests on this order; keep it when adding
    // or moving rows.
    const std::vector<Report> reports = {
        {"banner loaded", adReport("banner", "reportLoaded"), "loaded 0XAA0"},
        {"banner failed", adFailure("banner", "no fill"), "failed \"no fill\" 0XAA0"},
        {"banner clicked", adReport("banner", "reportClicked"), "clicked 0XAA0"},
        {"banner collapsed", adReport("banner", "reportCollapsed"), "collapsed 0XAA0"},
        {"banner expanded", adReport("banner", "reportExpanded"), "expanded 0XAA0"},
        {"rectangle loaded", adReport("rect", "reportLoaded"), "loaded 0XAA1"},
        {"rectangle failed", adFailure("rect", "timeout"), "failed \"timeout\" 0XAA1"},
        {"rectangle clicked", adReport("rect", "reportClicked"), "clicked 0XAA1"},
        {"rectangle collapsed", adReport("rect", "reportCollapsed"), "collapsed 0XAA1"},
        {"rectangle expanded", adReport("rect", "reportExpanded"), "expanded 0XAA1"},
        {"interstitial loaded", adReport("interstitial", "reportLoaded"), "loaded 0XAA2"},
        {"interstitial failed without a message", adFailure("interstitial", nullptr), "failed \"\" 0XAA2"},
        {"interstitial clicked", adReport("interstitial", "reportClicked"), "clicked 0XAA2"},
        {"interstitial collapsed", adReport("interstitial", "reportCollapsed"), "collapsed 0XAA2"},
        {"interstitial expanded", adReport("interstitial", "reportExpanded"), "expanded 0XAA2"},
        {"cross-promotion loaded", adReport("crosspromo", "reportLoaded"), "loaded 0XAA3"},
        {"cross-promotion failed", adFailure("crosspromo", "no fill"), "failed \"no fill\" 0XAA3"},
        {"cross-promotion clicked", adReport("crosspromo", "reportClicked"), "clicked 0XAA3"},
        {"cross-promotion collapsed", adReport("crosspromo", "reportCollapsed"), "collapsed 0XAA3"},
        {"cross-promotion expanded", adReport("crosspromo", "reportExpanded"), "expanded 0XAA3"},
        {"native banner loaded", adReport("nativeBanner", "reportLoaded"), "native loaded"},
        {"native banner failed", adFailure("nativeBanner", "no fill"), "native failed \"no fill\""},
        {"native banner clicked", adReport("nativeBanner", "reportClicked"), "native clicked"},
        {"native banner collapsed", adReport("nativeBanner", "reportCollapsed"), "native collapsed"},
        {"native banner expanded", adReport("nativeBanner", "reportExpanded"), "native expanded"},
        {"more-games images downloaded",
         [] {
             LocalRef host(JavaHost::env(), JavaHost::service("moreGames"));
             JavaHost::call(host.get(), "reportIconsDownloaded", "()V");
         },
         "images downloaded"},
        {"permission granted",
         [] {
             LocalRef host(JavaHost::env(), JavaHost::service("permission"));
             JavaHost::call(host.get(), "answer", "(IZ)V", 1, JNI_TRUE);
         },
         "permission 1 granted"},
        {"permission denied",
         [] {
             LocalRef host(JavaHost::env(), JavaHost::service("permission"));
             JavaHost::call(host.get(), "answer", "(IZ)V", 3, JNI_FALSE);
         },
         "permission 3 denied"},
    };
    // Rows share one harness, one Heard and the manager's state, so they run in the order of the
    // table. Each must be delivered by a single step, which also means that its report has to be
    // queued by the time fire returns.
    for (const Report& report : reports) {
        heard.lines.clear();
        report.fire();
        EXPECT_TRUE(heard.lines.empty()) << report.name << ": ran before the frame";
        harness.step();
        // The whole list is compared, so a report delivered twice, or to a second handler as well,
        // fails just as a missing one does.
        EXPECT_EQ(heard.lines, std::vector<std::string>{report.heard}) << report.name;
    }
    // The manager counted the full-screen ads that opened after their closes.
    EXPECT_TRUE(AdsManager::getInstance()->isFullScreenShowing());
}

TEST(BridgeEvents, AnAnswerWithoutCallbackIsLoggedAndDropped) {
    JavaHost::env();
    engine::Harness harness;
    JavaHost::start();
    LocalRef host(JavaHost::env(), JavaHost::service("permission"));
    // Answered with no Listening in place, so this test binds nothing to receive it. The capture
    // opens only after this call, which ties the lines checked below to the frame.
    JavaHost::call(host.get(), "answer", "(IZ)V", 1, JNI_TRUE);
    engine::LogCapture capture;
    harness.step();
    EXPECT_TRUE(
        capture.contains("----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted"));
    // The line above shows that the answer arrived; the absence of this one is the sign that it
    // was not passed on.
    EXPECT_FALSE(capture.contains("notify to callback"));
}

TEST(BridgeEvents, DestructionIsHandedOverAndGivesWayToANewerInitialisation) {
    JNIEnv* env = JavaHost::env();
    engine::Harness harness;
    JavaHost::start();
    ZPXInternalLibManager* system = ZPXInternalLibManager::getInstance();
    LocalRef systemHost(env, JavaHost::service("system"));
    LocalRef newsHost(env, JavaHost::service("newsBlast"));

    JavaHost::call(systemHost.get(), "destroy", "()V");
    JavaHost::call(newsHost.get(), "destroy", "()V");
    // Both Java objects have been told to go, yet the engine still holds its host object, because
    // the destruction only takes effect in the step that follows.
    EXPECT_TRUE(SystemFunctionJNI::getInstance()->hasHostObject()) << "the engine thread has not run yet";
    harness.step();
    EXPECT_FALSE(SystemFunctionJNI::getInstance()->hasHostObject());
    EXPECT_FALSE(NewBlastJNI::getInstance()->hasHostObject());
    // Empties the record of Java calls, so that the check after the block sees only what the calls
    // made without a host did.
    JavaHost::clearCalls();
    {
        engine::LogCapture capture;
        EXPECT_TRUE(system->checkNetworkAvailable());
        EXPECT_EQ(system->getSDCardPath(), "");
        system->doNewsBlast();
        EXPECT_TRUE(capture.contains("SystemFunctionJNI::checkNetworkAvailable() failed!"));
        EXPECT_TRUE(capture.contains("NewBlastJNI::doNewsBlast() failed!"));
    }
    EXPECT_TRUE(JavaHost::calls().empty());

    // The activity made anew: the old object lets go and a new one is handed over before the engine thread
    // runs again; the queued destruction must not wipe it.
    JavaHost::call(systemHost.get(), "nativeInit", "()V");
    LocalRef systemAgain(env, JavaHost::create("com/common/android/system/SystemFunction"));
    // False is the telling value: with no host the answer is true, so a false further down can
    // only come from a Java object that was asked.
    JavaHost::call(systemAgain.get(), "setNetworkAvailable", "(Z)V", JNI_FALSE);
    // The old object's destroy comes before the new one's nativeInit, with no step between them. A
    // destruction that cleared the host object unconditionally when its turn came would take the
    // new one with it.
    JavaHost::call(systemHost.get(), "destroy", "()V");
    JavaHost::call(systemAgain.get(), "nativeInit", "()V");
    harness.stepFrames(2);
    EXPECT_TRUE(SystemFunctionJNI::getInstance()->hasHostObject());
    EXPECT_FALSE(system->checkNetworkAvailable());
    EXPECT_EQ(JavaHost::lastCall(), "SystemFunction.checkNetworkAvailable()");
}
} // namespace

namespace {
// The desktop ads' timers stopped (as the window does when it closes) report nothing due later; a preload
// after the stop sets them going again.
TEST(BridgeEvents, StoppedAdTimersDropTheLoadsDueLaterAndStartAgainOnTheNextPreload) {
    JNIEnv* env = JavaHost::env();
    engine::Harness harness;
    JavaHost::start();
    harness.step();
    Heard heard;
    Listening listening(heard);
    LocalRef ad(env, JavaHost::ad("interstitial"));
    // The signature's J is a 64-bit value, hence the cast. The 150 ms leave time to stop the
    // timers before the load falls due.
    JavaHost::call(ad.get(), "setLoadDelayMillis", "(J)V", static_cast<jlong>(150));
    JavaHost::call(ad.get(), "preload", "()V");
    JavaHost::callStatic("com/common/android/desktop/DesktopAd", "stopTimers", "()V");
    // Sleeping 400 ms goes well past the 150 ms delay, so a load that survived the stop would have
    // been reported and be waiting for the next step.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    harness.step();
    // The streamed front() is evaluated only when the check fails, which is when the list has a
    // line to show.
    EXPECT_TRUE(heard.lines.empty()) << heard.lines.front();

    JavaHost::call(ad.get(), "setLoadDelayMillis", "(J)V", static_cast<jlong>(0));
    JavaHost::call(ad.get(), "preload", "()V");
    // The load is reported from another thread, so its arrival is polled: up to 200 rounds of 10
    // ms, about two seconds, ending at the first line heard.
    for (int frame = 0; frame < 200 && heard.lines.empty(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        harness.step();
    }
    EXPECT_EQ(heard.lines, std::vector<std::string>{"loaded 0XAA2"});
    // The second preload set the timers going again, so they are stopped once more before the
    // handlers and the harness go away.
    JavaHost::callStatic("com/common/android/desktop/DesktopAd", "stopTimers", "()V");
}
} // namespace
