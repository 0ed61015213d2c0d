/*
 * Starts a Java VM inside this process and brings up the desktop host in it. The resource path
 * goes in as a system property, then the host is started, and last its system service is asked for
 * and given the storage path. Java exceptions become log lines and a false result. False does not
 * mean that no VM runs: after the first step it stays up, with whatever was started before the
 * failure.
 */
#include "JavaServices.h"

#include "engine/base/Log.h"

#include <jni.h>

namespace {
// Clears the exception as well as reporting it, because most JNI calls are not allowed while one
// is pending.
bool failed(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    engine::log("runner: the Java host failed at %s", what);
    return true;
}

bool setProperty(JNIEnv* env, const char* key, const std::string& value) {
    jclass system = env->FindClass("java/lang/System");
    if (!system || failed(env, "System"))
        return false;
    jmethodID set = env->GetStaticMethodID(system, "setProperty",
                                           "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    env->CallStaticObjectMethod(system, set, env->NewStringUTF(key), env->NewStringUTF(value.c_str()));
    return !failed(env, key);
}
} // namespace

bool startJavaServices(const std::string& resourceRoot, const std::string& storagePath) {
    // The options point into these two strings, so they must live until JNI_CreateJavaVM has
    // returned.
    std::string classPath = std::string("-Djava.class.path=") + JAVA_HOST_JAR;
    std::string library = std::string("-Dmakeover.native.library=") + GAME_LIBRARY_PATH;
    JavaVMOption options[3] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = library.data();
    options[2].optionString = const_cast<char*>("-Dfile.encoding=UTF-8");
    JavaVMInitArgs args = {};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 3;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        engine::log("runner: no Java VM; the game runs without its host services");
        return false;
    }
    // Set before the host class is looked up, so that its code can read the property from the
    // start.
    if (!setProperty(env, "makeover.resources", resourceRoot))
        return false;
    jclass host = env->FindClass("com/common/android/desktop/DesktopHost");
    if (!host || failed(env, "DesktopHost"))
        return false;
    env->CallStaticVoidMethod(host, env->GetStaticMethodID(host, "start", "()V"));
    if (failed(env, "start"))
        return false;
    jmethodID systemOf =
        env->GetStaticMethodID(host, "system", "()Lcom/common/android/system/SystemFunction;");
    if (!systemOf || failed(env, "system")) {
        engine::log("runner: the Java host has no system service; photos cannot be saved");
        return false;
    }
    jobject system = env->CallStaticObjectMethod(host, systemOf);
    // Each step gives null when the one before did, so the single test below covers a missing
    // service, too.
    jclass type = system ? env->GetObjectClass(system) : nullptr;
    jmethodID setStorage = type ? env->GetMethodID(type, "setStoragePath", "(Ljava/lang/String;)V") : nullptr;
    if (!setStorage || failed(env, "setStoragePath"))
        return false;
    env->CallVoidMethod(system, setStorage, env->NewStringUTF(storagePath.c_str()));
    return !failed(env, "setStoragePath");
}
