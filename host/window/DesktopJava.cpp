/*
 * Starts a JVM inside this process, or joins the one already there, and drives the Java host
 * classes through JNI by class, method and signature strings. start() fills gVm; the other entry
 * points ask env() for the calling thread's JNIEnv and do nothing when there is none. Calls for an
 * ad go from a service name to its DesktopAd object in ad(), then to one void method in
 * callOnAd(). Failures in Java pass through threw(), since most JNI functions must not be called
 * while an exception is pending.
 */
#include "DesktopJava.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <jni.h>

namespace desktop_java {

namespace {
const char* const kHost = "com/common/android/desktop/DesktopHost";
// Each name serves twice in ad(): as the static accessor on the host class and, with its first
// letter raised, as part of the accessor's return type. A renamed Java accessor has to be renamed
// here too.
const char* const kAds[] = {"banner", "rect", "interstitial", "crosspromo", "nativeBanner"};
const char* const kFullScreenAds[] = {"interstitial", "crosspromo"};

// Null until start() has run, and null again if makeVm() fails; env() turns that into skipped
// calls.
JavaVM* gVm = nullptr;

// GetEnv does not attach a thread: one the JVM does not know gets null here, just as when there is
// no JVM.
JNIEnv* env() {
    JNIEnv* found = nullptr;
    if (!gVm || gVm->GetEnv(reinterpret_cast<void**>(&found), JNI_VERSION_1_6) != JNI_OK)
        return nullptr;
    return found;
}

// A Java exception is reported and cleared; true when there was one.
bool threw(JNIEnv* e, const char* what) {
    if (!e->ExceptionCheck())
        return false;
    e->ExceptionDescribe();
    e->ExceptionClear();
    engine::log("desktop Java: %s failed", what);
    return true;
}

// A JVM that is already running is returned as it is, so the jar, library and crash folder in the
// settings have no effect on it.
JavaVM* makeVm(const Settings& settings) {
    JavaVM* running = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&running, 1, &count) == JNI_OK && count > 0)
        return running;
    // The options keep bare pointers into these strings, so the strings must live until
    // JNI_CreateJavaVM returns.
    const std::string classPath = "-Djava.class.path=" + settings.hostJar;
    const std::string library = "-Dmakeover.native.library=" + settings.gameLibrary;
    // Seven fixed options and two for the crash folder fill the array; another option needs a
    // larger size here and a new starting value for used.
    JavaVMOption options[9] = {};
    options[0].optionString = const_cast<char*>(classPath.c_str());
    options[1].optionString = const_cast<char*>(library.c_str());
    options[2].optionString = const_cast<char*>("-Dfile.encoding=UTF-8");
    // Interrupt and terminate stay with the window, which turns them into a quit; the JVM would call exit()
    // from a thread of its own while the game still runs.
    options[3].optionString = const_cast<char*>("-Xrs");
    // The host's services are a few light calls a second: the client compiler on one thread serves them. The
    // server compiler's work areas stay resident in the game's process long after its compiles.
    options[4].optionString = const_cast<char*>("-XX:TieredStopAtLevel=1");
    // One compiler thread is accepted only together with the tier limit above; with full tiered
    // compilation HotSpot wants at least two and refuses to start.
    options[5].optionString = const_cast<char*>("-XX:CICompilerCount=1");
    // No class-data archive: this JVM maps it at an address of its own choosing and relocates every page,
    // some 10 MB private to the game's process; the few hundred classes the host loads are parsed for less.
    options[6].optionString = const_cast<char*>("-Xshare:off");
    jint used = 7;
    // Declared outside the branch for the same lifetime reason as classPath: their buffers are
    // read after the branch has ended.
    std::string errorFile, replayFile;
    if (!settings.crashLogFolder.empty()) {
        // The error-code overload keeps a folder that cannot be made from throwing; startup goes
        // on either way.
        std::error_code failed;
        std::filesystem::create_directories(settings.crashLogFolder, failed);
        errorFile = "-XX:ErrorFile=" + settings.crashLogFolder + "/hs_err_pid%p.log";
        replayFile = "-XX:ReplayDataFile=" + settings.crashLogFolder + "/replay_pid%p.log";
        options[used++].optionString = const_cast<char*>(errorFile.c_str());
        options[used++].optionString = const_cast<char*>(replayFile.c_str());
    }
    // Zeroing leaves ignoreUnrecognized false, so a JVM that does not know one of the options
    // fails to start and null is returned.
    JavaVMInitArgs args = {};
    args.version = JNI_VERSION_1_6;
    args.nOptions = used;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* e = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK)
        return nullptr;
    return vm;
}

// The DesktopAd of one ad service, as a local reference; null when there is none.
jobject ad(JNIEnv* e, const char* service) {
    jclass host = e->FindClass(kHost);
    if (threw(e, kHost))
        return nullptr;
    std::string type = "Lcom/common/android/ads/jni/";
    // Builds the JNI type from the name: "nativeBanner" becomes
    // "Lcom/common/android/ads/jni/NativeBannerAdsJni;". The letter arithmetic needs a lower-case
    // ASCII first letter.
    type += std::string(1, static_cast<char>(service[0] - 'a' + 'A')) + (service + 1) + "AdsJni;";
    jmethodID accessor = e->GetStaticMethodID(host, service, ("()" + type).c_str());
    jobject object = accessor ? e->CallStaticObjectMethod(host, accessor) : nullptr;
    // DeleteLocalRef is one of the few JNI functions allowed with an exception pending, so one
    // check below covers both a missing accessor and a call that threw.
    e->DeleteLocalRef(host);
    if (threw(e, service) || !object)
        return nullptr;
    jclass kind = e->GetObjectClass(object);
    jmethodID getAd = e->GetMethodID(kind, "ad", "()Lcom/common/android/desktop/DesktopAd;");
    jobject result = getAd ? e->CallObjectMethod(object, getAd) : nullptr;
    e->DeleteLocalRef(kind);
    e->DeleteLocalRef(object);
    if (threw(e, "ad()"))
        return nullptr;
    return result;
}

// JNI does not check the arguments against the signature: withValue must be true for "(J)V" and
// false for "()V". The value is a jlong because the variadic call reads 64 bits for J.
void callOnAd(JNIEnv* e, const char* service, const char* method, const char* signature, jlong value,
              bool withValue) {
    jobject desktopAd = ad(e, service);
    if (!desktopAd)
        return;
    jclass kind = e->GetObjectClass(desktopAd);
    jmethodID id = e->GetMethodID(kind, method, signature);
    if (id && withValue)
        e->CallVoidMethod(desktopAd, id, value);
    else if (id)
        e->CallVoidMethod(desktopAd, id);
    threw(e, method);
    e->DeleteLocalRef(kind);
    e->DeleteLocalRef(desktopAd);
}
bool setProperty(JNIEnv* e, const char* key, const std::string& value) {
    jclass system = e->FindClass("java/lang/System");
    if (threw(e, "System"))
        return false;
    jmethodID set = e->GetStaticMethodID(system, "setProperty",
                                         "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring k = e->NewStringUTF(key);
    jstring v = e->NewStringUTF(value.c_str());
    e->CallStaticObjectMethod(system, set, k, v);
    e->DeleteLocalRef(k);
    e->DeleteLocalRef(v);
    e->DeleteLocalRef(system);
    return !threw(e, key);
}

// Reaches the host's system service through a static accessor and hands it the folder; a missing
// service is logged and gives false.
bool setStoragePath(JNIEnv* e, const std::string& path) {
    jclass host = e->FindClass(kHost);
    if (threw(e, kHost))
        return false;
    jmethodID systemOf = e->GetStaticMethodID(host, "system", "()Lcom/common/android/system/SystemFunction;");
    jobject system = systemOf ? e->CallStaticObjectMethod(host, systemOf) : nullptr;
    e->DeleteLocalRef(host);
    if (threw(e, "system()") || !system) {
        engine::log("desktop Java: the host has no system service; photos cannot be saved");
        return false;
    }
    jclass type = e->GetObjectClass(system);
    jmethodID setStorage = e->GetMethodID(type, "setStoragePath", "(Ljava/lang/String;)V");
    jstring value = e->NewStringUTF(path.c_str());
    if (setStorage)
        e->CallVoidMethod(system, setStorage, value);
    e->DeleteLocalRef(value);
    e->DeleteLocalRef(type);
    e->DeleteLocalRef(system);
    return setStorage && !threw(e, "setStoragePath");
}
} // namespace

// The order matters: property, host start, ad timings, storage folder. A failure after the JVM is
// up returns false but keeps gVm, so stopTimers() and closeFullScreenAds() still try their calls.
bool start(const Settings& settings) {
    gVm = makeVm(settings);
    JNIEnv* e = env();
    if (!e) {
        engine::log("desktop Java: no Java VM; the host services are left out");
        return false;
    }
    // Set before the host class is looked up, so that Java code run by its start() can already
    // read the property.
    if (!settings.resourceRoot.empty() && !setProperty(e, "makeover.resources", settings.resourceRoot))
        return false;
    jclass host = e->FindClass(kHost);
    if (threw(e, kHost))
        return false;
    jmethodID startHost = e->GetStaticMethodID(host, "start", "()V");
    if (startHost)
        e->CallStaticVoidMethod(host, startHost);
    e->DeleteLocalRef(host);
    if (threw(e, "DesktopHost.start"))
        return false;
    // Zero is passed on as a real timing; only negative values are skipped. A service without an
    // ad, or a failed setter, does not change the result of start().
    for (const char* service : kAds) {
        if (settings.adLoadMillis >= 0)
            callOnAd(e, service, "setLoadDelayMillis", "(J)V", settings.adLoadMillis, true);
        if (settings.adShowMillis >= 0)
            callOnAd(e, service, "setShowMillis", "(J)V", settings.adShowMillis, true);
    }
    return settings.storagePath.empty() || setStoragePath(e, settings.storagePath);
}

void stopTimers() {
    JNIEnv* e = env();
    if (!e)
        return;
    jclass desktopAd = e->FindClass("com/common/android/desktop/DesktopAd");
    if (threw(e, "DesktopAd"))
        return;
    jmethodID stop = e->GetStaticMethodID(desktopAd, "stopTimers", "()V");
    if (stop)
        e->CallStaticVoidMethod(desktopAd, stop);
    threw(e, "DesktopAd.stopTimers");
    e->DeleteLocalRef(desktopAd);
}

// Which ad is open is not tracked here, so both full-screen services are told to close.
void closeFullScreenAds() {
    JNIEnv* e = env();
    if (!e)
        return;
    for (const char* service : kFullScreenAds)
        callOnAd(e, service, "close", "()V", 0, false);
}

} // namespace desktop_java
