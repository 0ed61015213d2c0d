/*
 * Sends permission requests to the bound Java object; init must have succeeded first, and the
 * answer arrives separately through the native entry point.
 */
#include "bridge/RuntimePermissionJNI.h"

#include "bridge/JNILog.h"

namespace {
enum { kRequestRuntimePermissions };
} // namespace

RuntimePermissionJNI* RuntimePermissionJNI::getInstance() {
    static RuntimePermissionJNI* instance = new RuntimePermissionJNI();
    return instance;
}

RuntimePermissionJNI::RuntimePermissionJNI()
    : JNIBinding({
          {"requestRuntimePermissions", "(IJ)V", "get MethodRequestPermissons id Failed!"},
      }) {}

bool RuntimePermissionJNI::init(JNIEnv* env, jobject host) {
    JNI_LOG("%s", "bool RuntimePermissionJNI::init(JNIEnv*, jobject)");
    // The guard is held until the whole return expression is evaluated, and the first step that
    // fails stops the ones after it.
    auto guard = lock();
    beginInit(env);
    // This binding looks its method up before it keeps the object; the outcome is the same.
    return bindClass(env, host, "get STSystemFunction class Failed!") && lookUpMethods(env) &&
           bindObject(env, host, "Cache stSFJava Failed!");
}

void RuntimePermissionJNI::requestRuntimePermissions(int requestCode, int64_t permissions) {
    static const char* const kFailed = "RuntimePermissionJNI::requestRuntimePermissions() failed!";
    if (!hasHostObject()) {
        JNI_LOG("%s", kFailed);
        return;
    }
    JNI_LOG("%s %s", __FILE__, "requestRuntimePermissions");
    // The casts match the "(IJ)V" signature exactly: a Java int, then a 64-bit long.
    callVoidMethod(kRequestRuntimePermissions, kFailed, static_cast<jint>(requestCode),
                   static_cast<jlong>(permissions));
}
