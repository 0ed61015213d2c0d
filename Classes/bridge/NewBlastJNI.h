// Binding of the host's news-blast object (com.common.android.newsblast.NewsBlast).
#pragma once

#include "bridge/JNIBinding.h"

class NewBlastJNI : public JNIBinding {
public:
    static NewBlastJNI* getInstance();
    // From nativeDestroy: releases the host class and object until the next initialisation.
    static void destroy();

    // From Java_com_common_android_newsblast_NewsBlast_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    // The host's doNewsBlast_always; logs "NewBlastJNI::doNewsBlast() failed!" without the host.
    void doNewsBlast();

private:
    NewBlastJNI();
};
