// What every binding of a Java service shares: the host class and object as global references, the method
// ids of the service's catalogue, and the calls into Java made with them.
//
// The initialisation runs on a Java thread and the calls on the engine thread; one lock per binding keeps a
// call from seeing a half-made binding or a reference that a new initialisation has just released.
#pragma once

#include "bridge/JNIHelper.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class JNIBinding {
public:
    // One Java method of the catalogue and the line logged when the host's class lacks it.
    struct Method {
        const char* name;
        const char* signature;
        const char* failure;
    };

    // True from a successful object step of the initialisation until the binding is cleared.
    bool hasHostObject();
    bool hasMethod(size_t index);
    // How many initialisations have begun, so that a queued release can tell whether a newer host object
    // came.
    unsigned initialisations();
    // Releases the host class and object and forgets every id.
    void unbind();

    // Held by each step of an initialisation and by each call, so that neither sees the other half done.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock<std::recursive_mutex>(_mutex); }

protected:
    explicit JNIBinding(std::vector<Method> catalogue);
    ~JNIBinding() = default;

    // The initialisation steps, for the bindings to run in their order while they hold lock().
    // Stores the VM, then releases whatever an earlier initialisation left, so that a new host object does
    // not keep the old one alive.
    void beginInit(JNIEnv* env);
    // Host class = the class of the object handed over, kept as a global reference.
    bool bindClass(JNIEnv* env, jobject host, const char* failure);
    // The object itself as a global reference; the local reference passed in is deleted.
    bool bindObject(JNIEnv* env, jobject host, const char* failure);
    // Looks the catalogue up in order and stops at the first method the class lacks; the ids found stay.
    bool lookUpMethods(JNIEnv* env);
    // Releases both references and forgets every id.
    void clear(JNIEnv* env);
    // The whole initialisation in the usual order, under lock(): class, object, catalogue.
    bool bindHost(JNIEnv* env, jobject host, const char* noClass, const char* noObject);

    // Runs body(env, host, methodId) when the host object, the method and an environment are all there,
    // inside a local frame that is popped afterwards, so that no local reference made by the call outlives
    // it. When something is missing, `skipped` is logged (when given) and `fallback` answered; so it is when
    // Java threw, after the exception has been cleared and logged.
    template <typename T, typename Body> T call(size_t index, const char* skipped, T fallback, Body&& body) {
        std::lock_guard<std::recursive_mutex> guard(_mutex);
        JNIEnv* env = (_hostObject && index < _methods.size() && _methods[index])
                          ? JNIHelper::getInstance()->getJNIEnv()
                          : nullptr;
        if (!env) {
            if (skipped)
                logSkipped(skipped);
            return fallback;
        }
        const char* name = _catalogue[index].name;
        if (env->PushLocalFrame(kLocalFrameCapacity) != JNI_OK) {
            JNIHelper::clearException(env, name);
            return fallback;
        }
        T result = body(env, _hostObject, _methods[index]);
        const bool threw = JNIHelper::clearException(env, name);
        env->PopLocalFrame(nullptr);
        return threw ? fallback : result;
    }

    // The same for methods that answer nothing; true when the call was made and returned normally.
    template <typename Body> bool callVoid(size_t index, const char* skipped, Body&& body) {
        return call(index, skipped, false, [&](JNIEnv* env, jobject host, jmethodID method) {
            body(env, host, method);
            return true;
        });
    }

    // Shorthands for methods whose arguments are plain JNI values (jboolean, jint, jlong, references).
    template <typename... Args> bool callVoidMethod(size_t index, const char* skipped, Args... args) {
        return callVoid(index, skipped, [&](JNIEnv* env, jobject host, jmethodID method) {
            env->CallVoidMethod(host, method, args...);
        });
    }
    // True only for the JNI true value.
    bool callBooleanMethod(size_t index, const char* skipped, bool fallback);
    int callIntMethod(size_t index, const char* skipped, int fallback);
    float callFloatMethod(size_t index, const char* skipped, float fallback);
    // Empty text for a null string.
    std::string callStringMethod(size_t index, const char* skipped);

private:
    // Room for every local reference a single call makes (strings, a map and its class, a list element).
    static constexpr jint kLocalFrameCapacity = 16;
    static void logSkipped(const char* line);

    std::recursive_mutex _mutex;
    const std::vector<Method> _catalogue;
    std::vector<jmethodID> _methods;
    jclass _hostClass = nullptr;
    jobject _hostObject = nullptr;
    unsigned _initialisations = 0;
};
