// Binding of the host's permission object (com.common.android.permission.PermissionJNI).
#pragma once

#include "bridge/JNIBinding.h"

#include <cstdint>

class RuntimePermissionJNI : public JNIBinding {
public:
    static RuntimePermissionJNI* getInstance();

    // From Java_com_common_android_permission_PermissionJNI_nativeInit: binds the calling object.
    bool init(JNIEnv* env, jobject host);

    // The host's requestRuntimePermissions(int, long); the flags reach it unchanged as a Java long. Without
    // the host no answer will ever come.
    void requestRuntimePermissions(int requestCode, int64_t permissions);

private:
    RuntimePermissionJNI();
};
