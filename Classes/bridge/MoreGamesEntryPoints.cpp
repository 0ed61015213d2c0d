// The JNI entry points of com.common.android.moregame.MoreGamesJni. The initialisation runs at once on the
// calling Java thread; the downloaded report is handed to the engine thread.
#include "bridge/MoreGamesJNI.h"
#include "bridge/ZPXMoreGameManager.h"
#include "engine/platform/EngineThreadQueue.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeInit(JNIEnv* env, jobject thiz) {
    MoreGamesJNI::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_moregame_MoreGamesJni_nativeMoreGamesIconDownloaded(JNIEnv*,
                                                                                                   jobject) {
    engine::EngineThreadQueue::getInstance()->performInEngineThread(
        [] { ZPXMoreGameManager::getInstance()->notifyImagesDownloaded(); });
}

} // extern "C"
