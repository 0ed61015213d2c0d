// The JNI entry points of com.common.android.permission.PermissionJNI. The initialisation runs at once on the
// calling Java thread; the answer is copied and handed to the engine thread.
#include "bridge/JNILog.h"
#include "bridge/RuntimePermissionJNI.h"
#include "bridge/RuntimePermissionManager.h"
#include "engine/platform/EngineThreadQueue.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeInit(JNIEnv* env,
                                                                                   jobject thiz) {
    JNI_LOG("%s", "Java_com_common_android_permission_PermissionJNI_nativeInit");
    RuntimePermissionJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_permission_PermissionJNI_nativeNotifyGranted(
    JNIEnv*, jobject, jint requestCode, jboolean granted) {
    const int code = static_cast<int>(requestCode);
    // Any non-zero Java boolean counts as granted.
    const bool isGranted = granted != JNI_FALSE;
    engine::EngineThreadQueue::getInstance()->performInEngineThread(
        [code, isGranted] { RuntimePermissionManager::getInstance()->notifyGranted(code, isGranted); });
}

} // extern "C"
