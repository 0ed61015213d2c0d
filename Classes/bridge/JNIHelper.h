// The bridge's hold on the Java VM: the VM itself, the environment of the calling thread (attached on demand
// and never detached), global references, and the clearing of Java exceptions after calls into Java.
#pragma once

#include <atomic>
#include <jni.h>

class JNIHelper {
public:
    // Null until a binding's initialisation has handed over an environment; set from Java threads and read on
    // the engine thread.
    static std::atomic<JavaVM*> stJavaVM;

    static JNIHelper* getInstance();
    virtual ~JNIHelper();

    // Stores the environment's VM in stJavaVM; logs "get JavaVM Failed!" when the environment has none.
    virtual void init(JNIEnv* env);

    // Attaches the calling thread as "NativeThread" with JNI 1.6 (an attached thread keeps its name) and
    // answers its environment; null without a VM or when the attachment fails.
    JNIEnv* getJNIEnv();

    // A new global reference to the object, after which the local reference passed in is deleted; null for
    // a null object.
    jobject makeGlobalRef(JNIEnv* env, jobject object);
    void deleteGlobalRef(JNIEnv* env, jobject object);

    // When a Java exception is pending: clears it and logs it with what was being done. True when there was
    // one, so that the caller answers its default.
    static bool clearException(JNIEnv* env, const char* what);

private:
    JNIHelper() = default;
};
