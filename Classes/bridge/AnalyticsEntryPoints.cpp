// The JNI entry point of com.common.android.analyticscenter.AnalyticsCenterJni; it runs at once on the
// calling Java thread.
#include "bridge/AnalyticsJNI.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_analyticscenter_AnalyticsCenterJni_nativeInit(JNIEnv* env,
                                                                                             jobject thiz) {
    AnalyticsJNI::getInstance()->init(env, thiz);
}

} // extern "C"
