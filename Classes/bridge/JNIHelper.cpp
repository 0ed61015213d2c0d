/*
 * Holds the process's Java VM pointer and derives from it what the bindings need: an environment
 * for the current thread, global references and exception clearing. init must have stored a VM
 * before getJNIEnv can answer anything but null. The pointer is atomic because one thread may
 * store it while another reads it; an environment belongs to its thread and is therefore fetched
 * anew, not kept.
 */
#include "bridge/JNIHelper.h"

#include "bridge/JNILog.h"

#include <string>

std::atomic<JavaVM*> JNIHelper::stJavaVM{nullptr};

namespace {
// The JDK's jni.h declares AttachCurrentThread(void**, void*), Android's (JNIEnv**, void*).
template <typename VM> jint attachThread(VM* vm, JNIEnv** env, JavaVMAttachArgs* args) {
#if defined(__ANDROID__)
    return vm->AttachCurrentThread(env, args);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), args);
#endif
}

// Throwable.toString() of the cleared exception; "?" when even that fails.
std::string describe(JNIEnv* env, jthrowable error) {
    std::string text = "?";
    jclass type = env->GetObjectClass(error);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString && !env->ExceptionCheck()) {
        auto message = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (message && !env->ExceptionCheck()) {
            if (const char* chars = env->GetStringUTFChars(message, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(message, chars);
            }
        }
        if (message)
            env->DeleteLocalRef(message);
    }
    // Any lookup, toString() itself or the character copy may throw; this one clear covers them
    // all, so describing an error never leaves a new one pending.
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    return text;
}
} // namespace

JNIHelper* JNIHelper::getInstance() {
    // Never destroyed: threads may still be attached at exit.
    static JNIHelper* instance = new JNIHelper();
    return instance;
}

JNIHelper::~JNIHelper() {
    stJavaVM = nullptr;
}

void JNIHelper::init(JNIEnv* env) {
    JavaVM* vm = nullptr;
    // On failure stJavaVM is left as it was, so a VM stored earlier remains in use.
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        JNI_LOG("get JavaVM Failed!");
        return;
    }
    stJavaVM = vm;
}

JNIEnv* JNIHelper::getJNIEnv() {
    // Loaded once, so the pointer tested is the same one used below even if another thread stores
    // meanwhile.
    JavaVM* vm = stJavaVM.load();
    if (!vm)
        return nullptr;
    JavaVMAttachArgs args;
    args.version = JNI_VERSION_1_6;
    // The JDK's header declares name as a plain char*, hence the cast.
    args.name = const_cast<char*>("NativeThread");
    args.group = nullptr;
    JNIEnv* env = nullptr;
    if (attachThread(vm, &env, &args) != JNI_OK || !env) {
        JNI_LOG("JNIHelper: cannot attach this thread to the Java VM");
        return nullptr;
    }
    return env;
}

jobject JNIHelper::makeGlobalRef(JNIEnv* env, jobject object) {
    if (!env || !object)
        return nullptr;
    jobject global = env->NewGlobalRef(object);
    // The local reference goes even when NewGlobalRef answered null, so the caller must not use
    // object afterwards in either case.
    env->DeleteLocalRef(object);
    return global;
}

void JNIHelper::deleteGlobalRef(JNIEnv* env, jobject object) {
    if (env && object)
        env->DeleteGlobalRef(object);
}

bool JNIHelper::clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck())
        return false;
    // The order matters: the throwable is fetched while still pending, then cleared, because
    // describe() calls into Java and may not do so with an exception pending. An
    // IllegalStateException with message "x" is logged as java.lang.IllegalStateException: x.
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    const std::string text = describe(env, error);
    env->DeleteLocalRef(error);
    JNI_LOG("%s: the Java host threw %s; the default is answered", what, text.c_str());
    return true;
}
