#include "bridge/NewBlastJNI.h"

namespace {
enum { kDoNewsBlastAlways };
} // namespace

NewBlastJNI* NewBlastJNI::getInstance() {
    static NewBlastJNI* instance = new NewBlastJNI();
    return instance;
}

void NewBlastJNI::destroy() {
    NewBlastJNI* binding = getInstance();
    auto guard = binding->lock();
    binding->clear(JNIHelper::getInstance()->getJNIEnv());
}

NewBlastJNI::NewBlastJNI()
    : JNIBinding({
          {"doNewsBlast_always", "()V", "get MethodDoNewBlast id Failed!"},
      }) {}

bool NewBlastJNI::init(JNIEnv* env, jobject host) {
    auto guard = lock();
    beginInit(env);
    return bindClass(env, host, "get NewsBlast class Failed!") && bindObject(env, host, "Cache Java Obj Failed!") &&
           lookUpMethods(env);
}

void NewBlastJNI::doNewsBlast() {
    callVoidMethod(kDoNewsBlastAlways, "NewBlastJNI::doNewsBlast() failed!");
}
