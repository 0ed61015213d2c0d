/*
 * Reports screens and events to the host's Java analytics object. The constructor hands JNIBinding
 * the method catalogue, init binds the host object and looks the methods up, and each call then
 * picks its method by enum index. The calls run under the base's lock and inside its local frame,
 * so the strings and maps made here need no deletion. A call whose method is not bound does
 * nothing.
 */
#include "bridge/AnalyticsJNI.h"

#include "bridge/JNIConvert.h"

namespace {
// Indexes into the catalogue the constructor passes, so both lists must keep the same order. If
// kSendScreenEvent stopped matching entry 3, its call would run another method's id with the wrong
// arguments.
enum {
    kSendEventValue,
    kSendEventMap,
    kSendEventLabelled,
    kSendScreenEvent,
    kSetDebugMode,
    kEndSession,
    kGetDebugMode,
};
} // namespace

AnalyticsJNI* AnalyticsJNI::getInstance() {
    static AnalyticsJNI* instance = new AnalyticsJNI();
    return instance;
}

// Lookup follows this order and stops at the first method the class lacks. Without the HashMap
// overload at index 1, only index 0 would be usable and the later calls would be skipped, even if
// Java has them.
AnalyticsJNI::AnalyticsJNI()
    : JNIBinding({
          {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
           "JNI get Java method sendEvent(String, String) Failed!"},
          {"sendEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V",
           "JNI get Java method sendEvent(String, HashMap) Failed!"},
          {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
           "JNI get Java method sendEvent(String, String, String, long) Failed!"},
          {"sendScreenEvent", "(Ljava/lang/String;)V", "JNI get Java method sendScreenEvent Failed!"},
          {"setDebugMode", "(Z)V", "JNI get Java method setDubugMode Failed!"},
          {"endSession", "()V", "JNI get Java method endSession Failed!"},
          {"getDebugMode", "()Z", "JNI get Java method getDebugMode Failed!"},
      }) {}

bool AnalyticsJNI::init(JNIEnv* env, jobject host) {
    return bindHost(env, host, "initial JNI Analytics class Failed!",
                    "Cache JNI Analytics jobject Java Failed!");
}

void AnalyticsJNI::sendEvent(const std::string& name, const std::string& value) {
    callVoid(kSendEventValue, nullptr, [&](JNIEnv* env, jobject host, jmethodID method) {
        jstring jname = JNIConvert::newString(env, name);
        // A failed conversion can leave a Java exception pending, and JNI forbids making new
        // objects then. The null is passed down the chain instead, so testing the last reference
        // covers the earlier ones.
        jstring jvalue = jname ? JNIConvert::newString(env, value) : nullptr;
        if (jvalue)
            env->CallVoidMethod(host, method, jname, jvalue);
    });
}

void AnalyticsJNI::sendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    callVoid(kSendEventMap, nullptr, [&](JNIEnv* env, jobject host, jmethodID method) {
        jstring jname = JNIConvert::newString(env, name);
        jobject map = jname ? JNIConvert::newHashMap(env, values, JNIConvert::newStringFromBytes) : nullptr;
        if (map)
            env->CallVoidMethod(host, method, jname, map);
    });
}

void AnalyticsJNI::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                             int64_t value) {
    callVoid(kSendEventLabelled, nullptr, [&](JNIEnv* env, jobject host, jmethodID method) {
        jstring jcategory = JNIConvert::newString(env, category);
        jstring jaction = jcategory ? JNIConvert::newString(env, action) : nullptr;
        jstring jlabel = jaction ? JNIConvert::newString(env, label) : nullptr;
        // CallVoidMethod is variadic and converts nothing, so the number must already have the 64
        // bits that J makes JNI read.
        if (jlabel)
            env->CallVoidMethod(host, method, jcategory, jaction, jlabel, static_cast<jlong>(value));
    });
}

void AnalyticsJNI::sendScreenEvent(const std::string& screenName) {
    callVoid(kSendScreenEvent, nullptr, [&](JNIEnv* env, jobject host, jmethodID method) {
        if (jstring jname = JNIConvert::newString(env, screenName))
            env->CallVoidMethod(host, method, jname);
    });
}

void AnalyticsJNI::setDebugMode(bool debug) {
    callVoidMethod(kSetDebugMode, nullptr, static_cast<jboolean>(debug));
}

void AnalyticsJNI::endSession() {
    callVoidMethod(kEndSession, nullptr);
}

bool AnalyticsJNI::getDebugMode() {
    return callBooleanMethod(kGetDebugMode, nullptr, false);
}
