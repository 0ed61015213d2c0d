// The JNI entry points of com.common.android.system.SystemFunction and com.common.android.newsblast.NewsBlast.
// Both the initialisation and the destruction run at once on the calling Java thread: were the destruction
// queued for the engine thread, a destroy followed at once by a new initialisation (the activity made anew)
// would wipe the new binding when the queue ran.
#include "bridge/NewBlastJNI.h"
#include "bridge/SystemFunctionJNI.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    SystemFunctionJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeDestroy(JNIEnv*, jobject) {
    SystemFunctionJNI::destroy();
}

JNIEXPORT void JNICALL Java_com_common_android_newsblast_NewsBlast_nativeInit(JNIEnv* env, jobject thiz) {
    NewBlastJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_newsblast_NewsBlast_nativeDestroy(JNIEnv*, jobject) {
    NewBlastJNI::destroy();
}

} // extern "C"
