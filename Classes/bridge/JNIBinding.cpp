/*
 * Ties a C++ binding to one Java object and makes checked calls on it. bindHost drops the previous
 * binding, then stores the class, the object and the method ids, in that order; the typed call
 * helpers pass a small lambda to call(), which checks, runs and cleans up. All of this state is
 * guarded by one recursive mutex, so a thread that already holds lock() can still use the public
 * queries.
 */
#include "bridge/JNIBinding.h"

#include "bridge/JNIConvert.h"
#include "bridge/JNILog.h"

#include <algorithm>

// The size is read from _catalogue because the parameter has already been moved from. This relies
// on _catalogue being declared before _methods, since members are initialised in declaration
// order.
JNIBinding::JNIBinding(std::vector<Method> catalogue)
    : _catalogue(std::move(catalogue)), _methods(_catalogue.size(), nullptr) {}

bool JNIBinding::hasHostObject() {
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return _hostObject != nullptr;
}

bool JNIBinding::hasMethod(size_t index) {
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return index < _methods.size() && _methods[index] != nullptr;
}

unsigned JNIBinding::initialisations() {
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return _initialisations;
}

void JNIBinding::unbind() {
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    clear(JNIHelper::getInstance()->getJNIEnv());
}

void JNIBinding::beginInit(JNIEnv* env) {
    // Counted before anything can fail, so an initialisation that binds nothing still changes the
    // number.
    ++_initialisations;
    JNIHelper::getInstance()->init(env);
    clear(env);
}

bool JNIBinding::bindClass(JNIEnv* env, jobject host, const char* failure) {
    jclass type = host ? env->GetObjectClass(host) : nullptr;
    if (!type) {
        env->ExceptionClear();
        JNI_LOG("%s", failure);
        return false;
    }
    _hostClass = static_cast<jclass>(JNIHelper::getInstance()->makeGlobalRef(env, type));
    return true;
}

bool JNIBinding::bindObject(JNIEnv* env, jobject host, const char* failure) {
    // Must come after bindClass: makeGlobalRef deletes the local reference, which bindClass still
    // needs to find the class.
    _hostObject = JNIHelper::getInstance()->makeGlobalRef(env, host);
    if (!_hostObject) {
        env->ExceptionClear();
        JNI_LOG("%s", failure);
        return false;
    }
    return true;
}

bool JNIBinding::lookUpMethods(JNIEnv* env) {
    // The global class reference is null when the VM could not make one, and GetMethodID needs a
    // real class.
    if (!_hostClass)
        return false;
    for (size_t i = 0; i < _catalogue.size(); ++i) {
        _methods[i] = env->GetMethodID(_hostClass, _catalogue[i].name, _catalogue[i].signature);
        if (!_methods[i]) {
            // The failed lookup leaves a NoSuchMethodError pending, which would otherwise reach the host.
            env->ExceptionClear();
            JNI_LOG("%s", _catalogue[i].failure);
            return false;
        }
    }
    return true;
}

bool JNIBinding::bindHost(JNIEnv* env, jobject host, const char* noClass, const char* noObject) {
    auto guard = lock();
    beginInit(env);
    // The first failing step ends the chain but undoes nothing. If method 2 of 7 is missing, the
    // object stays bound, ids 0 and 1 work and 2 to 6 stay null, so hasHostObject() can be true
    // although this answers false.
    return bindClass(env, host, noClass) && bindObject(env, host, noObject) && lookUpMethods(env);
}

void JNIBinding::clear(JNIEnv* env) {
    JNIHelper* helper = JNIHelper::getInstance();
    helper->deleteGlobalRef(env, _hostObject);
    helper->deleteGlobalRef(env, _hostClass);
    _hostObject = nullptr;
    _hostClass = nullptr;
    // The ids are nulled rather than removed, so the vector keeps the catalogue's size and
    // lookUpMethods can write by index again.
    std::fill(_methods.begin(), _methods.end(), nullptr);
}

void JNIBinding::logSkipped(const char* line) {
    JNI_LOG("%s", line);
}

bool JNIBinding::callBooleanMethod(size_t index, const char* skipped, bool fallback) {
    return call(index, skipped, fallback, [](JNIEnv* env, jobject host, jmethodID method) {
        return env->CallBooleanMethod(host, method) == JNI_TRUE;
    });
}

int JNIBinding::callIntMethod(size_t index, const char* skipped, int fallback) {
    return call(index, skipped, fallback, [](JNIEnv* env, jobject host, jmethodID method) {
        return static_cast<int>(env->CallIntMethod(host, method));
    });
}

float JNIBinding::callFloatMethod(size_t index, const char* skipped, float fallback) {
    return call(index, skipped, fallback, [](JNIEnv* env, jobject host, jmethodID method) {
        return static_cast<float>(env->CallFloatMethod(host, method));
    });
}

std::string JNIBinding::callStringMethod(size_t index, const char* skipped) {
    return call(index, skipped, std::string(), [](JNIEnv* env, jobject host, jmethodID method) {
        auto result = static_cast<jstring>(env->CallObjectMethod(host, method));
        // After a throw the result must not be used and most JNI calls are forbidden, so the text
        // is not read; call() then clears the exception and answers its fallback.
        return env->ExceptionCheck() ? std::string() : JNIConvert::toText(env, result);
    });
}
