/*
 * Sends permission requests out through RuntimePermission and delivers the host's answers to the
 * one callback. Nothing links the two but the request code, so the callback has to tell answers
 * apart by it.
 */
#include "bridge/RuntimePermissionManager.h"

#include "bridge/JNILog.h"
#include "bridge/RuntimePermission.h"

RuntimePermissionManager* RuntimePermissionManager::getInstance() {
    static RuntimePermissionManager* instance = new RuntimePermissionManager();
    return instance;
}

void RuntimePermissionManager::requestRuntimePermissions(int requestCode, int64_t permissions) {
    RuntimePermission::getInstance()->requestRuntimePermissions(requestCode, permissions);
}

void RuntimePermissionManager::notifyGranted(int requestCode, bool granted) {
    static const char* const kAnswer =
        "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted";
    JNI_LOG("%s", kAnswer);
    JNI_LOG("%s: code %d, %s", kAnswer, requestCode, granted ? "granted" : "denied");
    // A copy runs: the callback may clear itself (its scene leaving the stage).
    if (auto answer = callback) {
        // Logged only when a callback is set, so an answer without this line in the log was
        // dropped.
        JNI_LOG(
            "----->Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted,notify to callback");
        answer(requestCode, granted);
    }
}
