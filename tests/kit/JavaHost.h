// The Java host in the test process: a JVM over the host jar (with checked JNI), made on the first call and
// kept until the process ends, since HotSpot makes one VM per process. The calling (main) thread is attached
// as the VM's first thread and plays the engine thread.
#pragma once

#include <jni.h>
#include <string>
#include <vector>

// A local reference deleted when it goes out of scope.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject object) : _env(env), _object(object) {}
    ~LocalRef() {
        if (_object)
            _env->DeleteLocalRef(_object);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return _object; }
    // Gives the reference up (to a call that deletes it).
    jobject release() {
        jobject object = _object;
        _object = nullptr;
        return object;
    }

private:
    JNIEnv* _env;
    jobject _object;
};

class JavaHost {
public:
    static JNIEnv* env();
    // DesktopHost.start(): one object of every service, each handed to the native side.
    static void start();
    // DesktopHost.<accessor>(), such as "crosspromo"; a local reference.
    static jobject service(const char* accessor);
    // A new object of the class (slashes), made with its no-argument constructor; a local reference.
    static jobject create(const char* className);

    // Calls an instance method that answers nothing; a Java exception fails the test.
    static void call(jobject target, const char* method, const char* signature, ...);
    // A local reference.
    static jobject callObject(jobject target, const char* method, const char* signature, ...);
    static void callStatic(const char* className, const char* method, const char* signature, ...);
    static int callStaticInt(const char* className, const char* method, const char* signature, ...);

    // System.setProperty, for the host's settings (such as "makeover.resources").
    static void setProperty(const char* key, const char* value);
    // A new String[] of the texts, null elements for null pointers; a local reference.
    static jobjectArray stringArray(const std::vector<const char*>& texts);
    // SystemFunction.setStoragePath: the storage path the host answers from now on (null and "" included).
    static void setStoragePath(const char* path);
    // MoreGamesJni.setImages: the paths the more-games host answers (null for a path it lacks; no default
    // icon), then, with `downloaded`, its report that they are downloaded.
    static void setMoreGamesImages(const char* button, const char* smallButton, const char* firstIcon,
                                   const std::vector<const char*>& icons, bool downloaded);
    // The DesktopAd of the ad service at the accessor ("banner", "crosspromo", ...); a local reference.
    static jobject ad(const char* accessor);

    // The host's journal: every call "Host.method(arguments)" in order, and the thread of the last one.
    static std::vector<std::string> calls();
    static std::string lastCall();
    static std::string lastThread();
    static void clearCalls();
    // "Host.method" throws from now on.
    static void failIn(const char* hostMethod);
    // Watching every object that crosses the bridge, and how many of them are still reachable after GC.
    static void setWatching(bool on);
    static void watch(jobject object);
    static int stillReachable();
    static int watchedCount();

    // What the JVM printed (checked-JNI warnings among it) since it was made.
    static std::vector<std::string> jvmOutput();

    static constexpr const char* kJournal = "com/common/android/desktop/HostJournal";
};
