// The JNI entry points of com.common.android.system.SystemFunction and
// com.common.android.newsblast.NewsBlast. The initialisation runs at once on the calling Java thread; the
// destruction is handed to the engine thread like every report. A destruction followed at once by a new
// initialisation (the activity made anew) keeps the new host object: the queued destruction gives way to any
// initialisation made after it was handed over.
#include "bridge/NewBlastJNI.h"
#include "bridge/SystemFunctionJNI.h"
#include "engine/platform/EngineThreadQueue.h"

#include <jni.h>

namespace {
template <typename Binding> void handOverDestroy() {
    const unsigned initialisations = Binding::getInstance()->initialisations();
    engine::EngineThreadQueue::getInstance()->performInEngineThread([initialisations] {
        Binding* binding = Binding::getInstance();
        auto guard = binding->lock();
        if (binding->initialisations() == initialisations)
            Binding::destroy();
    });
}
} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeInit(JNIEnv* env, jobject thiz) {
    SystemFunctionJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_system_SystemFunction_nativeDestroy(JNIEnv*, jobject) {
    handOverDestroy<SystemFunctionJNI>();
}

JNIEXPORT void JNICALL Java_com_common_android_newsblast_NewsBlast_nativeInit(JNIEnv* env, jobject thiz) {
    NewBlastJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_newsblast_NewsBlast_nativeDestroy(JNIEnv*, jobject) {
    handOverDestroy<NewBlastJNI>();
}

} // extern "C"
