/*
 * Reaches the host's news-blast object through a one-row method table: init binds the object,
 * doNewsBlast calls it, and destroy unbinds it while the singleton stays ready for another init.
 */
#include "bridge/NewBlastJNI.h"

namespace {
enum { kDoNewsBlastAlways };
} // namespace

NewBlastJNI* NewBlastJNI::getInstance() {
    static NewBlastJNI* instance = new NewBlastJNI();
    return instance;
}

void NewBlastJNI::destroy() {
    getInstance()->unbind();
}

NewBlastJNI::NewBlastJNI()
    : JNIBinding({
          {"doNewsBlast_always", "()V", "get MethodDoNewBlast id Failed!"},
      }) {}

bool NewBlastJNI::init(JNIEnv* env, jobject host) {
    return bindHost(env, host, "get NewsBlast class Failed!", "Cache Java Obj Failed!");
}

void NewBlastJNI::doNewsBlast() {
    callVoidMethod(kDoNewsBlastAlways, "NewBlastJNI::doNewsBlast() failed!");
}
