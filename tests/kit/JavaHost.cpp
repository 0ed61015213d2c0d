/*
 * Makes a JVM inside the test process on first use and wraps JNI, so that tests drive the desktop
 * host's Java classes with plain C++ calls. A call gets the environment from env(), looks up the
 * class and method by name and signature, runs the Java method and then has failOnException turn a
 * Java exception into a test failure, after which the test goes on. The host's journal and the
 * text the JVM prints come back as strings. The environment belongs to the thread that made the
 * VM, so whatever goes through env() has to run on that thread.
 */
#include "kit/JavaHost.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <type_traits>

namespace {
// Guards output, since the JVM may print from threads of its own while a test reads the text.
std::mutex outputMutex;
std::vector<std::string> output;

// The JVM's own printing, kept so that tests can look for checked-JNI warnings.
jint JNICALL collectOutput(FILE* stream, const char* format, va_list args) {
    // A va_list can be walked only once, and it is needed twice here: the copy fills the kept
    // line, the original goes to the stream.
    va_list copy;
    va_copy(copy, args);
    char line[2048];
    // vsnprintf cuts the kept text to the buffer but answers the full length. A message of 3000
    // characters is kept as its first 2047, printed whole to the stream, and 3000 is returned.
    const int n = std::vsnprintf(line, sizeof(line), format, copy);
    va_end(copy);
    {
        std::lock_guard<std::mutex> lock(outputMutex);
        output.emplace_back(line);
    }
    std::vfprintf(stream, format, args);
    return n;
}

JNIEnv* makeVm() {
    std::string classPath = std::string("-Djava.class.path=") + JAVA_HOST_JAR;
    std::string library = std::string("-Dmakeover.native.library=") + GAME_LIBRARY_PATH;
    // A crash's log goes to the build's crash folder, which the tests' last check reads, never into the
    // folder the tests were started from.
    std::filesystem::create_directories(JVM_CRASH_DIR);
    std::string errorFile = std::string("-XX:ErrorFile=") + JVM_CRASH_DIR + "/hs_err_pid%p.log";
    std::string replayFile = std::string("-XX:ReplayDataFile=") + JVM_CRASH_DIR + "/replay_pid%p.log";
    // The options only point at the strings above, so those strings have to stay alive until
    // JNI_CreateJavaVM returns. nOptions below must match the number of entries filled.
    JavaVMOption options[7] = {};
    options[0].optionString = const_cast<char*>(classPath.c_str());
    options[1].optionString = const_cast<char*>(library.c_str());
    options[2].optionString = const_cast<char*>("-Xcheck:jni");
    options[3].optionString = const_cast<char*>("-Dfile.encoding=UTF-8");
    // This option is a hook rather than a flag: the JVM takes the function in extraInfo and prints
    // through it instead of the C library's vfprintf.
    options[4].optionString = const_cast<char*>("vfprintf");
    options[4].extraInfo = reinterpret_cast<void*>(&collectOutput);
    options[5].optionString = const_cast<char*>(errorFile.c_str());
    options[6].optionString = const_cast<char*>(replayFile.c_str());
    JavaVMInitArgs args = {};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 7;
    args.options = options;
    // An option the JVM doesn't know makes the creation fail, so a mistyped one shows up as a
    // missing VM instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
        return nullptr;
    return env;
}

// Has to follow each JNI step that can throw, because most JNI functions must not be called while
// an exception is pending. ExceptionDescribe prints the stack trace and also clears the exception,
// so the next call is allowed. The failure is not fatal: the caller carries on with whatever the
// failed step returned.
void failOnException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck())
        return;
    env->ExceptionDescribe();
    ADD_FAILURE() << "Java threw in " << what;
}

// Looks the method up on the object's runtime class, so inherited methods are found too. The ID is
// not a reference and stays valid after the class reference is deleted here. A wrong name or
// signature throws NoSuchMethodError, which fails the test and leaves the ID null.
jmethodID method(JNIEnv* env, jobject target, const char* name, const char* signature) {
    LocalRef type(env, env->GetObjectClass(target));
    jmethodID id = env->GetMethodID(static_cast<jclass>(type.get()), name, signature);
    failOnException(env, name);
    return id;
}

// Runs one of the environment's Call...MethodV functions on the target (an object or a class); a Java
// exception fails the test.
template <typename Result, typename Target>
Result invokeOn(JNIEnv* e, Result (JNIEnv::*callV)(Target, jmethodID, va_list), Target target, jmethodID id,
                const char* name, va_list args) {
    // A void result can't be stored in a variable, so the call and the exception check need a
    // branch of their own for it.
    if constexpr (std::is_void_v<Result>) {
        (e->*callV)(target, id, args);
        failOnException(e, name);
    } else {
        Result result = (e->*callV)(target, id, args);
        failOnException(e, name);
        return result;
    }
}

// The instance path behind call and callObject: the signature picks the overload here, and also
// tells the JVM how to read the arguments out of args, so both must agree with it.
template <typename Result>
Result invoke(Result (JNIEnv::*callV)(jobject, jmethodID, va_list), jobject target, const char* name,
              const char* signature, va_list args) {
    JNIEnv* e = JavaHost::env();
    return invokeOn(e, callV, target, method(e, target, name, signature), name, args);
}

template <typename Result>
Result invokeStatic(Result (JNIEnv::*callV)(jclass, jmethodID, va_list), const char* className,
                    const char* name, const char* signature, va_list args) {
    JNIEnv* e = JavaHost::env();
    // The class is the target of the call as well as the place of the lookup, so its reference is
    // held until invokeOn is done.
    LocalRef type(e, e->FindClass(className));
    jmethodID id = e->GetStaticMethodID(static_cast<jclass>(type.get()), name, signature);
    failOnException(e, name);
    return invokeOn(e, callV, static_cast<jclass>(type.get()), id, name, args);
}
} // namespace

JNIEnv* JavaHost::env() {
    // The static runs makeVm once and keeps the answer, even a null one: after a failed start no
    // second attempt is made, and each later call reports the failure again.
    static JNIEnv* env = makeVm();
    if (!env)
        ADD_FAILURE() << "no Java VM could be made";
    return env;
}

void JavaHost::start() {
    callStatic("com/common/android/desktop/DesktopHost", "start", "()V");
}

jobject JavaHost::service(const char* accessor) {
    // Maps the accessor to the class it returns. JNI matches a method by its exact descriptor,
    // return type included, so the accessor's name alone is not enough: "banner" needs
    // "()Lcom/common/android/ads/jni/BannerAdsJni;". A new service needs its entry here before
    // service() can reach it.
    static const std::map<std::string, std::string> kClasses = {
        {"banner", "com/common/android/ads/jni/BannerAdsJni"},
        {"rect", "com/common/android/ads/jni/RectAdsJni"},
        {"interstitial", "com/common/android/ads/jni/InterstitialAdsJni"},
        {"crosspromo", "com/common/android/ads/jni/CrosspromoAdsJni"},
        {"nativeBanner", "com/common/android/ads/jni/NativeBannerAdsJni"},
        {"analytics", "com/common/android/analyticscenter/AnalyticsCenterJni"},
        {"system", "com/common/android/system/SystemFunction"},
        {"newsBlast", "com/common/android/newsblast/NewsBlast"},
        {"moreGames", "com/common/android/moregame/MoreGamesJni"},
        {"permission", "com/common/android/permission/PermissionJNI"},
    };
    const auto found = kClasses.find(accessor);
    if (found == kClasses.end()) {
        // An unknown accessor fails the test and gives null before any JNI call is made.
        ADD_FAILURE() << "no service " << accessor;
        return nullptr;
    }
    JNIEnv* e = env();
    LocalRef type(e, e->FindClass("com/common/android/desktop/DesktopHost"));
    const std::string signature = "()L" + found->second + ";";
    jmethodID id = e->GetStaticMethodID(static_cast<jclass>(type.get()), accessor, signature.c_str());
    failOnException(e, accessor);
    jobject result = e->CallStaticObjectMethod(static_cast<jclass>(type.get()), id);
    failOnException(e, accessor);
    return result;
}

jobject JavaHost::create(const char* className) {
    JNIEnv* e = env();
    LocalRef type(e, e->FindClass(className));
    // Checked after each step, since the next JNI call may not start with the exception of the
    // last one pending.
    failOnException(e, className);
    jmethodID constructor = e->GetMethodID(static_cast<jclass>(type.get()), "<init>", "()V");
    failOnException(e, className);
    jobject object = e->NewObject(static_cast<jclass>(type.get()), constructor);
    failOnException(e, className);
    return object;
}

void JavaHost::call(jobject target, const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    invoke(&JNIEnv::CallVoidMethodV, target, name, signature, args);
    va_end(args);
}

jobject JavaHost::callObject(jobject target, const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    jobject result = invoke(&JNIEnv::CallObjectMethodV, target, name, signature, args);
    va_end(args);
    return result;
}

void JavaHost::setProperty(const char* key, const char* value) {
    JNIEnv* e = env();
    LocalRef type(e, e->FindClass("java/lang/System"));
    jmethodID id = e->GetStaticMethodID(static_cast<jclass>(type.get()), "setProperty",
                                        "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    LocalRef jkey(e, e->NewStringUTF(key));
    LocalRef jvalue(e, e->NewStringUTF(value));
    // System.setProperty returns the former value, or null if the key was unset. It arrives as a
    // local reference that has to be deleted, and LocalRef skips the null.
    LocalRef previous(
        e, e->CallStaticObjectMethod(static_cast<jclass>(type.get()), id, jkey.get(), jvalue.get()));
    failOnException(e, "setProperty");
}

jobjectArray JavaHost::stringArray(const std::vector<const char*>& texts) {
    JNIEnv* e = env();
    LocalRef type(e, e->FindClass("java/lang/String"));
    jobjectArray array =
        e->NewObjectArray(static_cast<jsize>(texts.size()), static_cast<jclass>(type.get()), nullptr);
    // The array starts out filled with null, so skipping a null pointer is enough: "a", nullptr,
    // "b" becomes "a", null, "b".
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i])
            continue;
        // Each element's reference goes at the end of its round. The main thread has no Java
        // caller to return to, which is when the JVM would free local references by itself, so
        // they would pile up.
        LocalRef text(e, e->NewStringUTF(texts[i]));
        e->SetObjectArrayElement(array, static_cast<jsize>(i), text.get());
    }
    failOnException(e, "stringArray");
    return array;
}

void JavaHost::setStoragePath(const char* path) {
    LocalRef system(env(), service("system"));
    // A null path reaches Java as null and an empty one as an empty String, so the two cases stay
    // distinct.
    LocalRef jpath(env(), path ? env()->NewStringUTF(path) : nullptr);
    call(system.get(), "setStoragePath", "(Ljava/lang/String;)V", jpath.get());
}

void JavaHost::setMoreGamesImages(const char* button, const char* smallButton, const char* firstIcon,
                                  const std::vector<const char*>& icons, bool downloaded) {
    JNIEnv* e = env();
    const auto string = [e](const char* text) { return text ? e->NewStringUTF(text) : nullptr; };
    LocalRef moreGames(e, service("moreGames"));
    LocalRef jbutton(e, string(button));
    LocalRef jsmall(e, string(smallButton));
    LocalRef jfirst(e, string(firstIcon));
    LocalRef jicons(e, stringArray(icons));
    // The paths are set before the download report goes out, so they are in place for whatever the
    // report sets off. The fourth argument is the default icon, passed as null.
    call(moreGames.get(), "setImages",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V",
         jbutton.get(), jsmall.get(), jfirst.get(), nullptr, jicons.get());
    if (downloaded)
        call(moreGames.get(), "reportIconsDownloaded", "()V");
}

// The accessor must name a service whose class has an ad() method with this return type; for the
// others the lookup fails the test. The host's reference is dropped here, the ad's passes to the
// caller.
jobject JavaHost::ad(const char* accessor) {
    LocalRef host(env(), service(accessor));
    return callObject(host.get(), "ad", "()Lcom/common/android/desktop/DesktopAd;");
}

void JavaHost::callStatic(const char* className, const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    invokeStatic(&JNIEnv::CallStaticVoidMethodV, className, name, signature, args);
    va_end(args);
}

int JavaHost::callStaticInt(const char* className, const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    const jint result = invokeStatic(&JNIEnv::CallStaticIntMethodV, className, name, signature, args);
    va_end(args);
    return result;
}

std::vector<std::string> JavaHost::calls() {
    JNIEnv* e = env();
    LocalRef type(e, e->FindClass(kJournal));
    jmethodID id = e->GetStaticMethodID(static_cast<jclass>(type.get()), "calls", "()[Ljava/lang/String;");
    LocalRef array(e, e->CallStaticObjectMethod(static_cast<jclass>(type.get()), id));
    failOnException(e, "calls");
    std::vector<std::string> lines;
    const jsize n = e->GetArrayLength(static_cast<jobjectArray>(array.get()));
    for (jsize i = 0; i < n; ++i) {
        LocalRef line(e, e->GetObjectArrayElement(static_cast<jobjectArray>(array.get()), i));
        const char* chars = e->GetStringUTFChars(static_cast<jstring>(line.get()), nullptr);
        // The characters belong to the JVM until they are released, so they are copied into the
        // list first.
        lines.emplace_back(chars);
        e->ReleaseStringUTFChars(static_cast<jstring>(line.get()), chars);
    }
    return lines;
}

namespace {
// Shared by lastCall and lastThread: runs a static journal method without arguments that returns a
// String, and copies the text before giving its characters back.
std::string staticText(const char* name) {
    JNIEnv* e = JavaHost::env();
    LocalRef type(e, e->FindClass(JavaHost::kJournal));
    jmethodID id = e->GetStaticMethodID(static_cast<jclass>(type.get()), name, "()Ljava/lang/String;");
    LocalRef text(e, e->CallStaticObjectMethod(static_cast<jclass>(type.get()), id));
    failOnException(e, name);
    const char* chars = e->GetStringUTFChars(static_cast<jstring>(text.get()), nullptr);
    std::string result(chars);
    e->ReleaseStringUTFChars(static_cast<jstring>(text.get()), chars);
    return result;
}
} // namespace

std::string JavaHost::lastCall() {
    return staticText("last");
}

std::string JavaHost::lastThread() {
    return staticText("lastThread");
}

void JavaHost::clearCalls() {
    callStatic(kJournal, "clear", "()V");
}

void JavaHost::failIn(const char* hostMethod) {
    JNIEnv* e = env();
    LocalRef name(e, e->NewStringUTF(hostMethod));
    callStatic(kJournal, "failIn", "(Ljava/lang/String;)V", name.get());
}

void JavaHost::setWatching(bool on) {
    // The cast matches the "Z" in the signature; passed through the variable arguments, the value
    // widens to int, which is how JNI reads a boolean from a va_list.
    callStatic(kJournal, "setWatching", "(Z)V", static_cast<jboolean>(on));
}

void JavaHost::watch(jobject object) {
    JNIEnv* e = env();
    LocalRef type(e, e->FindClass(kJournal));
    jmethodID id = e->GetStaticMethodID(static_cast<jclass>(type.get()), "watch",
                                        "(Ljava/lang/Object;)Ljava/lang/Object;");
    // The object comes back as a second local reference. Local references keep objects alive
    // through garbage collection, so it is dropped at once; the caller's own reference counts just
    // the same until it is deleted.
    LocalRef same(e, e->CallStaticObjectMethod(static_cast<jclass>(type.get()), id, object));
    failOnException(e, "watch");
}

int JavaHost::stillReachable() {
    return callStaticInt(kJournal, "stillReachable", "()I");
}

int JavaHost::watchedCount() {
    return callStaticInt(kJournal, "watchedCount", "()I");
}

// Returns a copy made under the lock, so the caller can walk it while the JVM goes on printing. An
// entry is the text of one print call, which need not be a whole line.
std::vector<std::string> JavaHost::jvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    return output;
}
