/*
 * Passes permission requests straight on to the JNI binding, with no state of its own and no
 * answer returned here.
 */
#include "bridge/RuntimePermission.h"

#include "bridge/RuntimePermissionJNI.h"

RuntimePermission* RuntimePermission::getInstance() {
    static RuntimePermission* instance = new RuntimePermission();
    return instance;
}

void RuntimePermission::requestRuntimePermissions(int requestCode, int64_t permissions) {
    RuntimePermissionJNI::getInstance()->requestRuntimePermissions(requestCode, permissions);
}
